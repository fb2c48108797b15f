// Net information (I), player tips (U) and the PD tip (P): how many keys lead back to the main
// menu, what an extended key does, the frames, headings and labels where the reader sees them,
// the lettered boxes, and the drawing state each section leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "articles/articles.h"
#include "articles/pd_tip.h"
#include "content/net_info_pages.h"
#include "content/player_tips_pages.h"
#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "graphics/text_size.h"
#include "menu/menu.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"
#include "tests/support/replay.h"

namespace {

using zebtest::Image;

// One run through all three sections: "n", then "i" and six keys, "u" and three, "p" and one,
// "q". Key reads: 2 the menu, 3-8 net info, 9 the menu, 10-12 tips, 13 the menu, 14 PD, 15 the
// menu again.
constexpr int kMenuRead = 2;
constexpr int kNetInfoRead = 3;
constexpr int kTipsRead = 10;
constexpr int kPdRead = 14;

const zebtest::Replay& Tour() {
    static const zebtest::Replay replay = [] {
        zebtest::Replay r = zebtest::RunReplay("nixxxxxxuxxxpxq{Enter}");
        EXPECT_EQ(r.exitStatus, 0) << r.errorOutput;
        return r;
    }();
    return replay;
}

Image PageAtRead(int read) {
    return Tour().Png(Tour().FrameAtKeyRead(read));
}

struct Ink {
    int minX = 9999, maxX = -1, minY = 9999, maxY = -1;
    int count = 0;
};
// The pixels of one colour inside a box (both corners included).
Ink InkOf(const Image& image, int colour, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.At(x, y) == zebtest::EgaRgb(colour)) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

struct Point {
    const char* what;
    int x, y, colour;
};
void ExpectColours(const Image& image, const std::vector<Point>& points) {
    for (const Point& p : points)
        EXPECT_EQ(image.At(p.x, p.y), zebtest::EgaRgb(p.colour))
            << p.what << " at (" << p.x << ", " << p.y << ") should be colour " << p.colour;
}

std::vector<uint32_t> Crop(const Image& image, int x0, int y0, int x1, int y1) {
    std::vector<uint32_t> out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.push_back(image.At(x, y));
    return out;
}

// Where a text lands when drawn alone at (x, y) in this font and scale: its pixels, on a fresh
// Canvas.
std::vector<std::pair<int, int>> TextAlone(int16_t x, int16_t y, platform::Cp437Text text, uint16_t font,
                                           graphics::UserScale scale) {
    platform::ResetProgramWide();
    zebtest::InstallFakeBackend();
    GraphicsStart();
    SetColor(15);
    SetTextStyle(font, 0, 1);
    SetUserCharSize(scale.multX, scale.divX, scale.multY, scale.divY);
    OutTextXY(x, y, text);
    std::vector<std::pair<int, int>> pixels;
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px)
            if (graphics::PixelAt(px, py) == 15) pixels.emplace_back(px, py);
    platform::ResetProgramWide();
    return pixels;
}

std::vector<std::pair<int, int>> PixelsOf(const Image& image, int colour, int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> pixels;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.At(x, y) == zebtest::EgaRgb(colour)) pixels.emplace_back(x, y);
    return pixels;
}

