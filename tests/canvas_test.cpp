// The Canvas's drawing rules, checked on the frame it owns: where pixels land, in which colour
// number, and what is left alone.
#include "graphics/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/bitmap_font.h"
#include "graphics/graphics_start.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/program_end.h"
#include "platform/program_wide.h"
#include "platform/replay/scripted_backend.h"
#include "platform/run.h"
#include "tests/support/fake_backend.h"
#include "tests/support/replay.h"

namespace {

using graphics::PixelAt;

constexpr int kW = 640;
constexpr int kH = 480;

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

// Every pixel of this colour number inside the box (all of the screen by default).
std::vector<Point> PixelsOf(uint8_t colour, int x0 = 0, int y0 = 0, int x1 = kW - 1, int y1 = kH - 1) {
    // The box includes both ends and is cut to the screen, so it may reach past the edge. Points
    // come out by rows, left to right; expected lists in that order need no sorting.
    std::vector<Point> found;
    for (int y = std::max(y0, 0); y <= std::min(y1, kH - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, kW - 1); ++x)
            if (PixelAt(x, y) == colour) found.push_back({x, y});
    return found;
}

bool Contains(const std::vector<Point>& points, Point p) {
    return std::find(points.begin(), points.end(), p) != points.end();
}

// True when every pixel can be reached from the first through 8-neighbour steps.
bool EightConnected(const std::vector<Point>& points) {
    // Nothing drawn counts as not connected, so an arc that leaves no pixel fails instead of
    // passing unchecked.
    if (points.empty()) return false;
    std::vector<bool> member(kW * kH, false), seen(kW * kH, false);
    for (Point p : points) member[p.y * kW + p.x] = true;
    std::queue<Point> queue;
    queue.push(points.front());
    // Marked when queued, not when taken out, so a point enters the queue once at most and
    // `reached` counts it once.
    seen[points.front().y * kW + points.front().x] = true;
    std::size_t reached = 0;
    while (!queue.empty()) {
        const Point p = queue.front();
        queue.pop();
        ++reached;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                // The bounds come first: for x = -1 the index would land on column 639 of the row
                // above and join curves that do not touch.
                if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
                if (member[y * kW + x] && !seen[y * kW + x]) {
                    seen[y * kW + x] = true;
                    queue.push({x, y});
                }
            }
    }
    // Needs a list without repeats, as PixelsOf gives; a duplicate would raise the size but not
    // the count.
    return reached == points.size();
}

// A one-pixel curve has no 2x2 block of its pixels.
bool HasSquare(const std::vector<Point>& points) {
    // Each point is tried as a block's upper left corner, which every block has exactly once.
    for (Point p : points)
        if (Contains(points, {p.x + 1, p.y}) && Contains(points, {p.x, p.y + 1}) &&
            Contains(points, {p.x + 1, p.y + 1}))
            return true;
    return false;
}

// What a fill with this pattern row table puts at (x, y).
uint8_t PatternColour(const uint8_t (&rows)[8], int x, int y, uint8_t colour) {
    // Bit 7 is the leftmost column, and the tile is anchored at screen pixel (0, 0). With row
    // 0xCC, columns 0 and 1 get the colour, 2 and 3 get 0, and column 8 starts over. Clear bits
    // paint 0 rather than keep the old pixel.
    return ((rows[y % 8] >> (7 - x % 8)) & 1) ? colour : 0;
}

// A small stroked font for the text pipeline: "A" a stroke 10 units up from the origin,
// "B" a dot at (-3, -7), "C" a stroke 20 units along the baseline. Nothing below "A".
constexpr graphics::StrokePoint kTestPoints[] = {
    {0, 0, false}, {0, 10, true}, {-3, -7, false}, {-3, -7, true}, {0, 0, false}, {20, 0, true},
};
// Each entry is the index of the first point, the number of points and the width in font units,
// which moves the pen on; 'A' comes first, as TestFont says.
constexpr graphics::StrokeGlyph kTestGlyphs[] = {{0, 2, 19}, {2, 2, 6}, {4, 2, 21}};

// The checksum is taken while its own field is still 0 and stored last, so other fields must be
// set before it. The name is a view and must point to text that outlives the font, as the literals
// below do.
graphics::StrokeFontData TestFont(std::string_view name, int8_t top, int8_t descender) {
    graphics::StrokeFontData font{name, top, descender, 'A', kTestGlyphs, kTestPoints, 0};
    font.checksum = graphics::StrokeFontChecksum(font);
    return font;
}
// The baseline lies top minus descender units below the y given to OutTextXY: 24 + 7 = 31 for this
// font, 25 + 7 = 32 for the next. At a vertical scale of 3/5, 31 units are 18 pixels.
const graphics::StrokeFontData kTestTriplex = TestFont("TRIP", 24, -7);
const graphics::StrokeFontData kTestSansSerif = TestFont("SANS", 25, -7);

// Gives each test a blank canvas in its start state. Drawing state and frame are reached through
// free functions and shared program-wide, so both ends reset them to keep one test's settings out
// of the next.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must come first: it also closes the canvas, as CanvasNotOpen relies on.
        platform::ResetProgramWide();
        graphics::OpenCanvas();
    }
    void TearDown() override { platform::ResetProgramWide(); }
    static void RegisterTestFonts() {
        // RegisterBGIfont answers with the number that SetTextStyle takes later, 1 and 3 here. A
        // failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(RegisterBGIfont(kTestTriplex), 1);
        ASSERT_EQ(RegisterBGIfont(kTestSansSerif), 3);
    }
};

TEST_F(CanvasTest, OpensBlackWithTheStartState) {
    const graphics::DrawingState start{.color = 15,
                                       .background = 0,
                                       .lineStyle = 0,
                                       .linePattern = 0,
                                       .thickness = 1,
                                       .fillPattern = 1,
                                       .fillColor = 15,
                                       .font = 0,
                                       .direction = 0,
                                       .size = 1,
                                       .userScale = {1, 1, 1, 1},
                                       .scale = {3, 5, 3, 5}};
    EXPECT_EQ(graphics::State(), start);
    EXPECT_EQ(graphics::Frame().background, 0);
    EXPECT_EQ(PixelsOf(0).size(), static_cast<std::size_t>(kW * kH));
    // An area is x, y, width, height; Take() also empties the marks.
    EXPECT_EQ(graphics::Frame().changes.Take(), (std::vector<platform::FrameArea>{{0, 0, kW, kH}}))
        << "the display puts up the whole new picture";
}

// ---- Before graphics start ----

