// Graphics start: the built-in fonts and driver are checked before use, each failure has its
// console line and exit code, and without a graphics display the program stops at its first drawing.
#include "graphics/graphics_start.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "graphics/canvas.h"
#include "platform/console.h"
#include "platform/program_wide.h"
#include "platform/run.h"
#include "tests/support/fake_backend.h"

namespace {

using graphics::DriverData;
using graphics::StrokeFontData;
using graphics::StrokeGlyph;
using graphics::StrokePoint;

std::string ConsoleRow(int row) { return platform::RowText(platform::Console(), row); }

// The second glyph draws all three of these points, starting at index 0; the first takes none and
// only has a width, as a space does. With a first code of 32 the two glyphs stand for codes 32 and
// 33.
constexpr StrokePoint kPoints[] = {{0, 0, false}, {5, 10, true}, {10, 0, true}};
constexpr StrokeGlyph kGlyphs[] = {{0, 0, 8}, {0, 3, 11}};

// Gives a font that passes every check as long as the name is a known one. The checksum is
// computed last, from the filled-in table, so a test that changes a field afterwards must either
// sign again or expect the refusal.
StrokeFontData Font(std::string_view name) {
    StrokeFontData font{name, 24, -7, 32, kGlyphs, kPoints, 0};
    font.checksum = graphics::StrokeFontChecksum(font);
    return font;
}

// The one description the registration accepts; the driver test below spoils a single field of it
// at a time.
DriverData Driver() {
    DriverData driver{"EGAVGA", 640, 480, 16, 0};
    driver.checksum = graphics::DriverChecksum(driver);
    return driver;
}

// Registered fonts, the graphics state, the last result and the console belong to the whole
// process. They are cleared on both sides of a test so that none depends on the order of the
// tests; tests that loop over cases call Forget between cases for the same reason.
class GraphicsStartTest : public ::testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    static void Forget() { platform::ResetProgramWide(); }
};

TEST_F(GraphicsStartTest, ErrorTexts) {
    struct Case {
        int16_t code;
        const char* text;
    };
    const Case cases[] = {
        {0, "No error"},
        {-4, "Invalid device driver file ()"},
        {-11, "Graphics error"},
        {-13, "Invalid font file ()"},
    };
    // No font or driver is registered here: the texts depend on the code alone. The start's error
    // lines further down end in these same texts.
    for (const Case& c : cases) EXPECT_EQ(GraphErrorMsg(c.code), c.text) << c.code;
}

TEST_F(GraphicsStartTest, BuiltInTablesRegisterUnderTheirNumbers) {
    // The number belongs to the font, not to the order of registering: Gothic comes first and
    // still gets 4.
    EXPECT_EQ(RegisterBGIfont(graphics::kGothicFont), 4);
    EXPECT_EQ(RegisterBGIfont(graphics::kTriplexFont), 1);
    EXPECT_EQ(RegisterBGIfont(graphics::kSansSerifFont), 3);
    EXPECT_EQ(RegisterBGIfont(graphics::kSmallFont), 2);
    EXPECT_GE(RegisterBGIdriver(graphics::kEgaVgaDriver), 0);
    EXPECT_EQ(GraphResult(), 0);
    // Compares addresses, not contents: the registry hands back the very table it was given, so a
    // registered table has to outlive its use.
    EXPECT_EQ(graphics::RegisteredFont(1), &graphics::kTriplexFont);
    EXPECT_EQ(graphics::RegisteredFont(2), &graphics::kSmallFont);
    EXPECT_EQ(graphics::RegisteredFont(3), &graphics::kSansSerifFont);
    EXPECT_EQ(graphics::RegisteredFont(4), &graphics::kGothicFont);
}