TEST(TextArticles, EachPageTakesOneKeyAndTheLastLeadsBackToTheMenu) {
    const Image menu = PageAtRead(kMenuRead);
    struct Case {
        const char* section;
        int firstRead, pages;
    };
    const Case cases[] = {
        {"net info", kNetInfoRead, 6}, {"player tips", kTipsRead, 3}, {"pd tip", kPdRead, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        for (int page = 0; page < c.pages; ++page)
            EXPECT_NE(PageAtRead(c.firstRead + page).pixels, menu.pixels) << "page " << page + 1;
        EXPECT_EQ(PageAtRead(c.firstRead + c.pages).pixels, menu.pixels) << "the menu after the last page";
    }
}

TEST(NetInfoArticle, FrameHeadingLabelsAndFirstLines) {
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const Image image = PageAtRead(kNetInfoRead + page - 1);
        ExpectColours(image, {
                                 {"black outside the border", 5, 5, 0},
                                 {"black outside, bottom right", 635, 475, 0},
                                 {"thick border, outer row", 300, 9, 15},
                                 {"thick border, inner column", 11, 240, 15},
                                 {"panel inside the border", 14, 240, 7},
                                 {"panel between the boxes", 300, 68, 7},
                                 {"panel below the body box", 300, 465, 7},
                                 {"heading box, left edge", 20, 40, 8},
                                 {"heading box, bottom edge", 300, 60, 8},
                                 {"heading box, top edge", 300, 20, 15},
                                 {"heading box, right edge", 620, 40, 15},
                                 {"body box, left edge", 20, 300, 8},
                                 {"body box, top edge", 300, 75, 8},
                                 {"body box, right edge", 620, 300, 15},
                                 {"body box, bottom edge", 300, 460, 15},
                             });
        // Heading: 417 pixels from x = 108, so its ink ends a little before x = 525; the shadow
        // two pixels right of it and above.
        EXPECT_EQ(PixelsOf(image, 10, 0, 0, 639, 74),
                  TextAlone(108, 20, "INFO zu DFÜ-Netze etc. ...", 1, {}));
        const Ink heading = InkOf(image, 10, 21, 21, 619, 59);
        EXPECT_GE(heading.minX, 108);
        EXPECT_GE(heading.maxX, 515);
        EXPECT_LE(heading.maxX, 525);
        EXPECT_EQ(InkOf(image, 8, 21, 21, 619, 59).maxX, heading.maxX + 2);
        // The label "n/6", dark grey at the body scale from (580, 435), ends near x = 616.
        const platform::Cp437Text label = content::kNetInfoPages[page - 1].label;
        EXPECT_EQ(label.Utf8(), std::to_string(page) + "/6");
        const auto expected = TextAlone(580, 435, label, 1, {4, 7, 3, 5});
        EXPECT_EQ(PixelsOf(image, 8, 560, 430, 619, 459), expected);
        ASSERT_FALSE(expected.empty());
        EXPECT_LE(std::max_element(expected.begin(), expected.end())->first, 616);
        // The body starts in white on page 1, with the light-red sub-heading on the others.
        EXPECT_GT(InkOf(image, page == 1 ? 15 : 12, 30, 80, 619, 102).count, 0);
    }
}

TEST(PlayerTipsArticle, FrameHeadingWarningBoxBitmapBodyAndLabels) {
    const Image first = PageAtRead(kTipsRead);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const Image image = PageAtRead(kTipsRead + page - 1);
        ExpectColours(image, {
                                 {"black outside the border", 5, 5, 0},
                                 {"thick border", 630, 240, 15},
                                 {"thick dark line under the heading", 300, 62, 8},
                                 {"thick dark line under the heading, lower row", 300, 64, 8},
                                 {"thick dark line at the left", 14, 300, 8},
                                 {"panel right of the warning box", 625, 90, 7},
                                 {"panel", 620, 300, 7},
                                 {"warning box, left edge", 20, 90, 8},
                                 {"warning box, top edge", 300, 70, 8},
                                 {"warning box, right edge", 620, 90, 15},
                                 {"warning box, bottom edge", 300, 110, 15},
                             });
        // Heading: 604 pixels from x = 18, ending near x = 622.
        EXPECT_EQ(PixelsOf(image, 14, 0, 0, 639, 69),
                  TextAlone(18, 12, "User zu User-Spiele Tips aus der DFÜ!", 1, {}));
        const Ink heading = InkOf(image, 14, 14, 0, 639, 61);
        EXPECT_GE(heading.maxX, 612);
        EXPECT_LE(heading.maxX, 622);
        // The warning box and its lines are the same on every page.
        EXPECT_EQ(Crop(image, 20, 65, 620, 111), Crop(first, 20, 65, 620, 111));
        // The first line is red 8x8 text: its rows are 130 to 137 (a stroked font would stand
        // taller), and nothing red follows before the next line.
        const Ink red = InkOf(image, 4, 30, 125, 629, 149);
        EXPECT_GE(red.minY, 130);
        EXPECT_LE(red.maxY, 137);
        EXPECT_GT(red.count, 0);
        // The label "n/3" in the 8x8 font from (600, 451), inside x = 600 to 623 and y = 451 to 458.
        const platform::Cp437Text text = content::kPlayerTipsPages[page - 1].label;
        EXPECT_EQ(text.Utf8(), std::to_string(page) + "/3");
        EXPECT_EQ(PixelsOf(image, 8, 590, 440, 628, 466), TextAlone(600, 451, text, 0, {}));
        const Ink label = InkOf(image, 8, 590, 440, 628, 466);
        EXPECT_GT(label.count, 0);
        EXPECT_GE(label.minX, 600);
        EXPECT_LE(label.maxX, 623);
        EXPECT_GE(label.minY, 451);
        EXPECT_LE(label.maxY, 458);
    }
}