TEST(CanvasNotOpen, EveryOperationEndsTheProgramWithTheBgiMessage) {
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"SetColor", [] { SetColor(1); }},
        {"SetBkColor", [] { SetBkColor(1); }},
        {"ClearDevice", [] { ClearDevice(); }},
        {"SetLineStyle", [] { SetLineStyle(0, 0, 1); }},
        {"Line", [] { Line(0, 0, 10, 10); }},
        {"Rectangle", [] { Rectangle(0, 0, 10, 10); }},
        {"Circle", [] { Circle(50, 50, 10); }},
        {"Ellipse", [] { Ellipse(50, 50, 0, 90, 10, 5); }},
        {"PutPixel", [] { PutPixel(1, 1, 1); }},
        {"SetFillStyle", [] { SetFillStyle(1, 1); }},
        {"FloodFill", [] { FloodFill(1, 1, 15); }},
        {"SetTextStyle", [] { SetTextStyle(1, 0, 1); }},
        {"SetUserCharSize", [] { SetUserCharSize(1, 1, 1, 1); }},
        {"OutTextXY", [] { OutTextXY(0, 0, "A"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous message, so row 0 and cursor row 1 belong to this call.
        platform::ResetProgramWide();
        // Stays -1 if the call returns normally, so an operation that silently does nothing fails
        // the check.
        int exitCode = -1;
        try {
            c.call();
        } catch (const platform::ProgramEnd& end) {
            exitCode = end.exitCode;
        }
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(platform::RowText(platform::Console(), 0),
                  "BGI Error: Graphics not initialized (use InitGraph)");
        EXPECT_EQ(platform::Console().cursorRow, 1) << "the message ends with a line end";
    }
}

// ---- Notices to the platform ----

class WatchingBackend : public zebtest::FakeBackend {
public:
    int changes = 0;
    std::vector<uint8_t> pixelSeenBeforeClear;
    void GraphicsChanged() override { ++changes; }
    // Samples the frame during the call: the old colour shows that the warning comes before the
    // clearing; after it, this would read 0.
    void BeforeClearDevice() override { pixelSeenBeforeClear.push_back(PixelAt(5, 5)); }
};

TEST_F(CanvasTest, EveryDrawingOperationTellsThePlatformAndClearDeviceWarnsFirst) {
    auto owned = std::make_unique<WatchingBackend>();
    // Taken before ownership moves to the platform, and good while this backend stays installed,
    // so the checks on it precede InstallBackend(nullptr).
    WatchingBackend& backend = *owned;
    platform::InstallBackend(std::move(owned));
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // The order matters. The fill paints everything round the shapes in 15, the text's own colour,
    // so OutTextXY then changes no pixel and must still give notice. PutPixel comes right before
    // ClearDevice so that (5, 5), until then 15 from the diagonal line, holds 2 when the clear is
    // announced.
    const Case cases[] = {
        {"SetBkColor", [] { SetBkColor(3); }},
        {"Line", [] { Line(0, 0, 10, 10); }},
        {"Rectangle", [] { Rectangle(0, 0, 10, 10); }},
        {"Circle", [] { Circle(50, 50, 10); }},
        {"Ellipse", [] { Ellipse(50, 50, 0, 90, 10, 5); }},
        {"FloodFill", [] { FloodFill(100, 100, 15); }},
        {"OutTextXY", [] { OutTextXY(200, 200, "A"); }},
        {"PutPixel", [] { PutPixel(5, 5, 2); }},
        {"ClearDevice", [] { ClearDevice(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = backend.changes;
        c.call();
        // At least one notice, not exactly one: an operation made of several lines, such as
        // Rectangle, may give one for each.
        EXPECT_GE(backend.changes, before + 1);
    }
    // PutPixel(5, 5, 2) was drawn before the clear: the platform saw it, then it was gone.
    EXPECT_EQ(backend.pixelSeenBeforeClear, std::vector<uint8_t>{2});
    EXPECT_EQ(PixelAt(5, 5), 0);
    platform::InstallBackend(nullptr);
}

// Every pixel an operation changes lies in what it marked for the display, which puts up only
// that; a pixel left out would stay stale on the screen.
TEST_F(CanvasTest, EveryOperationMarksThePixelsItChangesForTheDisplay) {
    RegisterTestFonts();
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // The cases run in order on one growing picture: the fill inside a circle needs the radius 100
    // circle drawn before it. Fill and text styles carry over too, so moving a case can change
    // what later ones draw.
    const Case cases[] = {
        {"PutPixel", [] { PutPixel(5, 7, 2); }},
        {"PutPixel off the screen", [] { PutPixel(-1, 480, 2); }},
        {"Line, steep", [] { Line(30, 400, 33, 20); }},
        {"Line, flat and clipped", [] { Line(-50, 300, 700, 310); }},
        {"Line, dashed", [] {
             SetLineStyle(3, 0, 1);
             Line(600, 10, 20, 60);
         }},
        {"Line, thick and steep", [] {
             SetLineStyle(0, 0, 3);
             Line(100, 100, 104, 300);
         }},
        {"Line, thick along the edge", [] {
             SetLineStyle(0, 0, 3);
             Line(0, 479, 639, 479);
         }},
        {"Rectangle, thick", [] {
             SetLineStyle(0, 0, 3);
             Rectangle(200, 150, 260, 190);
         }},
        {"Rectangle off the screen", [] { Rectangle(-20, -20, 700, 500); }},
        {"Circle", [] { Circle(320, 240, 100); }},
        {"Circle, thick", [] {
             SetLineStyle(0, 0, 3);
             Circle(50, 50, 49);
         }},
        {"Ellipse, through 0 degrees", [] { Ellipse(400, 300, 270, 390, 90, 40); }},
        {"Ellipse, thick quarter", [] {
             SetLineStyle(0, 0, 3);
             Ellipse(500, 100, 0, 90, 130, 70);
         }},
        {"FloodFill inside a circle", [] {
             SetFillStyle(1, 4);
             FloodFill(320, 240, 15);
         }},
        {"FloodFill with a pattern, around everything", [] {
             SetFillStyle(8, 9);
             FloodFill(639, 0, 15);
         }},
        {"OutTextXY in the bitmap font", [] { OutTextXY(8, 420, "Hallo Welt"); }},
        {"OutTextXY in the bitmap font at size 3, past the edge", [] {
             SetTextStyle(0, 0, 3);
             OutTextXY(560, 20, "ABCDEFG");
         }},
        {"OutTextXY stroked", [] {
             SetTextStyle(1, 0, 4);
             OutTextXY(100, 330, "AAAA");
         }},
        {"OutTextXY stroked at a user scale, above the top", [] {
             SetTextStyle(3, 0, 0);
             SetUserCharSize(7, 2, 5, 1);
             OutTextXY(300, -60, "AAA");
         }},
        {"ClearDevice", [] { ClearDevice(); }},
    };
    std::vector<uint8_t> before(graphics::Frame().pixels.begin(), graphics::Frame().pixels.end());
    // Opening marks the whole screen. Left in place, that mark would cover every change of the
    // first case and let it pass.
    graphics::Frame().changes.Forget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave thick or dashed lines set.
        SetColor(15);
        SetLineStyle(0, 0, 1);
        c.call();
        const platform::GraphicsFrame& frame = graphics::Frame();
        int unmarked = 0;
        Point first{-1, -1};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                // A pixel counts as missed if its colour changed and no mark covers it. Marks on
                // unchanged pixels are accepted: they leave nothing stale.
                if (frame.pixels[i] == before[i] || frame.changes.Marked(x, y)) continue;
                if (unmarked++ == 0) first = {x, y};
            }
        EXPECT_EQ(unmarked, 0) << "first at (" << first.x << ", " << first.y << ")";
        before.assign(frame.pixels.begin(), frame.pixels.end());
        frame.changes.Forget();
    }
}

TEST_F(CanvasTest, TheMarksComeAsAFewAreasOfWholeRowRunsAndAreThenForgotten) {
    // The stars of the notes: dots in two bands at the top and the bottom, none in between.
    graphics::Frame().changes.Forget();
    // The upper dots run from (1, 1) to x = 1 + 199 * 3 = 598 and y = 100, the lower ones from
    // (20, 379) to (219, 478). Their bounding boxes are the two areas expected next.
    for (int i = 0; i < 200; ++i) {
        PutPixel(static_cast<int16_t>(1 + i * 3), static_cast<int16_t>(1 + i % 100), 14);
        PutPixel(static_cast<int16_t>(20 + i), static_cast<int16_t>(379 + i % 100), 14);
    }
    platform::FrameChanges& changes = graphics::Frame().changes;
    EXPECT_EQ(changes.Take(), (std::vector<platform::FrameArea>{{1, 1, 598, 100}, {20, 379, 200, 100}}));
    EXPECT_TRUE(changes.Empty());
    EXPECT_TRUE(changes.Take().empty());
    // Two texts a few rows apart go up as one area; one far below is an area of its own.
    OutTextXY(100, 200, "A");
    OutTextXY(300, 220, "B");
    OutTextXY(0, 300, "C");
    // A covers columns 100 to 107 and rows 200 to 207, B columns 300 to 307 and rows 220 to 227,
    // so together they are 208 wide and 28 high. C lies 72 free rows further down and keeps its
    // own cell.
    EXPECT_EQ(changes.Take(), (std::vector<platform::FrameArea>{{100, 200, 208, 28}, {0, 300, 8, 8}}));
    SetBkColor(1);
    EXPECT_EQ(changes.Take(), (std::vector<platform::FrameArea>{{0, 0, kW, kH}})) << "colour 0 shows anew everywhere";
    SetBkColor(1);
    EXPECT_TRUE(changes.Empty()) << "the same background again changes nothing";
}

// ---- Colours ----

TEST_F(CanvasTest, BackgroundColourRecoloursEveryPixelOfNumberZero) {
    SetColor(14);
    Line(0, 0, 99, 0);
    std::vector<uint32_t> rgb(kW * kH);
    struct Case {
        uint16_t color;
        int shown;  // the colour that number 0 shows afterwards
    };
    // The order carries meaning: 16 and 200 come after a 9 and must leave it showing, since
    // background colours above 15 are ignored, not reduced to 16 % 16 = 0 or 200 % 16 = 8.
    const Case cases[] = {{9, 9}, {0, 0}, {9, 9}, {16, 9}, {200, 9}, {15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        SetBkColor(c.color);
        platform::RenderGraphics(graphics::Frame(), rgb);
        EXPECT_EQ(rgb[300 * kW + 300], zebtest::EgaRgb(c.shown));
        EXPECT_EQ(rgb[50], zebtest::EgaRgb(14));
        EXPECT_EQ(PixelAt(300, 300), 0) << "pixels keep their colour numbers";
    }
}

TEST(CanvasReplay, BackgroundColourShowsInTheReplayPictures) {
    const std::filesystem::path out = zebtest::ScratchDir("canvas-bkcolor");
    platform::ReplayOptions options;
    std::string error;
    options.keys = *platform::ParseKeyScript("x", error);
    options.outDir = out.string();
    platform::ResetProgramWide();
    const int exitCode = platform::RunOnBackend(platform::MakeScriptedBackend(options), [] {
        GraphicsStart();
        SetColor(14);
        Line(0, 0, 99, 0);
        SetBkColor(9);
        // The picture for 0001.png is taken at this wait, with background 9. The next SetBkColor
        // comes after the last wait and shows in 0002.png, the picture at the program's end.
        WaitKey();
        SetBkColor(0);
        return 0;
    });
    ASSERT_EQ(exitCode, 0);
    const zebtest::Image atKey = zebtest::ReadPng(out / "0001.png");
    const zebtest::Image atEnd = zebtest::ReadPng(out / "0002.png");
    ASSERT_EQ(atKey.width, kW);
    ASSERT_EQ(atEnd.width, kW);
    EXPECT_EQ(atKey.At(320, 240), zebtest::EgaRgb(9));
    EXPECT_EQ(atKey.At(50, 0), zebtest::EgaRgb(14));
    EXPECT_EQ(atEnd.At(320, 240), zebtest::EgaRgb(0));
    EXPECT_EQ(atEnd.At(50, 0), zebtest::EgaRgb(14));
    platform::ResetProgramWide();
}

TEST_F(CanvasTest, ClearDeviceBlanksThePictureAndKeepsTheState) {
    // The settings differ from their start values, so a clear that reopened the canvas instead
    // would be noticed.
    SetColor(4);
    SetFillStyle(7, 2);
    SetLineStyle(1, 0, 3);
    SetBkColor(5);
    Rectangle(10, 10, 100, 100);
    FloodFill(50, 50, 4);
    ClearDevice();
    EXPECT_EQ(PixelsOf(0).size(), static_cast<std::size_t>(kW * kH));
    EXPECT_EQ(graphics::State().color, 4);
    EXPECT_EQ(graphics::State().fillPattern, 7);
    EXPECT_EQ(graphics::State().thickness, 3);
    EXPECT_EQ(graphics::Frame().background, 5);
}

TEST_F(CanvasTest, PutPixelSetsOnePixelAndLeavesTheCurrentColour) {
    SetColor(3);
    PutPixel(7, 9, 12);
    // Without a bounds check, index 5 * 640 - 1 would hit (639, 4), 5 * 640 + 640 would hit (0,
    // 6), and row 480 lies past the end of the frame. Comparing the full list of pixels in colour
    // 12 catches the first two.
    PutPixel(-1, 5, 12);
    PutPixel(640, 5, 12);
    PutPixel(5, 480, 12);
    EXPECT_EQ(PixelsOf(12), (std::vector<Point>{{7, 9}}));
    EXPECT_EQ(graphics::State().color, 3);
}

// ---- Lines ----

TEST_F(CanvasTest, ThinLinesIncludeBothEndsAndStepOnePixelAtATime) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {10, 10, 100, 10},   {100, 20, 10, 20},    {50, 10, 50, 200}, {50, 200, 60, 10},  {10, 10, 200, 57},
        {200, 300, 10, 250}, {300, 100, 310, 400}, {5, 5, 5, 5},      {20, 20, 120, 120}, {400, 50, 300, 150},
    };
    SetColor(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        ClearDevice();
        Line(c.x1, c.y1, c.x2, c.y2);
        const std::vector<Point> drawn = PixelsOf(9);
        EXPECT_TRUE(Contains(drawn, {c.x1, c.y1}));
        EXPECT_TRUE(Contains(drawn, {c.x2, c.y2}));
        // One pixel per step along the longer extent: (10, 10) to (200, 57) spans 190 columns and
        // 47 rows and gives 191 pixels.
        EXPECT_EQ(drawn.size(),
                  static_cast<std::size_t>(std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1));
        EXPECT_TRUE(EightConnected(drawn));
    }
}

TEST_F(CanvasTest, StyleMaskStartsAtTheUpperEndOfEveryLine) {
    // Mask 0x0003: pixels 0, 1, 16, 17, 32, 33 ... counted from where the line is traced.
    SetLineStyle(4, 0x0003, 1);
    SetColor(10);
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::vector<Point> expected;
    };
    // Mask bits are counted along the trace. The vertical line starts at y = 80 although 120 is
    // given first, so bits 0, 1, 16 and 17 show at 80, 81, 96 and 97. The horizontal one runs
    // leftwards from 220. The last line begins at x = -16, and its 16 hidden pixels use up the
    // mask once, so x = 0 is pixel 16 and shows.
    const Case cases[] = {
        {"vertical, given bottom-up",
         10,
         120,
         10,
         80,
         {{10, 80}, {10, 81}, {10, 96}, {10, 97}, {10, 112}, {10, 113}}},
        {"diagonal, given bottom-up", 100, 120, 80, 100, {{80, 100}, {81, 101}, {96, 116}, {97, 117}}},
        {"horizontal, traced from its first point",
         220,
         50,
         200,
         50,
         {{220, 50}, {219, 50}, {204, 50}, {203, 50}}},
        {"clipped start still uses its bits", -16, 200, 10, 200, {{0, 200}, {1, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDevice();
        Line(c.x1, c.y1, c.x2, c.y2);
        std::vector<Point> drawn = PixelsOf(10);
        std::vector<Point> expected = c.expected;
        // PixelsOf lists by rows while the expected points follow the trace, so both are sorted
        // before comparing.
        auto order = [](Point a, Point b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); };
        std::sort(drawn.begin(), drawn.end(), order);
        std::sort(expected.begin(), expected.end(), order);
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(CanvasTest, LineStylesAreTheirMasksFromTheLeastSignificantBit) {
    struct Case {
        uint16_t style, pattern, mask;
    };
    // Style 0 ignores the pattern it is given; style 4 takes it as the mask. In 0xCCCC the lowest
    // four bits are 1100, so columns 100 and 101 stay blank and 102 and 103 are drawn.
    const Case cases[] = {
        {0, 0x1234, 0xFFFF}, {1, 0, 0xCCCC}, {2, 0, 0xFC78}, {3, 0, 0xF8F8}, {4, 0xC256, 0xC256}};
    SetColor(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ClearDevice();
        SetLineStyle(c.style, c.pattern, 1);
        Line(100, 30, 131, 30);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(PixelAt(100 + i, 30), ((c.mask >> (i % 16)) & 1) ? 7 : 0) << "pixel " << i;
    }
}

TEST_F(CanvasTest, RectangleIsFourLinesInOrderEachWithAFreshMask) {
    // With a single-bit mask only the first pixel of every side (and every 16th after it) shows,
    // which reveals where each side starts: (x1,y1), (x2,y1), (x2,y2), and the last side, being
    // vertical, from its upper end (x1,y1).
    SetLineStyle(4, 0x0001, 1);
    SetColor(2);
    Rectangle(10, 10, 40, 30);
    std::vector<Point> drawn = PixelsOf(2);
    // The top gives x = 10 and 26, the right side y = 10 and 26, the bottom, traced leftwards, x =
    // 40 and 24, the left side y = 10 and 26. The top and the left side both start at (10, 10), so
    // eight drawn pixels make seven points.
    std::vector<Point> expected = {{10, 10}, {26, 10}, {40, 10}, {40, 26}, {40, 30}, {24, 30}, {10, 26}};
    auto order = [](Point a, Point b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); };
    std::sort(drawn.begin(), drawn.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(drawn, expected);
}

TEST_F(CanvasTest, ThickLinesAreThreeStrokesAcrossTheShorterExtent) {
    SetLineStyle(0, 0, 3);
    SetColor(12);
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::vector<Point> covered, uncovered;
    };
    // The copies are shifted up and down for lines at least as wide as high, left and right for
    // steeper ones. The ends are not lengthened: (19, 20) and (621, 20) stay blank. At exactly 45
    // degrees the vertical shift wins, so (100, 299) is covered and (99, 300) is not.
    const Case cases[] = {
        {"horizontal covers rows 19-21",
         20,
         20,
         620,
         20,
         {{20, 19}, {20, 20}, {20, 21}, {620, 19}, {320, 21}},
         {{320, 18}, {320, 22}, {19, 20}, {621, 20}}},
        {"vertical covers three columns",
         300,
         100,
         300,
         200,
         {{299, 150}, {300, 150}, {301, 150}, {299, 100}, {301, 200}},
         {{298, 150}, {302, 150}, {300, 99}, {300, 201}}},
        {"diagonal at 45 degrees moves vertically",
         100,
         300,
         150,
         350,
         {{120, 319}, {120, 320}, {120, 321}, {100, 299}, {150, 351}},
         {{99, 300}, {151, 350}, {120, 318}, {120, 322}}},
        {"steep line moves sideways",
         400,
         300,
         410,
         400,
         {{399, 300}, {400, 300}, {401, 300}},
         {{400, 299}, {398, 300}, {402, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDevice();
        Line(c.x1, c.y1, c.x2, c.y2);
        for (Point p : c.covered) EXPECT_EQ(PixelAt(p.x, p.y), 12) << p.x << "," << p.y;
        for (Point p : c.uncovered) EXPECT_EQ(PixelAt(p.x, p.y), 0) << p.x << "," << p.y;
    }
    // Each of the three strokes starts its mask afresh.
    ClearDevice();
    SetLineStyle(4, 0x0001, 3);
    Line(10, 50, 40, 50);
    // Bits 0 and 16 show at x = 10 and 26 on all three rows. If the mask ran on, the second stroke
    // of 31 pixels would begin at bit 15 and show elsewhere.
    EXPECT_EQ(PixelsOf(12, 0, 40, 60, 60),
              (std::vector<Point>{{10, 49}, {26, 49}, {10, 50}, {26, 50}, {10, 51}, {26, 51}}));
}

TEST_F(CanvasTest, LineStyleOutOfRangeIsIgnoredAsAWhole) {
    struct Case {
        uint16_t style, pattern, thickness;
        bool taken;
    };
    // The first two cases have one bad value, style 5 or thickness 4, beside a good one; the good
    // one must not be taken either.
    const Case cases[] = {
        {5, 0x00FF, 1, false}, {4, 0x00FF, 4, false}, {1, 0, 3, true}, {4, 0x00FF, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << "/" << c.thickness);
        SetLineStyle(2, 0, 1);
        SetLineStyle(c.style, c.pattern, c.thickness);
        EXPECT_EQ(graphics::State().lineStyle, c.taken ? c.style : 2);
        EXPECT_EQ(graphics::State().thickness, c.taken ? c.thickness : 1);
    }
}

// ---- Arcs ----

// The end point of an arc: the nearest pixel, half-way cases towards the centre.
Point ArcEnd(int cx, int cy, int xr, int yr, double degrees) {
    const double t = degrees * std::acos(-1.0) / 180.0;
    auto nearest = [](double v) {
        // Rounds the size and puts the sign back, so both sides of the centre behave alike. The
        // 1e-9 pushes an exact half down: 35 * cos 60 = 17.5 gives 17, not 18, even when the
        // computed cosine is a hair above one half.
        return static_cast<int>(std::copysign(std::floor(std::fabs(v) + 0.5 - 1e-9), v));
    };
    return {cx + nearest(xr * std::cos(t)), cy - nearest(yr * std::sin(t))};
}

struct ArcCase {
    int x, y, start, end, xr, yr;
};

// A thin arc: one 8-connected pixel curve, no thick steps, from the start point to the end point.
void ExpectThinArc(const ArcCase& a) {
    // Clears first, so earlier pixels cannot join the curve. The arc is looked for in colour 15,
    // so the caller must leave the start state's drawing colour and thickness 1 in place.
    ClearDevice();
    Ellipse(a.x, a.y, a.start, a.end, a.xr, a.yr);
    const std::vector<Point> drawn =
        PixelsOf(15, a.x - a.xr - 1, a.y - a.yr - 1, a.x + a.xr + 1, a.y + a.yr + 1);
    EXPECT_TRUE(EightConnected(drawn));
    // Connectedness alone would also accept a fat curve; the absence of 2x2 blocks rules out
    // doubled steps.
    EXPECT_FALSE(HasSquare(drawn));
    EXPECT_TRUE(Contains(drawn, ArcEnd(a.x, a.y, a.xr, a.yr, a.start)));
    EXPECT_TRUE(Contains(drawn, ArcEnd(a.x, a.y, a.xr, a.yr, a.end)));
}

TEST_F(CanvasTest, ArcsTheScreensDrawAreContinuousOnePixelCurves) {
    const ArcCase cases[] = {
        // opening screen
        {270, 300, 0, 180, 45, 40},
        {270, 300, 0, 180, 35, 30},
        {500, 300, 0, 180, 15, 20},
        {500, 300, 0, 180, 10, 15},
        {220, 80, 270, 340, 40, 30},
        {430, 81, 200, 256, 40, 30},
        {291, 98, 120, 161, 35, 20},
        {359, 98, 8, 60, 35, 20},
        {324, 90, 13, 167, 52, 40},
        {324, 80, 0, 180, 20, 20},
        {324, 80, 0, 180, 15, 15},
        {50, 30, 0, 360, 20, 20},
        // main menu
        {580, 73, 0, 360, 2, 2},
        {541, 34, 0, 360, 1, 1},
        {590, 395, 0, 90, 45, 45},
        {590, 395, 270, 360, 45, 45},
        {590, 395, 0, 90, 30, 30},
        {590, 395, 270, 360, 30, 30},
        {590, 395, 0, 82, 45, 56},
        {590, 395, 270, 360, 30, 20},
        {55, 50, 0, 360, 19, 19},
        {85, 50, 0, 360, 22, 22},
        // extra menu
        {320, 100, 45, 135, 20, 20},
        {120, 400, 147, 270, 20, 20},
        {520, 400, 270, 390, 20, 20},
        {320, 140, 45, 135, 8, 8},
        {160, 380, 147, 270, 8, 8},
        {480, 380, 270, 390, 8, 8},
        {320, 293, 0, 360, 10, 10},
        {320, 293, 0, 64, 18, 18},
        {320, 293, 107, 176, 18, 18},
        {320, 293, 240, 298, 18, 18},
        {320, 293, 0, 67, 90, 90},
        {320, 293, 113, 180, 90, 90},
        {320, 293, 239, 302, 90, 90},
        // mailbox contacts
        {575, 115, 234, 360, 50, 31},
        {420, 140, 280, 360, 125, 80},
    };
    for (const ArcCase& a : cases) {
        SCOPED_TRACE(testing::Message() << "Ellipse(" << a.x << ", " << a.y << ", " << a.start << ", "
                                        << a.end << ", " << a.xr << ", " << a.yr << ")");
        ExpectThinArc(a);
    }
}

TEST_F(CanvasTest, CirclesOfEveryRadiusCloseAgainstAFourWayFill) {
    SetFillStyle(1, 2);
    for (int r = 1; r <= 200; ++r) {
        SCOPED_TRACE(r);
        ExpectThinArc({320, 240, 0, 360, r, r});
        // The fill takes four-way steps, so border pixels touching by their corners are enough to
        // hold it.
        FloodFill(320, 240, 15);
        EXPECT_EQ(PixelAt(320, 240), 2);
        EXPECT_EQ(PixelAt(0, 0), 0) << "the fill leaked out of the circle";
    }
}

TEST_F(CanvasTest, EllipsesAndPartialArcsOfAnyRadiiAreContinuous) {
    const std::pair<int, int> sweeps[] = {{0, 90},   {45, 135},  {147, 270}, {270, 390},
                                          {13, 167}, {234, 360}, {0, 360}};
    for (int r = 1; r <= 200; r += 3) {
        // Each r gives a flat and a tall ellipse and two with a radius of 0, where the arc
        // collapses to a straight stroke that must still be connected. The max is needed for r =
        // 1, where r / 3 is 0.
        for (const auto& [xr, yr] : {std::pair{r, std::max(1, r / 3)}, std::pair{std::max(1, r / 3), r},
                                     std::pair{r, 0}, std::pair{0, r}}) {
            for (const auto& [start, end] : sweeps) {
                SCOPED_TRACE(testing::Message() << xr << "x" << yr << " " << start << "-" << end);
                ExpectThinArc({320, 240, start, end, xr, yr});
            }
        }
    }
}

TEST_F(CanvasTest, ArcFrom270To390CrossesZeroDegrees) {
    Ellipse(520, 400, 270, 390, 20, 20);
    const std::vector<Point> drawn = PixelsOf(15);
    EXPECT_TRUE(Contains(drawn, {520, 420})) << "straight down";
    EXPECT_TRUE(Contains(drawn, {540, 400})) << "rightmost point";
    // 520 + 20 cos 30 = 537.3 and 400 - 20 sin 30 = 390, so the sweep ends at (537, 390).
    EXPECT_TRUE(Contains(drawn, {537, 390})) << "30 degrees above the right";
    for (Point p : drawn) {
        EXPECT_GE(p.x, 520) << "nothing of the left half";
        EXPECT_GE(p.y, 390) << "nothing above 30 degrees";
    }
}

TEST_F(CanvasTest, ThinArcsAreSolidWhateverTheLineStyle) {
    // Style 1 would blank two pixels in every four if the arc used it, and the curve would fall
    // apart. Thickness stays 1, as ExpectThinArc requires.
    SetLineStyle(1, 0, 1);
    ExpectThinArc({320, 240, 0, 360, 60, 40});
}

TEST_F(CanvasTest, ThickArcIsAChainOfThickLinesAndStillEncloses) {
    SetLineStyle(0, 0, 3);
    Circle(320, 240, 50);
    // At 0 degrees the chain runs up steeply, so the copies sit beside it; at 90 degrees beneath and above.
    for (Point p : {Point{369, 240}, {370, 240}, {371, 240}, {320, 189}, {320, 190}, {320, 191}})
        EXPECT_EQ(PixelAt(p.x, p.y), 15) << p.x << "," << p.y;
    EXPECT_EQ(PixelAt(372, 240), 0);
    EXPECT_EQ(PixelAt(320, 188), 0);
    SetFillStyle(1, 4);
    FloodFill(320, 240, 15);
    EXPECT_EQ(PixelAt(320, 240), 4);
    EXPECT_EQ(PixelAt(0, 0), 0);
}

TEST_F(CanvasTest, WarningSignOutlineOfArcsAndLinesHoldsItsFill) {
    // The extra menu's triangles: corner arcs joined by straight sides.
    SetColor(8);
    Ellipse(320, 100, 45, 135, 20, 20);
    Ellipse(120, 400, 147, 270, 20, 20);
    Ellipse(520, 400, 270, 390, 20, 20);
    Line(305, 87, 103, 390);
    Line(121, 420, 520, 420);
    Line(537, 389, 335, 87);
    Ellipse(320, 140, 45, 135, 8, 8);
    Ellipse(160, 380, 147, 270, 8, 8);
    Ellipse(480, 380, 270, 390, 8, 8);
    Line(314, 135, 154, 375);
    Line(160, 388, 480, 388);
    Line(487, 375, 326, 135);
    SetFillStyle(1, 8);
    // The seed lies between the two outlines near the top. The border colour is also the fill
    // colour, so the fill has to tell its own paint from the border on its way down to the corners
    // checked next.
    FloodFill(320, 105, 8);
    EXPECT_EQ(PixelAt(130, 410), 8) << "the band reaches round the lower left corner";
    EXPECT_EQ(PixelAt(500, 405), 8) << "and the lower right one";
    EXPECT_EQ(PixelAt(5, 5), 0) << "outside the outer triangle";
    EXPECT_EQ(PixelAt(320, 300), 0) << "inside the inner triangle";
}

TEST_F(CanvasTest, OpeningScreenDomeIsClosedByItsArcsAndTheHallTop) {
    // Two of the dome's arcs meet where one ends exactly half a pixel out: 359 + 35 cos 60 = 376.5.
    // Taken towards the centre it touches the next arc at (375, 81); rounded outwards it leaves a gap.
    Rectangle(160, 110, 480, 140);
    Line(160, 110, 185, 100);
    Line(185, 100, 250, 100);
    Line(480, 110, 455, 100);
    Line(455, 100, 400, 100);
    Ellipse(220, 80, 270, 340, 40, 30);
    Ellipse(430, 81, 200, 256, 40, 30);
    Ellipse(291, 98, 120, 161, 35, 20);
    Ellipse(359, 98, 8, 60, 35, 20);
    Ellipse(324, 90, 13, 167, 52, 40);
    // The row comes from 98 - 20 sin 60 = 80.7, rounded to 81. The next arc starts at 324 + 52 cos
    // 13 = 374.7, so 375, and 90 - 40 sin 13 = 81: the two end pixels lie side by side.
    EXPECT_EQ(PixelAt(376, 81), 15);
    SetFillStyle(1, 7);
    FloodFill(324, 106, 15);
    EXPECT_EQ(PixelAt(324, 106), 7);
    EXPECT_EQ(PixelAt(324, 60), 7) << "under the top of the dome";
    EXPECT_EQ(PixelAt(600, 5), 0) << "the sky";
    EXPECT_EQ(PixelAt(324, 120), 0) << "the hall below the edge";
}

// ---- Flood fill ----

TEST_F(CanvasTest, FloodFillDoesNothingOnTheBorderColourOrOffScreen) {
    SetColor(15);
    Rectangle(10, 10, 100, 100);
    PutPixel(300, 300, 6);
    SetFillStyle(1, 4);
    const auto before = graphics::Frame().pixels;
    for (Point seed : {Point{10, 50}, {-1, 50}, {640, 50}, {50, -1}, {50, 480}}) {
        FloodFill(seed.x, seed.y, 15);
        EXPECT_TRUE(graphics::Frame().pixels == before) << seed.x << "," << seed.y;
    }
    // This seed has the border colour itself, so the fill must not start, though the pixels around
    // it are no border.
    FloodFill(300, 300, 6);
    EXPECT_TRUE(graphics::Frame().pixels == before);
}

TEST_F(CanvasTest, FloodFillCoversOtherColoursButStopsAtTheBorder) {
    SetColor(15);
    Rectangle(10, 10, 100, 100);
    SetColor(3);
    Line(20, 50, 90, 50);  // inside, another colour: filled over
    SetFillStyle(1, 4);
    FloodFill(50, 30, 15);
    EXPECT_EQ(PixelAt(50, 50), 4);
    EXPECT_EQ(PixelAt(11, 99), 4);
    EXPECT_EQ(PixelAt(10, 50), 15);
    EXPECT_EQ(PixelAt(101, 50), 0);
    // Pattern 0 paints colour 0.
    SetFillStyle(0, 4);
    // The region is now colour 4, not 15, so the same seed finds it again.
    FloodFill(50, 30, 15);
    EXPECT_EQ(PixelAt(50, 50), 0);
    EXPECT_EQ(PixelAt(10, 50), 15);
}

TEST_F(CanvasTest, DiagonalBorderLinesCloseARegion) {
    SetColor(15);
    Line(320, 100, 420, 200);
    Line(420, 200, 320, 300);
    Line(320, 300, 220, 200);
    Line(220, 200, 320, 100);
    SetFillStyle(1, 5);
    // The fill moves across, up and down but not diagonally, so it cannot slip between border
    // pixels that touch by their corners.
    FloodFill(320, 200, 15);
    EXPECT_EQ(PixelAt(320, 200), 5);
    EXPECT_EQ(PixelAt(320, 101), 5);
    EXPECT_EQ(PixelAt(321, 100), 0);
    EXPECT_EQ(PixelAt(0, 0), 0);
    EXPECT_EQ(PixelsOf(5, 0, 0, 639, 99).size(), 0u);
}

TEST_F(CanvasTest, FillPatternsAreTiedToTheScreenAndJoinWithoutASeam) {
    struct Case {
        uint16_t pattern;
        uint8_t rows[8];
    };
    const Case cases[] = {
        {1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {2, {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}},
        {6, {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}},
        {7, {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}},
        {8, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},
        {9, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}},
        {11, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ClearDevice();
        // Two touching regions, split by one column of border, filled from unrelated seeds. The fill
        // colour is the border colour itself: the region must be decided before any of it is painted.
        SetColor(15);
        // Column 333 is no multiple of 8, so the right region begins in the middle of a tile, at
        // 334 % 8 = 6. A pattern counted from the region or the seed would give wrong pixels
        // there.
        Line(333, 0, 333, 479);
        SetFillStyle(c.pattern, 15);
        FloodFill(101, 37, 15);
        FloodFill(502, 263, 15);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (x != 333 && PixelAt(x, y) != PatternColour(c.rows, x, y, 15)) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(CanvasTest, FillStyleAbovePatternElevenIsIgnored) {
    SetFillStyle(9, 3);
    // The call is ignored whole, so its colour 4 is not taken either.
    SetFillStyle(12, 4);
    EXPECT_EQ(graphics::State().fillPattern, 9);
    EXPECT_EQ(graphics::State().fillColor, 3);
    // Patterns 3, 4, 5 and 10 exist: each paints some pixels in the fill colour and leaves others 0.
    for (uint16_t pattern : {3, 4, 5, 10}) {
        SCOPED_TRACE(pattern);
        ClearDevice();
        SetFillStyle(pattern, 6);
        FloodFill(10, 10, 15);
        const std::size_t painted = PixelsOf(6).size();
        EXPECT_GT(painted, 0u);
        EXPECT_LT(painted, static_cast<std::size_t>(kW * kH));
    }
}

// The 4-connected region of the seed, found the plain way.
std::vector<bool> ReferenceRegion(int sx, int sy, uint8_t border) {
    // Reads the frame, so it must run before the fill changes it. A seed on the border gives an
    // empty region, the case in which FloodFill paints nothing.
    std::vector<bool> in(kW * kH, false);
    if (PixelAt(sx, sy) == border) return in;
    std::vector<Point> stack{{sx, sy}};
    in[sy * kW + sx] = true;
    while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        for (Point n : {Point{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}}) {
            if (n.x < 0 || n.y < 0 || n.x >= kW || n.y >= kH || in[n.y * kW + n.x] ||
                PixelAt(n.x, n.y) == border)
                continue;
            in[n.y * kW + n.x] = true;
            stack.push_back(n);
        }
    }
    return in;
}

// Rows are painted by the fastest code this CPU runs; each fill test below runs with every row
// painter the CPU has, down to the code any CPU runs.
class UsingRowPainter {
public:
    explicit UsingRowPainter(std::string_view name) : trace_(__FILE__, __LINE__, std::string(name)) {
        graphics::UseFillRowPainter(name);
    }
    // Puts the first painter of the list back when the scope ends, also when a failed ASSERT
    // leaves it early, so later tests do not run on the choice left behind.
    ~UsingRowPainter() { graphics::UseFillRowPainter(graphics::FillRowPainters().front()); }

private:
    ::testing::ScopedTrace trace_;
};

TEST_F(CanvasTest, FloodFillFindsExactlyTheFourConnectedRegionOnScatteredBorders) {
    // Random border specks at densities around the point where regions stop spanning the screen,
    // mixed with pixels of other colours; every run of spans, U-turns and leftward spills shows up.
    static const uint8_t kInterleaved[8] = {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33};
    for (const std::string_view painter : graphics::FillRowPainters()) {
        const UsingRowPainter using_(painter);
        // The same start value for every painter, so they all fill the same pictures.
        uint32_t state = 12345;
        auto next = [&state] {
            // A linear congruential generator whose uint32_t arithmetic wraps. Its lowest bits
            // repeat in short cycles, bit 0 simply alternates, so the low 8 are dropped before the
            // callers take a remainder.
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        // Density of border specks in percent; `rowsWithout`: one row in that many is left free
        // of specks, so chains of whole rows meet rows the specks cut up (0: no free rows).
        struct Layout {
            int density;
            int rowsWithout;
        };
        for (const Layout layout :
             {Layout{20, 0}, {35, 0}, {40, 0}, {45, 0}, {55, 0}, {2, 2}, {5, 3}, {1, 1}}) {
            SCOPED_TRACE(testing::Message()
                         << layout.density << "% specks, free rows 1 in " << layout.rowsWithout);
            const int density = layout.density;
            ClearDevice();
            for (int y = 0; y < kH; ++y) {
                // The test for 0 keeps the remainder from dividing by 0. With {1, 1}, next() % 1
                // is 0 on each row, so no speck is drawn and the fill must cover an empty screen.
                if (layout.rowsWithout > 0 && next() % layout.rowsWithout == 0) continue;
                for (int x = 0; x < kW; ++x) {
                    // One roll decides the pixel: at density 20, rolls 0 to 19 give a border
                    // speck, 20 to 29 one of the colours 1 to 7, and the rest leave 0. The colours
                    // avoid 15, the border, and 14, the fill.
                    const uint32_t roll = next() % 100;
                    if (roll < static_cast<uint32_t>(density))
                        PutPixel(x, y, 15);
                    else if (roll < static_cast<uint32_t>(density) + 10)
                        PutPixel(x, y, 1 + roll % 7);
                }
            }
            const auto before = graphics::Frame().pixels;
            int sx = 320, sy = 240;
            while (PixelAt(sx, sy) == 15) ++sx;
            // Taken from the unfilled picture; afterwards the painted pixels would have changed
            // what the search sees.
            const std::vector<bool> region = ReferenceRegion(sx, sy, 15);
            SetFillStyle(9, 14);
            FloodFill(sx, sy, 15);
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const uint8_t expected =
                        region[y * kW + x] ? PatternColour(kInterleaved, x, y, 14) : before[y * kW + x];
                    if (PixelAt(x, y) != expected) ++wrong;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(CanvasTest, FloodFillPaintsARowExactlyUpToABorderPixelInAnyColumn) {
    // One row between two border lines, cut by one border pixel in column b; seeds on either side
    // of it at the row's ends, next to the border pixel and half-way. Rows are painted in blocks:
    // every column and every start meets a block boundary, a row end and the row's last block.
    struct Case {
        uint16_t pattern;
        uint8_t colour;
        uint8_t rows[8];
    };
    // Pattern 9 in the border colour: painted pixels look like border pixels and must not stop
    // the search.
    const Case cases[] = {{1, 4, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                          {9, 15, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}}};
    constexpr int kRow = 10;
    SetColor(15);
    Line(0, kRow - 1, kW - 1, kRow - 1);
    Line(0, kRow + 1, kW - 1, kRow + 1);
    for (const std::string_view painter : graphics::FillRowPainters()) {
        const UsingRowPainter using_(painter);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pattern);
            SetFillStyle(c.pattern, c.colour);
            int wrongCases = 0;
            for (int b = 0; b < kW; ++b)
                for (int seed : {0, b / 2, b - 1, b + 1, (b + kW) / 2, kW - 1}) {
                    // Drops seeds that are off the screen or on the border pixel: for b = 0 these
                    // are -1 and both zeros, for b = 639 they are 640 and the two that come to
                    // 639.
                    if (seed < 0 || seed >= kW || seed == b) continue;
                    // Colour 0 wipes the previous fill and border pixel, so each round starts from
                    // a blank row between the two walls.
                    SetColor(0);
                    Line(0, kRow, kW - 1, kRow);
                    PutPixel(b, kRow, 15);
                    FloodFill(seed, kRow, 15);
                    // The span the fill must cover: with b = 100, a seed at 50 gives 0 to 99 and a
                    // seed at 370 gives 101 to 639.
                    const int left = seed < b ? 0 : b + 1, right = seed < b ? b - 1 : kW - 1;
                    const uint8_t* row = &graphics::Frame().pixels[kRow * kW];
                    bool rowIsRight = true;
                    for (int x = 0; x < kW; ++x) {
                        const uint8_t expected = x == b ? 15
                                                 : x >= left && x <= right
                                                     ? PatternColour(c.rows, x, kRow, c.colour)
                                                     : 0;
                        rowIsRight = rowIsRight && row[x] == expected;
                    }
                    // Counts every bad case but reports the first five, which keeps the log short
                    // when a painter fails everywhere.
                    if (!rowIsRight && ++wrongCases <= 5)
                        ADD_FAILURE() << "border at " << b << ", seed at " << seed;
                }
            EXPECT_EQ(wrongCases, 0);
            // The walls must still be whole after all rounds and the nine rows above them empty; a
            // painter writing past its row would show here.
            EXPECT_EQ(PixelsOf(15, 0, kRow - 1, kW - 1, kRow - 1).size(), static_cast<std::size_t>(kW));
            EXPECT_EQ(PixelsOf(15, 0, kRow + 1, kW - 1, kRow + 1).size(), static_cast<std::size_t>(kW));
            EXPECT_EQ(PixelsOf(0, 0, 0, kW - 1, kRow - 2).size(), static_cast<std::size_t>(kW * (kRow - 1)));
        }
    }
}

TEST_F(CanvasTest, FloodFillFollowsALongWindingCorridor) {
    // A serpentine: walls every other row, each open at alternating ends, so the region is one
    // corridor of 240 turns; a recursive fill would go thousands of calls deep.
    SetColor(15);
    // Wall 1 spans 0 to 638 and opens at the right, wall 3 spans 1 to 639 and opens at the left,
    // since (1 / 2) % 2 = 0 and (3 / 2) % 2 = 1. The corridor runs right along row 0, down at
    // column 639, left along row 2, and so on.
    for (int y = 1; y < kH; y += 2) {
        if ((y / 2) % 2 == 0)
            Line(0, y, 638, y);
        else
            Line(1, y, 639, y);
    }
    SetFillStyle(1, 3);
    FloodFill(0, 0, 15);
    EXPECT_EQ(PixelAt(639, 0), 3);
    EXPECT_EQ(PixelAt(0, 478), 3);
    EXPECT_EQ(PixelAt(320, 478), 3);
    EXPECT_EQ(PixelsOf(0).size(), 0u);
}

// ---- Text ----

TEST_F(CanvasTest, BitmapTextIsTheCp437ShapeEnlargedBySize) {
    for (uint16_t size : {1, 2, 3, 0}) {
        SCOPED_TRACE(size);
        ClearDevice();
        // Pixels outside the shape are left as they were.
        SetFillStyle(1, 3);
        // With no border on the cleared screen this turns it all to colour 3, so a clear glyph bit
        // that painted 0 would be seen.
        FloodFill(0, 0, 15);
        SetTextStyle(0, 0, size);
        SetColor(14);
        OutTextXY(100, 50, "Aä");
        const int n = size == 0 ? 1 : size;
        int wrong = 0;
        for (int ch = 0; ch < 2; ++ch) {
            const uint8_t* rows = graphics::BitmapGlyph(ch == 0 ? 'A' : 0x84);
            for (int y = 0; y < 8 * n; ++y)
                for (int x = 0; x < 8 * n; ++x) {
                    // Division maps each enlarged pixel back to the glyph: at size 3, x = 7 is
                    // column 2 and so bit 5.
                    const bool on = (rows[y / n] >> (7 - x / n)) & 1;
                    if (PixelAt(100 + ch * 8 * n + x, 50 + y) != (on ? 14 : 3)) ++wrong;
                }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(PixelsOf(14).size(), PixelsOf(14, 100, 50, 100 + 16 * n - 1, 50 + 8 * n - 1).size());
    }
}

TEST_F(CanvasTest, BitmapCharactersWhoseCellWouldTouchTheEdgeAreSkippedButAdvance) {
    struct Case {
        int x, y, size;
        bool drawn;
    };
    // A character is drawn while x + 8 * size is at most 638 and y + 8 * size at most 478: 630 + 8
    // = 638 passes, 631 + 8 = 639 does not, though columns 631 to 638 are on the screen. At size
    // 2, 622 + 16 = 638 is the last.
    const Case cases[] = {
        {630, 100, 1, true},  {631, 100, 1, false}, {100, 470, 1, true},  {100, 471, 1, false},
        {0, 0, 1, true},      {-1, 100, 1, false},  {100, -1, 1, false},  {622, 100, 2, true},
        {623, 100, 2, false}, {100, 462, 2, true},  {100, 463, 2, false},
    };
    SetColor(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " size " << c.size);
        ClearDevice();
        SetTextStyle(0, 0, c.size);
        // The block sets all 64 pixels of its cell, so a character drawn in part would also leave
        // pixels and count as drawn.
        graphics::OutTextCp437(c.x, c.y, std::vector<uint8_t>{0xDB});  // full block
        EXPECT_EQ(PixelsOf(11).empty(), !c.drawn);
    }
    // A skipped character still moves the next one on.
    ClearDevice();
    SetTextStyle(0, 0, 1);
    OutTextXY(-8, 10, "\u2588\u2588");
    // The first block, at -8, is skipped; the second starts at -8 + 8 = 0 and is the only one
    // seen.
    EXPECT_EQ(PixelsOf(11), PixelsOf(11, 0, 10, 7, 17));
    EXPECT_EQ(PixelsOf(11).size(), 64u);
}

TEST_F(CanvasTest, ThreeCodesDifferFromTheNordicFontTheyComeFrom) {
    // cp865 has ø, Ø and ¤ where CP437 has ¢, ¥ and »; » mirrors «.
    for (uint8_t code : {0x9B, 0x9D, 0xAF}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(std::equal(graphics::kCp865Font8x8[code], graphics::kCp865Font8x8[code] + 8,
                                graphics::BitmapGlyph(code)));
    }
    const uint8_t* left = graphics::BitmapGlyph(0xAE);
    const uint8_t* right = graphics::BitmapGlyph(0xAF);
    for (int r = 0; r < 8; ++r) {
        uint8_t mirrored = 0;
        for (int b = 0; b < 8; ++b) mirrored |= ((left[r] >> b) & 1) << (7 - b);
        EXPECT_EQ(right[r], mirrored) << "row " << r;
    }
    for (int code = 0; code < 256; ++code) {
        if (code == 0x9B || code == 0x9D || code == 0xAF) continue;
        EXPECT_TRUE(std::equal(graphics::kCp865Font8x8[code], graphics::kCp865Font8x8[code] + 8,
                               graphics::BitmapGlyph(code)))
            << code;
    }
}

TEST_F(CanvasTest, TextIsDrawnAsTheCp437CodesTheConsoleWouldShow) {
    constexpr platform::Cp437Text texts[] = {"Grüße, DFÜ-Netze", "¢ ¥ » « ░▒▓ █", "☺♪►↑ é°µ"};
    SetColor(15);
    for (const platform::Cp437Text text : texts) {
        SCOPED_TRACE(text.Utf8());
        ClearDevice();
        OutTextXY(0, 100, text);
        const auto viaUtf8 = graphics::Frame().pixels;
        ClearDevice();
        const std::string cp437 = platform::Utf8ToCp437(text);
        graphics::OutTextCp437(0, 100, std::vector<uint8_t>(cp437.begin(), cp437.end()));
        EXPECT_TRUE(graphics::Frame().pixels == viaUtf8);
        EXPECT_EQ(cp437.size(), text.Length());
        EXPECT_EQ(graphics::TextWidth(text), static_cast<int>(cp437.size()) * 8);
    }
    // At most 255 characters are taken.
    EXPECT_EQ(graphics::TextWidth(std::string(300, 'x')), 255 * 8);
}

TEST_F(CanvasTest, ScaleSelectionFollowsTheRules) {
    RegisterTestFonts();
    struct Case {
        const char* name;
        std::function<void()> calls;
        uint8_t font, size;
        graphics::UserScale scale;
    };
    // Size 0 selects the user factors, other sizes a fixed scale. SetUserCharSize stores its
    // factors and, with a stroked font, also switches to size 0. The four calls with 640 or 480
    // exceed the limit in a single factor each, so each limit is tested by itself.
    const Case cases[] = {
        {"user scale right after SetTextStyle replaces its size",
         [] {
             SetTextStyle(1, 0, 4);
             SetUserCharSize(4, 7, 3, 5);
         },
         1,
         0,
         {4, 7, 3, 5}},
        {"a size other than 0 cancels the user scale",
         [] {
             SetUserCharSize(14, 8, 10, 5);
             SetTextStyle(1, 0, 1);
         },
         1,
         1,
         {3, 5, 3, 5}},
        {"size 0 brings the user factors back",
         [] {
             SetUserCharSize(14, 8, 10, 5);
             SetTextStyle(1, 0, 1);
             SetTextStyle(1, 0, 0);
         },
         1,
         0,
         {14, 8, 10, 5}},
        {"with the bitmap font the factors are only stored",
         [] {
             SetTextStyle(0, 0, 1);
             SetUserCharSize(4, 7, 3, 5);
         },
         0,
         1,
         {3, 5, 3, 5}},
        {"stored factors serve a later size 0",
         [] {
             SetTextStyle(0, 0, 1);
             SetUserCharSize(4, 7, 3, 5);
             SetTextStyle(3, 0, 0);
         },
         3,
         0,
         {4, 7, 3, 5}},
        {"a divisor of 0 counts as 1",
         [] {
             SetTextStyle(1, 0, 2);
             SetUserCharSize(2, 0, 3, 0);
         },
         1,
         0,
         {2, 1, 3, 1}},
        {"factors beyond the screen are ignored",
         [] {
             SetTextStyle(1, 0, 2);
             SetUserCharSize(640, 1, 1, 1);
             SetUserCharSize(1, 640, 1, 1);
             SetUserCharSize(1, 1, 480, 1);
             SetUserCharSize(1, 1, 1, 480);
         },
         1,
         2,
         {2, 3, 2, 3}},
        {"the largest accepted factors",
         [] {
             SetTextStyle(1, 0, 2);
             SetUserCharSize(639, 639, 479, 479);
         },
         1,
         0,
         {639, 639, 479, 479}},
        {"sizes above 10 count as 10", [] { SetTextStyle(1, 0, 25); }, 1, 10, {4, 1, 4, 1}},
        {"size 7", [] { SetTextStyle(3, 0, 7); }, 3, 7, {2, 1, 2, 1}},
        {"an unknown font is the bitmap font at size 1", [] { SetTextStyle(8, 0, 2); }, 0, 1, {3, 5, 3, 5}},
        {"so is a font that was never registered", [] { SetTextStyle(4, 0, 2); }, 0, 1, {3, 5, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again puts the drawing state back to its start values for each case, while the
        // fonts registered before the loop stay known; the cases for fonts 1 and 3 depend on that.
        graphics::OpenCanvas();
        c.calls();
        const graphics::DrawingState& s = graphics::State();
        EXPECT_EQ(s.font, c.font);
        EXPECT_EQ(s.size, c.size);
        EXPECT_EQ((std::array{s.scale.multX, s.scale.divX, s.scale.multY, s.scale.divY}),
                  (std::array{c.scale.multX, c.scale.divX, c.scale.multY, c.scale.divY}));
        if (c.font == 0) continue;
        // "C" is a baseline stroke 20 units long: its row is the baseline, its length the x scale.
        SetColor(13);
        OutTextXY(10, 10, "C");
        const int top = c.font == 3 ? 25 : 24;
        // Integer division cuts: at 3/5 this is 10 + 31 * 3 / 5 = 28, and the length at 4/7 is 20
        // * 4 / 7 = 11. The stroke then runs from (10, 28) to (21, 28), and (22, 28) must be
        // blank.
        const int baseline = 10 + (top + 7) * c.scale.multY / c.scale.divY;
        const int length = 20 * c.scale.multX / c.scale.divX;
        if (baseline < kH) {
            EXPECT_EQ(PixelAt(10, baseline), 13);
            EXPECT_EQ(PixelAt(10 + std::min(length, kW - 11), baseline), 13);
            if (length + 11 < kW) {
                EXPECT_EQ(PixelAt(11 + length, baseline), 0);
            }
        }
        ClearDevice();
    }
}

TEST_F(CanvasTest, BitmapFontIgnoresTheUserScale) {
    SetTextStyle(0, 0, 1);
    SetUserCharSize(4, 7, 3, 5);
    SetColor(10);
    OutTextXY(100, 100, "\u2588");
    EXPECT_EQ(PixelsOf(10).size(), 64u);
    SetTextStyle(8, 0, 2);
    ClearDevice();
    OutTextXY(100, 100, "\u2588");
    EXPECT_EQ(PixelsOf(10).size(), 64u) << "font 8 is the bitmap font at size 1";
}

TEST_F(CanvasTest, StrokedTextSitsOnItsBaselineAndAdvancesByTheScaledWidth) {
    RegisterTestFonts();
    // Triplex at 4/7 across, 3/5 down: baseline y + 18, "A" advances trunc(19*4/7) = 10.
    SetTextStyle(1, 0, 4);
    SetUserCharSize(4, 7, 3, 5);
    SetLineStyle(1, 0, 3);  // text ignores the line style and thickness ...
    SetColor(9);
    OutTextXY(30, 80, "AAA");
    std::vector<Point> expected;
    for (int x : {30, 40, 50})
        for (int y = 92; y <= 98; ++y)
            expected.push_back({x, y});  // the stroke 10 units up: trunc(10*3/5) = 6
    std::vector<Point> drawn = PixelsOf(9);
    auto order = [](Point a, Point b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); };
    std::sort(drawn.begin(), drawn.end(), order);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(graphics::State().lineStyle, 1);  // ... and leaves them as they were
    EXPECT_EQ(graphics::State().thickness, 3);
    EXPECT_EQ(graphics::TextWidth("AAA"), 30);

    // Characters the font lacks draw nothing and do not move the pen.
    ClearDevice();
    // The test font holds A, B and C, so the space and the block are both missing from it, and the
    // three A must land where they did before.
    OutTextXY(30, 80, "A A\u2588A");
    drawn = PixelsOf(9);
    std::sort(drawn.begin(), drawn.end(), order);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(graphics::TextWidth("A A"), 20);
}

TEST_F(CanvasTest, BuiltInTriplexAtTheUserScaleOfTheExample) {
    // Three capital A in Triplex at 4/7 by 3/5 from (30, 80): baseline y = 98, capitals from
    // y + 6 down to it, each A 10 pixels on.
    ASSERT_EQ(RegisterBGIfont(graphics::kTriplexFont), 1);
    SetTextStyle(1, 0, 4);
    SetUserCharSize(4, 7, 3, 5);
    SetColor(14);
    OutTextXY(30, 80, "AAA");
    const std::vector<Point> drawn = PixelsOf(14);
    ASSERT_FALSE(drawn.empty());
    // The comparison is turned round, a greater y counting as smaller, so the first result is the
    // lowest point on the screen and the second the highest.
    const auto [lowest, highest] =
        std::minmax_element(drawn.begin(), drawn.end(), [](Point a, Point b) { return a.y > b.y; });
    EXPECT_EQ(lowest->y, 98);
    EXPECT_EQ(highest->y, 86);
    EXPECT_EQ(graphics::TextWidth("AAA"), 30);
    const int firstLeft =
        std::min_element(drawn.begin(), drawn.end(), [](Point a, Point b) { return a.x < b.x; })->x;
    EXPECT_EQ(PixelsOf(14, firstLeft + 10, 0, firstLeft + 10, kH - 1).size(),
              PixelsOf(14, firstLeft, 0, firstLeft, kH - 1).size())
        << "the second A is the first one 10 pixels on";
}

TEST_F(CanvasTest, StrokedPointsAreTruncatedTowardsZero) {
    RegisterTestFonts();
    // "B" is a dot at (-3, -7); at 1/2 by 1/2 it lands at (pen - 1, baseline + 3), not -2 / +4.
    SetTextStyle(1, 0, 0);
    SetUserCharSize(1, 2, 1, 2);
    SetColor(6);
    OutTextXY(100, 100, "B");
    // In integer division -3 / 2 is -1, -7 / 2 is -3, and 31 / 2 = 15 gives the baseline, so the
    // dot is at (99, 118). Rounding down would put it at (98, 119).
    EXPECT_EQ(PixelsOf(6), (std::vector<Point>{{99, 100 + 15 + 3}}));
}

TEST_F(CanvasTest, DrawingFarOffTheScreenIsClipped) {
    RegisterTestFonts();
    SetLineStyle(0, 0, 3);
    Line(-32768, -32768, 32767, 32767);
    Line(-32768, 479, 32767, 479);
    Rectangle(-5, -5, 644, 484);
    Ellipse(320, 240, 0, 360, 65535, 65535);
    Circle(-32768, 32767, 65535);
    SetLineStyle(0, 0, 1);
    Ellipse(32767, -32768, 0, 360, 65535, 1);
    SetTextStyle(1, 0, 0);
    SetUserCharSize(639, 1, 479, 1);
    // At this scale C alone is 20 * 639 = 12780 pixels long, and the pen is far off the screen
    // after the first character.
    OutTextXY(600, 450, "ABCABC");
    OutTextXY(-32768, -32768, "ABC");
    SetTextStyle(0, 0, 10);
    OutTextXY(600, 450, "xyz");
    // (0, 0) lies on the long diagonal and (639, 479) on the line along row 479: clipping must not
    // lose the part that shows.
    EXPECT_EQ(PixelAt(0, 0), 15);
    EXPECT_EQ(PixelAt(639, 479), 15);
}

// ---- Random ----

TEST(Random, StartsFromZeroAndFollowsTheGenerator) {
    platform::ResetProgramWide();
    // The values follow from taking the seed times 134775813 plus 1, then its upper 16 bits modulo
    // the argument. From 0 the seed becomes 1, whose upper half is 0; then 0x08088406, with 0x0808
    // = 2056 and 2056 % 478 = 144; then 0xDC6DAC1F, with 0xDC6D = 56429 and 56429 % 15 = 14.
    EXPECT_EQ(Random(638), 0);
    EXPECT_EQ(Random(478), 144);
    EXPECT_EQ(Random(15), 14);
    EXPECT_EQ(graphics::RandomSeed(), 0xDC6DAC1Fu);
    // An argument of 0 gives 0 rather than a division by zero, but still moves the generator on,
    // as the seed shows next.
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(graphics::RandomSeed(), 0xDC6DAC1Fu * 134775813u + 1u);
    platform::ResetProgramWide();
}

}  // namespace