TEST_F(GraphicsStartTest, FontDataThatIsNotAValidFontIsRefused) {
    // The second glyph starts at point 1 and takes 3, so it would need points 1 to 3, while the
    // table ends at point 2.
    constexpr StrokeGlyph kBeyondPoints[] = {{0, 0, 8}, {1, 3, 11}};
    // Only one coordinate differs from kPoints, 11 for 10. The table is still well formed, so
    // nothing but the checksum can give it away.
    constexpr StrokePoint kChangedPoints[] = {{0, 0, false}, {5, 11, true}, {10, 0, true}};
    struct Case {
        const char* name;
        std::function<void(StrokeFontData&)> spoil;
        bool resign;  // give the spoiled table a matching checksum, so only the named fault remains
    };
    const Case cases[] = {
        {"unknown name", [](StrokeFontData& f) { f.name = "BOLD"; }, true},
        {"name in lower case", [](StrokeFontData& f) { f.name = "trip"; }, true},
        {"no top line", [](StrokeFontData& f) { f.top = 0; }, true},
        {"descender above the baseline", [](StrokeFontData& f) { f.descender = 3; }, true},
        {"no glyphs", [](StrokeFontData& f) { f.glyphs = {}; }, true},
        {"codes beyond 255", [](StrokeFontData& f) { f.firstCode = 255; }, true},
        {"a glyph's points outside the point table", [&](StrokeFontData& f) { f.glyphs = kBeyondPoints; },
         true},
        {"a table changed after generation", [&](StrokeFontData& f) { f.points = kChangedPoints; }, false},
        {"a wrong checksum", [](StrokeFontData& f) { f.checksum ^= 1; }, false},
    };
    // Each case starts from a fresh valid font. In "codes beyond 255", for example, the two glyphs
    // would get codes 255 and 256, and the new checksum leaves that as the only reason to refuse.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeFontData font = Font("TRIP");
        c.spoil(font);
        if (c.resign) font.checksum = graphics::StrokeFontChecksum(font);
        EXPECT_EQ(RegisterBGIfont(font), -13);
        EXPECT_EQ(GraphResult(), -13);
        EXPECT_EQ(GraphResult(), 0) << "reading the result resets it";
        // Triplex is number 1, the place this font would have taken. It has to stay empty through
        // all cases, which is why the good font is registered only after the loop.
        EXPECT_EQ(graphics::RegisteredFont(1), nullptr);
    }
    // The same table unspoiled is accepted, so the refusals above come from the spoiling and not
    // from the sample font itself.
    const StrokeFontData good = Font("TRIP");
    EXPECT_EQ(RegisterBGIfont(good), 1);
}