TEST(PlayerTipsArticle, TheLongestLineHasSeventyThreeCharacters) {
    std::size_t longest = 0;
    for (const content::PlayerTipsPage& page : content::kPlayerTipsPages)
        for (const content::TextLine& line : page.lines) longest = std::max(longest, line.text.Length());
    EXPECT_EQ(longest, 73u);
}

TEST(PdTipArticle, LetteredBoxesHeadingAndSheet) {
    const Image image = PageAtRead(kPdRead);
    for (int left : {10, 520}) {
        SCOPED_TRACE("box at " + std::to_string(left));
        const int l = left;
        ExpectColours(image, {
                                 {"top face", l + 50, 5, 13},
                                 {"top face, near the left diagonal", l + 9, 6, 13},
                                 {"right face", l + 95, 40, 13},
                                 {"right face, near the lower diagonal", l + 96, 82, 13},
                                 {"front face", l + 5, 15, 5},
                                 {"front face, lower right", l + 85, 85, 5},
                                 {"outline, front left", l, 50, 14},
                                 {"outline, back right", l + 100, 40, 14},
                                 {"black left of the top face", l + 3, 2, 0},
                                 {"black below the right face", l + 99, 88, 0},
                                 {"black right of the box", l + 101, 40, 0},
                                 {"black below the box", l + 50, 92, 0},
                             });
        // "PD" in white: the capitals from y = 30 to the baseline at 72, 70 pixels from L + 13.
        const Ink letters = InkOf(image, 15, l + 1, 11, l + 89, 89);
        EXPECT_EQ(letters.minY, 30);
        EXPECT_EQ(letters.maxY, 72);
        EXPECT_GE(letters.minX, l + 13);
        EXPECT_LE(letters.maxX, l + 13 + 70);
    }
    // The right box is the left one moved 510 pixels.
    EXPECT_EQ(Crop(image, 520, 0, 621, 91), Crop(image, 10, 0, 111, 91));
    // Heading in light red from x = 90, ending near x = 483; its underline light blue.
    // Exactly the heading's pixels, except a few that the underline, drawn after it, covers.
    const auto headingAlone = TextAlone(90, 20, "   - PD Tip des Monats -", 4, {});
    int covered = 0;
    for (auto [x, y] : headingAlone) {
        const uint32_t shown = image.At(x, y);
        EXPECT_TRUE(shown == zebtest::EgaRgb(12) || shown == zebtest::EgaRgb(9))
            << "(" << x << ", " << y << ")";
        covered += shown == zebtest::EgaRgb(9);
    }
    EXPECT_EQ(static_cast<int>(PixelsOf(image, 12, 0, 0, 639, 79).size()) + covered,
              static_cast<int>(headingAlone.size()));
    const Ink heading = InkOf(image, 12, 112, 0, 518, 60);
    EXPECT_GE(heading.maxX, 473);
    EXPECT_LE(heading.maxX, 483);
    EXPECT_GT(InkOf(image, 9, 112, 40, 518, 79).count, 0);
    // The headline in light green, the sheet's last two rows yellow and light red.
    EXPECT_GT(InkOf(image, 10, 50, 80, 639, 125).count, 0);
    EXPECT_GT(InkOf(image, 14, 10, 425, 639, 447).count, 0);
    EXPECT_GT(InkOf(image, 12, 10, 448, 639, 479).count, 0);
}

// In-process runs with a backend that keeps the screen at every wait for a key and then answers
// with the next step of a script: a key, or an extended key (0 and then its scan code).
class PageWatchingBackend : public zebtest::FakeBackend {
public:
    struct Step {
        uint8_t code;
        bool extended = false;
    };
    std::vector<Step> script;
    std::vector<std::vector<uint8_t>> screens;  // at each wait
    void WaitInput(platform::KeyQueue& keys) override {
        const auto& pixels = graphics::Frame().pixels;
        screens.emplace_back(pixels.begin(), pixels.end());
        if (screens.size() > script.size()) platform::EndProgram(3);
        const Step& step = script[screens.size() - 1];
        if (step.extended) {
            keys.PushExtended(step.code);
        } else {
            keys.Push(step.code);
        }
    }
};

class TextArticlesTest : public ::testing::Test {
protected:
    PageWatchingBackend* backend = nullptr;
    void SetUp() override {
        platform::ResetProgramWide();
        auto owned = std::make_unique<PageWatchingBackend>();
        backend = owned.get();
        platform::InstallBackend(std::move(owned));
        GraphicsStart();
        ASSERT_TRUE(graphics::IsOpen());
        MainMenuScreen();  // every article starts from it
    }
    void TearDown() override { platform::ResetProgramWide(); }

