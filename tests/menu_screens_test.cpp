// The opening, title and main menu pictures: colours at points inside and outside every filled
// region (from the frames of a replayed run), the timing of the title animation, the generator
// draws, and what the main menu does not depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "graphics/text_size.h"
#include "menu/menu.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"
#include "tests/support/replay.h"

namespace {

struct Point {
    const char* what;
    int x, y;
    int colour;  // colour number; 0 shows the screen's background colour
};

// The three pictures as the reader sees them: the frames written before the title's and the
// main menu's screen clears, and the one at the main menu's first key read.
struct Pictures {
    // All three are copies of decoded frames, so they outlive the replay they were taken from.
    zebtest::Image opening, title, menu;
};

// The static local makes the first caller run the replay, and later calls in the same process
// reuse its pictures. A failed expectation in the lambda is therefore reported under whichever
// test asked first.
const Pictures& Replayed() {
    static const Pictures pictures = [] {
        // Here "n" answers the sound question, "q" leaves the menu at the second key read, and
        // Enter is left for the farewell screen.
        const zebtest::Replay replay = zebtest::RunReplay("nq{Enter}");
        EXPECT_EQ(replay.exitStatus, 0) << replay.errorOutput;
        const int menuFrame = replay.FrameAtKeyRead(2);
        // The three frames are numbered in a row, so a menu at frame 3 puts the title at 2 and the
        // opening at 1, and a lower number would leave no room for them. This is EXPECT and not
        // ASSERT because a fatal assertion cannot be used in a lambda that returns a value.
        EXPECT_GE(menuFrame, 3);
        return Pictures{replay.Png(menuFrame - 2), replay.Png(menuFrame - 1), replay.Png(menuFrame)};
    }();
    return pictures;
}

// The fatal size checks come first, so no point is looked up in a picture of unexpected size. They
// end this helper but not the test that called it, and they need its return type to be void.
void ExpectColours(const zebtest::Image& image, int background, const std::vector<Point>& points) {
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    for (const Point& p : points) {
        // With background 8, a point marked 0 is compared with the RGB value of colour 8, while
        // one marked 11 is compared with that of 11 itself.
        const int shown = p.colour == 0 ? background : p.colour;
        EXPECT_EQ(image.At(p.x, p.y), zebtest::EgaRgb(shown))
            << p.what << " at (" << p.x << ", " << p.y << ") should show colour " << shown;
    }
}

// In-process runs: a fresh graphics start on a backend that notes every delay.
class ScreenTest : public ::testing::Test {
protected:
    // This is a borrowed pointer to the backend installed in SetUp. A test that installs another
    // backend has to read the new one, as the title animation test does with its watcher.
    zebtest::FakeBackend* backend = nullptr;
    // The order matters: program-wide state is reset first, and the backend is in place before
    // GraphicsStart runs. Tests below count on this fresh start, for example for a user scale
    // still at 1, 1, 1, 1.
    void SetUp() override {
        platform::ResetProgramWide();
        backend = &zebtest::InstallFakeBackend();
        GraphicsStart();
        // A fatal failure here makes GoogleTest skip the test body, so no screen is drawn without
        // open graphics.
        ASSERT_TRUE(graphics::IsOpen());
    }
    // Returns a copy, so a picture can be kept while later drawing changes the frame. The
    // background colour is a separate field of the frame and has to be compared on its own.
    std::vector<uint8_t> Pixels() const {
        const auto& frame = graphics::Frame().pixels;
        return {frame.begin(), frame.end()};
    }
};

// Points are chosen in pairs on both sides of a border where its place matters: y = 59 shows 11
// and y = 61 shows 9. The hatch and the dots are checked at two neighbouring pixels, one drawn and
// one blank.
TEST(OpeningScreen, ColoursInsideAndOutsideEveryFilledRegion) {
    ExpectColours(Replayed().opening, 8,
                  {
                      {"upper sky", 620, 10, 11},
                      {"upper sky just above y = 60", 600, 59, 11},
                      {"lower sky from y = 60", 600, 61, 9},
                      {"lower sky", 10, 95, 9},
                      {"sun", 50, 30, 14},
                      {"top of the sun", 50, 12, 14},
                      {"sky beside the sun", 75, 30, 11},
                      {"ground left of the hall", 20, 200, 0},
                      {"ground right of the hall", 600, 200, 0},
                      {"ground under the sky", 620, 110, 0},
                      {"ground beside the base", 620, 362, 0},
                      {"ground below the feature box", 5, 478, 0},
                      {"first window, left pane", 192, 152, 12},
                      {"first window, right pane", 207, 152, 12},
                      {"first window, middle strip", 200, 160, 0},
                      {"last window, left pane", 432, 222, 12},
                      {"last window, right pane", 447, 243, 12},
                      {"last window, middle strip", 440, 235, 0},
                      {"dome foot", 324, 107, 7},
                      {"dome hatch, drawn bit", 291, 100, 7},
                      {"dome hatch, blank bit", 290, 100, 0},
                      {"hall base dots, drawn bit", 320, 352, 15},
                      {"hall base dots, blank bit", 321, 352, 0},
                      {"feature box", 620, 380, 7},
                      {"feature box corner", 600, 470, 7},
                      {"feature box, left edge", 10, 400, 8},
                      {"feature box, top edge", 300, 365, 8},
                      {"feature box, right edge", 630, 400, 15},
                      {"feature box, bottom edge", 300, 475, 15},
                  });
}

// The frame is the one just before the menu's clear, so it shows the title after its whole
// animation. The band points therefore check what remains once the moving dashes are done.
TEST(TitleScreen, ColoursOfTheDiskAndTheBand) {
    ExpectColours(Replayed().title, 0,
                  {
                      {"first sprinkle pixel", 1, 145, 15},
                      {"band left of the credits", 20, 100, 7},
                      {"band right of the credits", 600, 120, 7},
                      {"band, lower left", 15, 190, 7},
                      {"band, lower right", 620, 190, 7},
                      {"disk body", 230, 350, 1},
                      {"disk body beside the shutter", 395, 400, 1},
                      {"sticker", 260, 395, 11},
                      {"sticker, upper right", 370, 310, 11},
                      {"writing line", 300, 340, 0},
                      {"write-protect hole", 390, 318, 0},
                      {"shutter", 325, 472, 7},
                      {"shutter, top", 340, 440, 7},
                      {"shutter window", 285, 460, 1},
                      {"arrow", 392, 460, 9},
                      {"rounded corner", 225, 300, 0},
                      {"outside the cut corner", 226, 478, 0},
                  });
}

// The edge points tell the two kinds of box apart: a raised box has 15 at the top and left and 8
// at the bottom and right, and a sunken box has them the other way round.
TEST(MainMenuScreen, ColoursOfFacesBoxesAndFields) {
    ExpectColours(Replayed().menu, 0,
                  {
                      {"monitor bezel", 540, 27, 7},
                      {"monitor top", 550, 23, 8},
                      {"monitor side", 595, 50, 8},
                      {"monitor base", 555, 73, 8},
                      {"monitor stand", 560, 77, 8},
                      {"first lamp", 580, 73, 13},
                      {"second lamp", 572, 73, 10},
                      {"third lamp", 564, 73, 10},
                      {"monitor screen", 583, 47, 0},
                      {"bar on the monitor screen", 545, 60, 1},
                      {"logo, D's back", 560, 390, 1},
                      {"logo, D's edge", 575, 420, 14},
                      {"logo, D's face", 570, 390, 14},
                      {"logo, D's top", 580, 345, 14},
                      {"logo, T's top", 493, 345, 14},
                      {"logo, T's bar", 493, 355, 1},
                      {"logo, T's side", 503, 390, 14},
                      {"logo, T's end", 533, 355, 14},
                      {"logo box", 455, 430, 3},
                      {"logo box inside the D", 590, 380, 3},
                      {"logo box frame", 447, 400, 15},
                      {"logo box shade", 500, 331, 8},
                      {"decorated box", 55, 50, 1},
                      {"decorated box top", 40, 17, 12},
                      {"decorated box side", 123, 40, 12},
                      {"panel face", 12, 390, 7},
                      {"panel top", 30, 343, 8},
                      {"panel side", 425, 360, 8},
                      {"title box", 480, 85, 7},
                      {"title box, bottom", 300, 88, 7},
                      {"menu field rim", 5, 200, 1},
                      {"menu field between the columns", 315, 140, 7},
                      {"menu field above the lower boxes", 100, 240, 7},
                      {"upper red line", 300, 100, 12},
                      {"lower red line", 300, 300, 12},
                      {"raised box, top edge", 200, 120, 15},
                      {"raised box, left edge", 20, 140, 15},
                      {"raised box, bottom edge", 200, 150, 8},
                      {"raised box, right edge", 310, 140, 8},
                      {"raised box inside", 290, 145, 7},
                      {"sunken box, top edge", 100, 245, 8},
                      {"sunken box, left edge", 20, 270, 8},
                      {"sunken box, bottom edge", 100, 283, 15},
                      {"sunken box, right edge", 200, 270, 15},
                      {"black beside the monitor", 600, 95, 0},
                      {"black under the author line", 440, 320, 0},
                      {"black between panel and logo", 440, 400, 0},
                      {"black after the greetings", 620, 470, 0},
                      {"black top left", 5, 5, 0},
                      {"black between the top boxes", 135, 50, 0},
                  });
}

TEST_F(ScreenTest, OpeningHoldsOnceForThreeSecondsAndLeavesItsState) {
    OpeningScreen();
    // The whole list is compared, so a second pause of whatever length would fail as well as a
    // wrong one.
    EXPECT_EQ(backend->delays, (std::vector<uint16_t>{3000}));
    // Background dark grey, white, solid light grey fill, thin solid lines, Triplex at the user
    // scale, which no one has set yet.
    EXPECT_EQ(graphics::State(), (graphics::DrawingState{.color = 15,
                                                         .background = 8,
                                                         .lineStyle = 0,
                                                         .thickness = 1,
                                                         .fillPattern = 1,
                                                         .fillColor = 7,
                                                         .font = 1,
                                                         .size = 0,
                                                         .userScale = {1, 1, 1, 1},
                                                         .scale = {1, 1, 1, 1}}));
}

// Looks at the screen at chosen steps of the animation, during its pause.
class StepWatchingBackend : public zebtest::FakeBackend {
public:
    struct Probe {
        int step, x, y;
        int colour;  // expected
        // No colour number is -1, so a probe whose step never comes fails its comparison instead
        // of matching by chance.
        int seen = -1;
    };
    std::vector<Probe> probes;
    int steps = 0;
    // The base class still notes the delay, which the test reads afterwards. A step draws before
    // it pauses, so the probes see that step's dashes already on the screen.
    void Sleep(uint16_t ms, platform::KeyQueue& keys) override {
        FakeBackend::Sleep(ms, keys);
        // Filtering on 2 ms keeps the opening's 3000 ms hold out of the count, so the first pause
        // of the title is step 1.
        if (ms != 2) return;
        ++steps;
        for (Probe& p : probes)
            if (p.step == steps) p.seen = graphics::PixelAt(p.x, p.y);
    }
};

// Both pens move 101 pixels a step, so step 7 finds them at 639 - 6 x 101 = 33 and 1 + 6 x 101 =
// 607. One more move would give -68 and 708, both off the 640-pixel width, which is why step 8
// shows the restart. The colours also come round after seven steps.
TEST_F(ScreenTest, TitleAnimationColoursAndPenRestarts) {
    auto owned = std::make_unique<StepWatchingBackend>();
    // The reference is taken before ownership moves to the platform, because the unique_ptr is
    // empty after that. The object itself stays where it is.
    StepWatchingBackend& watcher = *owned;
    // The dashes are thick lines in the pattern C256, which leaves a line's first pixel out and
    // paints its second: the upper pen draws leftwards from leftX, the lower one rightwards from
    // rightX. Upper pen: 639, 538, ... 33, then 639 again; lower pen: 1, 102, ... 607, then 0.
    watcher.probes = {
        {1, 638, 80, 8},   // step 1: upper band colour 8
        {1, 2, 202, 13},   // step 1: lower band colour 13
        {7, 32, 80, 14},   // step 7: upper band colour 14, pen at 33
        {7, 608, 202, 7},  // step 7: lower band colour 7, pen at 607
        {8, 638, 80, 8},   // step 8: colour 8 again, from 639
        {8, 639, 80, 0},   // ... not from 640
        {8, 1, 202, 13},   // step 8: colour 13 again, from 0 (not 1)
    };
    // GraphicsStart is not called again: the screens go on drawing with the graphics opened in
    // SetUp, and from here their pauses reach the watcher.
    platform::InstallBackend(std::move(owned));
    OpeningScreen();
    // Drops the opening's 3000, which would otherwise stand in front of the title's own pauses in
    // the list compared below.
    watcher.delays.clear();
    TitleScreen();
    EXPECT_EQ(watcher.steps, 1500);
    // The parentheses make a list of 1500 elements that are all 2, where braces would make a list
    // of two numbers. The animation thus pauses for 3 seconds in total.
    EXPECT_EQ(watcher.delays, std::vector<uint16_t>(1500, 2));
    for (const auto& p : watcher.probes)
        EXPECT_EQ(p.seen, p.colour) << "step " << p.step << " at (" << p.x << ", " << p.y << ")";
}

// The expected colour 12 follows from the length of the animation: 1500 = 214 x 7 + 2, so the last
// step is the second in a round of seven that begins 13, 12.
TEST_F(ScreenTest, TitleSprinkleDrawsTwelveHundredNumbersAndLeavesItsState) {
    OpeningScreen();
    TitleScreen();
    EXPECT_EQ(graphics::PixelAt(1, 145), 15);  // the first sprinkle pixel
    // The generator's state after 1,200 steps from 0.
    uint32_t seed = 0;
    // Unsigned arithmetic wraps at 32 bits, as the generator's state does. This sequence goes
    // through all 32-bit values before it repeats, so even one draw more or fewer would leave a
    // different seed.
    for (int i = 0; i < 1200; ++i) seed = seed * 134775813u + 1u;
    EXPECT_EQ(graphics::RandomSeed(), seed);

    // The last lower-band colour of step 1500 (13, 12, ..., 7 over and over), the patterned thick
    // line, the 8x8 font at size 1; the credits' last user scale is kept for later.
    EXPECT_EQ(graphics::State(), (graphics::DrawingState{.color = 12,
                                                         .background = 0,
                                                         .lineStyle = 4,
                                                         .linePattern = 0xC256,
                                                         .thickness = 3,
                                                         .fillPattern = 1,
                                                         .fillColor = 7,
                                                         .font = 0,
                                                         .size = 1,
                                                         .userScale = {5, 6, 2, 2},
                                                         .scale = {3, 5, 3, 5}}));
    EXPECT_EQ(TextSizeCounter, 1);
}

// The first drawing, made right after a fresh start, is the reference, and each later one must
// match it. The cases share one graphics session, so each begins with the picture and state the
// previous menu left.
TEST_F(ScreenTest, MainMenuIsTheSameWhateverCameBefore) {
    MainMenuScreen();
    const std::vector<uint8_t> first = Pixels();
    // An empty list means the menu draws without a single pause.
    EXPECT_EQ(backend->delays, std::vector<uint16_t>{});
    EXPECT_EQ(TextSizeCounter, 2);

    struct Case {
        const char* name;
        int16_t textSizeCounter;
        // The lambdas in the table capture nothing, which lets them convert to this plain function
        // pointer.
        void (*before)();
    };
    const Case cases[] = {
        {"after the title", 1,
         [] {
             OpeningScreen();
             TitleScreen();
         }},
        {"again at once", 2, [] {}},
        {"after odd state", 7,
         [] {
             // This case changes the background, pen, line, fill and text settings and then the
             // picture itself. A setting the menu relied on without setting it, or a missing
             // clear, would show up as different pixels.
             SetBkColor(5);
             SetColor(13);
             SetLineStyle(4, 0x1234, 3);
             SetFillStyle(9, 4);
             SetTextStyle(3, 0, 9);
             SetUserCharSize(3, 1, 5, 1);
             FloodFill(10, 10, 15);
         }},
        {"with a large counter", 300, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Set after before() has run, because the title changes the counter itself and would
        // overwrite the value under test.
        TextSizeCounter = c.textSizeCounter;
        MainMenuScreen();
        // Checked apart from the pixels, since the copied bytes would not reveal a background left
        // at 5 by the odd-state case.
        EXPECT_EQ(graphics::Frame().background, 0);
        EXPECT_TRUE(Pixels() == first);
        // The counter ends at 2 whether it began at 1, 2, 7 or 300, so the menu does not simply
        // add to it.
        EXPECT_EQ(TextSizeCounter, 2);
    }

    // What every article starts from.
    EXPECT_EQ(graphics::State(), (graphics::DrawingState{.color = 1,
                                                         .background = 0,
                                                         .lineStyle = 0,
                                                         .thickness = 1,
                                                         .fillPattern = 1,
                                                         .fillColor = 7,
                                                         .font = 1,
                                                         .size = 0,
                                                         .userScale = {8, 17, 1, 2},
                                                         .scale = {8, 17, 1, 2}}));
}

// Each key letter, drawn alone on a blank screen in the font it must have, shows with every one
// of its pixels in the menu.
TEST_F(ScreenTest, KeyLettersStandApartInTheirOwnFonts) {
    struct Case {
        platform::Cp437Text letter;
        int16_t x, y;
        uint16_t colour, font, size;  // size 0: the user scale below
        graphics::UserScale scale;
    };
    // The rows are the ten article keys of the menu loop tests and Q, in three styles: font 0 at
    // size 2, font 1 at a user scale, and font 1 at size 3.
    const Case cases[] = {
        {"A", 30, 129, 10, 0, 2, {}},
        {"T", 330, 129, 10, 0, 2, {}},
        {"B", 30, 169, 10, 0, 2, {}},
        {"H", 330, 169, 10, 0, 2, {}},
        {"J", 30, 209, 10, 0, 2, {}},
        {"K", 330, 209, 10, 0, 2, {}},
        {"Q", 46, 243, 12, 1, 0, {8, 6, 2, 2}},
        {"P", 215, 243, 12, 1, 0, {8, 6, 2, 2}},
        {"E", 410, 243, 12, 1, 0, {8, 6, 2, 2}},
        {"U", 25, 352, 12, 1, 3, {}},
        {"I", 29, 392, 12, 1, 3, {}},
    };
    struct Glyph {
        std::vector<std::pair<int, int>> pixels;
    };
    // Filled in the order of the cases, so one index finds both a letter and its pixels in the
    // second pass.
    std::vector<Glyph> glyphs;
    for (const Case& c : cases) {
        SetBkColor(0);
        ClearDevice();
        SetColor(c.colour);
        // For a row with size 0 the 1 is just a placeholder, and the SetUserCharSize call that
        // follows puts the row's own scale in force. The order must stay this way round.
        SetTextStyle(c.font, 0, c.size == 0 ? 1 : c.size);
        if (c.size == 0) SetUserCharSize(c.scale.multX, c.scale.divX, c.scale.multY, c.scale.divY);
        OutTextXY(c.x, c.y, c.letter);
        Glyph g;
        // The whole screen is scanned, not just the expected cell, so strokes that land elsewhere
        // are noted too. The cell check at the end depends on that.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (graphics::PixelAt(x, y) == c.colour) g.pixels.emplace_back(x, y);
        glyphs.push_back(g);
    }
    MainMenuScreen();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.letter.Utf8());
        // A letter that drew nothing would have no missing pixels and would pass unnoticed without
        // this check.
        ASSERT_FALSE(glyphs[i].pixels.empty());
        int missing = 0;
        // Each comparison adds 0 or 1, so a letter gives one result instead of a failure per
        // pixel. It works in one direction: a pixel covered by another colour counts as missing,
        // while extra pixels of the letter's colour do not matter.
        for (auto [x, y] : glyphs[i].pixels) missing += graphics::PixelAt(x, y) != c.colour;
        EXPECT_EQ(missing, 0);
    }
    // The 8x8 letters fill 16 x 16 cells: "A" reaches neither below nor right of its cell.
    for (auto [x, y] : glyphs[0].pixels) {
        // Size 2 doubles the 8x8 font, so the cell at (30, 129) covers x from 30 to 45 and y from
        // 129 to 144.
        EXPECT_LT(x, 30 + 16);
        EXPECT_LT(y, 129 + 16);
    }
}

}  // namespace