TEST_F(GraphicsStartTest, DriverDataThatIsNotTheDriverIsRefused) {
    struct Case {
        const char* name;
        std::function<void(DriverData&)> spoil;
        bool resign;
    };
    const Case cases[] = {
        {"another driver", [](DriverData& d) { d.name = "HERC"; }, true},
        {"another width", [](DriverData& d) { d.width = 320; }, true},
        {"another height", [](DriverData& d) { d.height = 350; }, true},
        {"another colour count", [](DriverData& d) { d.colours = 256; }, true},
        {"a wrong checksum", [](DriverData& d) { d.checksum += 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverData driver = Driver();
        c.spoil(driver);
        // With a matching checksum a width of 320, say, must be caught by comparing the field
        // itself.
        if (c.resign) driver.checksum = graphics::DriverChecksum(driver);
        EXPECT_EQ(RegisterBGIdriver(driver), -4);
        EXPECT_EQ(GraphResult(), -4);
    }
}

TEST_F(GraphicsStartTest, RegisteringTheDriverWhileGraphicsIsOpenIsAnError) {
    GraphicsStart();
    // Has to hold before going on: with graphics closed this same valid driver is accepted, and
    // the next line would test nothing.
    ASSERT_TRUE(graphics::IsOpen());
    EXPECT_EQ(RegisterBGIdriver(graphics::kEgaVgaDriver), -11);
    EXPECT_EQ(GraphResult(), -11);
}

TEST_F(GraphicsStartTest, NormalStartOpensTheCanvasAndWritesNothing) {
    // Installed before the start, because the start switches this backend into graphics; the
    // reference is kept to see that it did.
    zebtest::FakeBackend& backend = zebtest::InstallFakeBackend();
    GraphicsStart();
    EXPECT_TRUE(backend.inGraphics);
    EXPECT_TRUE(graphics::IsOpen());
    EXPECT_EQ(graphics::State().color, 15);
    EXPECT_EQ(ConsoleRow(0), "");
    EXPECT_EQ(platform::Console().cursorRow, 0);
    for (uint8_t number = 1; number <= 4; ++number)
        EXPECT_NE(graphics::RegisteredFont(number), nullptr) << number;
    EXPECT_EQ(GraphResult(), 0);
}

TEST_F(GraphicsStartTest, InitGraphDetectsTheDisplayAndReportsDriverAndMode) {
    struct Case {
        bool display;
        int16_t driver, mode;
        bool open;
    };
    const Case cases[] = {{true, 9, 2, true}, {false, -2, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // The first case leaves graphics open, and registering the driver would then give -11 in
        // the second.
        Forget();
        zebtest::InstallFakeBackend().graphicsAvailable = c.display;
        ASSERT_GE(RegisterBGIdriver(graphics::kEgaVgaDriver), 0);
        // Driver 0 asks for detection. Mode starts at 9, a value detection does not give here, so
        // the failing case can show that the mode is left alone while the driver becomes -2.
        int16_t driver = 0, mode = 9;
        InitGraph(driver, mode, "");
        EXPECT_EQ(driver, c.driver);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(graphics::IsOpen(), c.open);
        // On failure the code put into the driver variable is also the result: -2 in both places.
        EXPECT_EQ(GraphResult(), c.open ? 0 : c.driver);
    }
}

TEST_F(GraphicsStartTest, FailedRegistrationsWriteTheirLineAndEndTheProgram) {
    const StrokeFontData gothic = Font("GOTH"), triplex = Font("TRIP"), sans = Font("SANS"),
                         small = Font("LITT");
    StrokeFontData broken = Font("TRIP");
    // Flipping bits of a correct checksum is certain to make it wrong, whatever its value.
    broken.checksum ^= 0x5A;
    DriverData badDriver = Driver();
    badDriver.name = "EGA";
    struct Case {
        const char* name;
        // In the order the start registers them: Gothic, Triplex, Sans Serif, Small, then the
        // driver. Each case breaks one, and the fonts before it stay registered, so a broken Sans
        // Serif leaves 4 and 1.
        const StrokeFontData *g, *t, *s, *l;
        const DriverData* driver;
        int exitCode;
        std::string line;
        std::vector<uint8_t> registered;  // fonts registered before the stop
    };
    const DriverData good = Driver();
    const Case cases[] = {
        {"Gothic",
         &broken,
         &triplex,
         &sans,
         &small,
         &good,
         1,
         "Error registering font: Invalid font file ()",
         {}},
        {"Triplex",
         &gothic,
         &broken,
         &sans,
         &small,
         &good,
         1,
         "Error registering font: Invalid font file ()",
         {4}},
        {"Sans Serif",
         &gothic,
         &triplex,
         &broken,
         &small,
         &good,
         1,
         "Error registering font: Invalid font file ()",
         {4, 1}},
        {"Small",
         &gothic,
         &triplex,
         &sans,
         &broken,
         &good,
         1,
         "Error registering font: Invalid font file ()",
         {4, 1, 3}},
        {"driver",
         &gothic,
         &triplex,
         &sans,
         &small,
         &badDriver,
         0,
         "Fehler: Invalid device driver file ()",
         {4, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The console and the registered fonts outlast a run, which lets the checks below read
        // them but would also carry them into the next case.
        Forget();
        bool enteredGraphics = true;
        const int exitCode = platform::RunOnBackend(std::make_unique<zebtest::FakeBackend>(), [&] {
            SetTextColor(5);
            graphics::GraphicsStartWith(*c.g, *c.t, *c.s, *c.l, *c.driver);
            // Reached only if the start returns. An exit code of 0 or 1 instead of 42 shows that
            // the failure ended the program from inside the call.
            return 42;
        });
        enteredGraphics = graphics::IsOpen();
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(ConsoleRow(0), c.line);
        EXPECT_EQ(ConsoleRow(1), "");
        EXPECT_EQ(platform::Console().cursorRow, 1) << "the line is ended";
        EXPECT_EQ(platform::Console().at(0, 0).attribute & 0x0F, 5) << "in the console's colour";
        EXPECT_FALSE(enteredGraphics);
        for (uint8_t number = 1; number <= 4; ++number) {
            const bool expected =
                std::find(c.registered.begin(), c.registered.end(), number) != c.registered.end();
            EXPECT_EQ(graphics::RegisteredFont(number) != nullptr, expected) << "font " << int{number};
        }
    }
}

TEST_F(GraphicsStartTest, WithoutAGraphicsDisplayTheProgramEndsAtItsFirstDrawing) {
    // The real program: "n" to the sound question, then graphics start on a display that has no
    // graphics. It carries on into the menu loop, whose first Canvas operation stops it.
    auto backend = std::make_unique<zebtest::FakeBackend>();
    backend->graphicsAvailable = false;
    // A single key, for the sound question. Waiting for another would end the run with exit code
    // 3, as in the next test, so the 1 below shows that drawing stopped it first.
    backend->pendingKeys = {'n'};
    const int exitCode = platform::RunOnBackend(std::move(backend), ZebDiskProgram);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(ConsoleRow(0), "BGI Error: Graphics not initialized (use InitGraph)");
    EXPECT_EQ(ConsoleRow(1), "");
    EXPECT_FALSE(graphics::IsOpen());
}

TEST_F(GraphicsStartTest, WithAGraphicsDisplayTheProgramGoesOnToTheMenu) {
    auto backend = std::make_unique<zebtest::FakeBackend>();
    backend->pendingKeys = {'n'};
    // The run takes ownership of the backend, so this pointer is used only inside the lambda,
    // while the run is still going.
    zebtest::FakeBackend* fake = backend.get();
    bool inGraphicsAtTheMenuKey = false;
    const int exitCode = platform::RunOnBackend(std::move(backend), [&] {
        try {
            return ZebDiskProgram();
        } catch (...) {
            // The exhausted key script leaves the program as an exception. The state is noted
            // here, while the backend still exists, and the exception is passed on because the run
            // turns it into the exit code.
            inGraphicsAtTheMenuKey = fake->inGraphics && graphics::IsOpen();
            throw;
        }
    });
    EXPECT_EQ(exitCode, 3) << "the script ran out at a key wait in graphics mode";
    EXPECT_TRUE(inGraphicsAtTheMenuKey);
    EXPECT_EQ(ConsoleRow(0), "");
}

}  // namespace