    // Screens at each wait for this script; the codes left in the queue afterwards.
    std::vector<uint8_t> Run(void (*article)(), std::vector<PageWatchingBackend::Step> script) {
        backend->script = std::move(script);
        backend->screens.clear();
        article();
        std::vector<uint8_t> left;
        while (!platform::Keys().Empty()) left.push_back(platform::Keys().Pop());
        return left;
    }
};

TEST_F(TextArticlesTest, AnExtendedKeyMovesOnByTwoPages) {
    struct Case {
        const char* section;
        void (*article)();
        std::size_t pages;
    };
    const Case cases[] = {
        {"net info", NetInfoArticle, 6}, {"player tips", PlayerTipsArticle, 3}, {"pd tip", PdTipArticle, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // Plain keys: one wait per page, nothing left over.
        EXPECT_EQ(Run(c.article, std::vector<PageWatchingBackend::Step>(c.pages, {'x'})),
                  std::vector<uint8_t>{});
        const std::vector<std::vector<uint8_t>> pages = backend->screens;
        ASSERT_EQ(pages.size(), c.pages);
        for (std::size_t i = 1; i < pages.size(); ++i) EXPECT_NE(pages[i], pages[i - 1]) << "page " << i + 1;

        // F1 (scan code 59) on the last page ends the section with its second code still queued
        // for the menu loop.
        std::vector<PageWatchingBackend::Step> lastIsExtended(c.pages - 1, {'x'});
        lastIsExtended.push_back({59, true});
        EXPECT_EQ(Run(c.article, lastIsExtended), std::vector<uint8_t>{59});

        if (c.pages < 3) continue;
        // F1 on page 1: its two codes turn two pages, so the next wait shows page 3.
        std::vector<PageWatchingBackend::Step> firstIsExtended(c.pages - 1, {'x'});
        firstIsExtended.front() = {59, true};
        EXPECT_EQ(Run(c.article, firstIsExtended), std::vector<uint8_t>{});
        ASSERT_EQ(backend->screens.size(), c.pages - 1);
        EXPECT_EQ(backend->screens[1], pages[2]);
    }
}

TEST_F(TextArticlesTest, DrawingStateOnReturn) {
    struct Case {
        const char* section;
        void (*article)();
        int pages;
        std::function<void()> before;
        graphics::DrawingState state;
        int16_t textSizeCounter, textSizeCounter2;
    };
    const Case cases[] = {
        {"net info",
         NetInfoArticle,
         6,
         [] {},
         {.color = 8,
          .background = 0,
          .lineStyle = 0,
          .thickness = 1,
          .fillPattern = 1,
          .fillColor = 7,
          .font = 1,
          .size = 0,
          .userScale = {4, 7, 3, 5},
          .scale = {4, 7, 3, 5}},
         2,
         0},
        {"player tips",
         PlayerTipsArticle,
         3,
         [] {},
         {.color = 8,
          .background = 0,
          .lineStyle = 0,
          .thickness = 1,
          .fillPattern = 1,
          .fillColor = 7,
          .font = 0,
          .size = 1,
          .userScale = {4, 7, 3, 5},
          .scale = {3, 5, 3, 5}},
         2,
         4},
        // The PD tip keeps the line style it finds.
        {"pd tip",
         PdTipArticle,
         1,
         [] { SetLineStyle(0, 0, 3); },
         {.color = 12,
          .background = 0,
          .lineStyle = 0,
          .thickness = 3,
          .fillPattern = 1,
          .fillColor = 5,
          .font = 3,
          .size = 0,
          .userScale = {4, 8, 2, 3},
          .scale = {4, 8, 2, 3}},
         4,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        MainMenuScreen();
        TextSizeCounter2 = 0;
        c.before();
        Run(c.article, std::vector<PageWatchingBackend::Step>(static_cast<std::size_t>(c.pages), {'x'}));
        EXPECT_EQ(graphics::State(), c.state);
        EXPECT_EQ(TextSizeCounter, c.textSizeCounter);
        EXPECT_EQ(TextSizeCounter2, c.textSizeCounter2);
    }
}

TEST_F(TextArticlesTest, PdLettersDoNotDependOnTheTextSizeFoundOnEntry) {
    std::vector<uint8_t> first;
    for (int16_t counter : {2, 1, 10, 0}) {
        SCOPED_TRACE("TextSizeCounter " + std::to_string(counter));
        TextSizeCounter = counter;
        Run(PdTipArticle, {{'x'}});
        if (first.empty()) first = backend->screens.at(0);
        EXPECT_EQ(backend->screens.at(0), first);
    }
}

}  // namespace
