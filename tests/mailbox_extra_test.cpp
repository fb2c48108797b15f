// The mailbox contacts, the extra menu and its sub-pages, and the video tips: where the keys
// lead, colours where the pictures put them (from replayed runs), and the drawing state each
// section leaves.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "articles/articles.h"
#include "articles/extra_menu.h"
#include "articles/video_tips.h"
#include "content/extra_texts.h"
#include "content/mailbox_texts.h"
#include "content/text_tables.h"
#include "content/video_texts.h"
#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "graphics/text_size.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"
#include "tests/support/replay.h"
#include "tests/support/text_fit.h"

namespace {

using zebtest::Image;
using zebtest::Replay;

struct Point {
    const char* what;
    int x, y;
    int colour;  // as shown
};

void ExpectColours(const Image& image, const std::vector<Point>& points) {
    for (const Point& p : points)
        EXPECT_EQ(image.At(p.x, p.y), zebtest::EgaRgb(p.colour))
            << p.what << " at (" << p.x << ", " << p.y << ") should show colour " << p.colour;
}

bool SamePicture(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// In-process runs on a fresh graphics start with scripted keys.
class MailboxExtraTest : public ::testing::Test {
protected:
    void Start(std::string_view keys) {
        platform::ResetProgramWide();
        zebtest::InstallFakeBackend(keys);
        GraphicsStart();
        ASSERT_TRUE(graphics::IsOpen());
        TextSizeCounter = 2;  // as the main menu leaves it
    }
    void TearDown() override { platform::ResetProgramWide(); }
};

// Contacts: "nk", five page keys, then the main menu's "q".
const Replay& ContactsRun() {
    static const Replay replay = zebtest::RunReplay("nkxxxxxq{Enter}");
    return replay;
}

TEST(MailboxContacts, FiveKeysOfAnyKindLeadBackToTheMainMenu) {
    // The scan code of "{F1}" is its second read, a key that opens nothing at the main menu.
    for (const std::string keys : {"xxxxx", "QQQQQ", "qqqqq", "{Esc}{Enter} K{F1}"}) {
        SCOPED_TRACE(keys);
        const Replay replay = zebtest::RunReplay("nk" + keys + "q{Enter}");
        ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
        // Key read 2 is the main menu's "k"; reads 3-7 close the pages; read 8 is the menu again.
        const int menuAgain = 8;
        EXPECT_TRUE(
            SamePicture(replay.Png(replay.FrameAtKeyRead(menuAgain)), replay.Png(replay.FrameAtKeyRead(2))));
        EXPECT_FALSE(SamePicture(replay.Png(replay.FrameAtKeyRead(menuAgain - 1)),
                                 replay.Png(replay.FrameAtKeyRead(2))));
    }
}

TEST(MailboxContacts, ContactPageColours) {
    const Replay& replay = ContactsRun();
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    ExpectColours(replay.Png(replay.FrameAtKeyRead(3)),
                  {
                      // The bands are four thin lines each.
                      {"above the upper band", 100, 150, 0},
                      {"upper band, first line", 100, 151, 10},
                      {"upper band, last line", 100, 154, 10},
                      {"below the upper band", 100, 155, 0},
                      {"above the lower band", 100, 400, 0},
                      {"lower band", 100, 401, 10},
                      {"lower band, last line", 600, 404, 10},
                      {"below the lower band", 100, 405, 0},
                      {"modem top face", 350, 270, 7},
                      {"modem front panel", 265, 325, 8},
                      {"modem front face", 322, 320, 7},
                      {"red lamp", 305, 333, 12},
                      {"switch, upper half", 340, 322, 0},
                      {"perspective box, top face", 125, 178, 1},
                      {"perspective box, right face", 225, 210, 1},
                      {"prompt box", 480, 460, 7},
                      {"prompt box, inner edge", 447, 460, 8},
                      // The wires are drawn after the dots at their ends; this one stays clear.
                      {"dot at the modem's wire end", 447, 217, 12},
                  });
}

TEST(MailboxContacts, FirstGridRowHasItsDarkEdgesBottomAndRightTheOthersTopAndLeft) {
    const Replay& replay = ContactsRun();
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE("list page " + std::to_string(page));
        const Image image = replay.Png(replay.FrameAtKeyRead(3 + page));
        for (int x0 : {30, 320}) {
            const int x1 = x0 == 30 ? 305 : 610;
            ExpectColours(image, {{"row 0, top", x0 + 150, 120, 15},
                                  {"row 0, left", x0, 150, 15},
                                  {"row 0, bottom", x0 + 150, 160, 8},
                                  {"row 0, right", x1, 150, 8}});
            for (int r = 1; r <= 5; ++r)
                ExpectColours(image, {{"top", x0 + 150, 120 + 60 * r, 8},
                                      {"left", x0, 150 + 60 * r, 8},
                                      {"bottom", x0 + 150, 160 + 60 * r, 15},
                                      {"right", x1, 150 + 60 * r, 15}});
        }
    }
}

TEST(MailboxContacts, NoEntriesLabelOnlyInTheRightColumnsFirstRowOfPages3And4) {
    for (int page = 1; page <= 4; ++page) {
        const content::MailboxListColumns& columns = content::kMailboxListPages[page - 1];
        for (const auto& [column, lines] :
             {std::pair{"left", columns.left}, std::pair{"right", columns.right}})
            for (std::size_t i = 0; i < lines.size(); i += 2) {
                const bool wanted = page >= 3 && std::string_view(column) == "right" && i == 0;
                EXPECT_EQ(lines[i].text == content::kNoEntries.name, wanted)
                    << "page " << page << ", " << column << " column, row " << i / 2;
            }
    }
}

// The closing lines in the 8x8 font, light red over a shadow one pixel right and up: blue for
// the first, dark grey for the second.
TEST_F(MailboxExtraTest, PageFourClosingLinesComeOutInThe8x8FontWithTheirShadows) {
    Start("");
    SetBkColor(0);
    ClearDevice();
    SetTextStyle(0, 0, 1);
    SetColor(1);
    OutTextXY(357, 427, "- THATs ALL, FOLKs !!! -");
    SetColor(12);
    OutTextXY(356, 428, "- THATs ALL, FOLKs !!! -");
    SetColor(8);
    OutTextXY(357, 440, "    Stand: 29.01.94");
    SetColor(12);
    OutTextXY(356, 441, "    Stand: 29.01.94");
    std::vector<uint8_t> expected;
    for (int y = 424; y < 452; ++y)
        for (int x = 340; x < 605; ++x) expected.push_back(graphics::PixelAt(x, y));

    const Image page4 = ContactsRun().Png(ContactsRun().FrameAtKeyRead(7));
    int differing = 0;
    std::size_t i = 0;
    for (int y = 424; y < 452; ++y)
        for (int x = 340; x < 605; ++x, ++i) {
            const int shown = expected[i] == 0 ? 7 : expected[i];  // the box is light grey
            if (page4.At(x, y) != zebtest::EgaRgb(shown)) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(MailboxExtraTest, MailboxContactsLeaveTheirDrawingState) {
    Start("xxxxx");
    MailboxContactsArticle();
    graphics::DrawingState expected;
    expected.color = 1;
    expected.background = 0;
    expected.thickness = 1;
    expected.fillPattern = 1;
    expected.fillColor = 7;
    expected.font = 2;
    expected.size = 0;
    expected.userScale = {9, 7, 5, 4};
    expected.scale = {9, 7, 5, 4};
    EXPECT_EQ(graphics::State(), expected);
    EXPECT_EQ(TextSizeCounter, 2);
    EXPECT_EQ(TextSizeCounter2, 4);
}

// Extra menu: "ne", then the keys of a case; which screen stands at the last key read.
enum class Shown { kMainMenu, kExtraMenu };

TEST(ExtraMenu, EveryKeyLeadsWhereItsRowSays) {
    struct Case {
        std::string keys;  // after "ne"
        Shown shown;       // at the read after the last of them
    };
    const Case cases[] = {
        {"q", Shown::kMainMenu},
        {"Q", Shown::kMainMenu},
        {"axx", Shown::kExtraMenu},
        {"AxQ", Shown::kMainMenu},
        {"axq", Shown::kExtraMenu},
        {"aQq", Shown::kExtraMenu},  // "Q" on the first news page only turns the page
        {"mQ", Shown::kMainMenu},
        {"Mq", Shown::kExtraMenu},
        {"wQ", Shown::kExtraMenu},  // every key after the advertisement shows the extra menu
        {"Wq", Shown::kExtraMenu},
        {"vxxxxQ", Shown::kMainMenu},
        {"VQQQQq", Shown::kExtraMenu},
        {"x", Shown::kExtraMenu},
        {"{Enter}", Shown::kExtraMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string leave = c.shown == Shown::kMainMenu ? "q{Enter}" : "qq{Enter}";
        const Replay replay = zebtest::RunReplay("ne" + c.keys + leave);
        ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
        const Image mainMenu = replay.Png(replay.FrameAtKeyRead(2));
        const Image extraMenu = replay.Png(replay.FrameAtKeyRead(3));
        // Reads 1 and 2 are "n" and "e"; the case's keys follow, one read each.
        const int keysOfTheCase = static_cast<int>(c.keys.size()) - (c.keys == "{Enter}" ? 6 : 0);
        const Image shown = replay.Png(replay.FrameAtKeyRead(2 + keysOfTheCase + 1));
        EXPECT_TRUE(SamePicture(shown, c.shown == Shown::kMainMenu ? mainMenu : extraMenu));
    }
}

TEST(ExtraMenu, AKeyThatIsNoChoiceDrawsNothing) {
    const Replay replay = zebtest::RunReplay("nex{Enter}{F1}qq{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    // Key reads 3 to 7 all stand at the extra menu, with no screen clear between them.
    for (const zebtest::FrameEvent& frame : replay.Frames()) {
        if (frame.number > replay.FrameAtKeyRead(3) && frame.number < replay.FrameAtKeyRead(7)) {
            EXPECT_EQ(frame.occasion, "key") << "frame " << frame.number;
        }
    }
    EXPECT_EQ(replay.FrameAtKeyRead(7) - replay.FrameAtKeyRead(3), 4);
}

TEST(ExtraMenu, WarningSignIsFilledDarkGreyAndTheYellowStaysYellow) {
    const Replay replay = zebtest::RunReplay("neqq{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    ExpectColours(replay.Png(replay.FrameAtKeyRead(3)),
                  {
                      {"centre disc", 320, 293, 8},
                      {"band between the triangles", 320, 105, 8},
                      {"band, lower left", 130, 405, 8},
                      {"band, lower right", 510, 405, 8},
                      {"blade 1", 360, 270, 8},
                      {"blade 2", 270, 270, 8},
                      {"blade 3", 320, 330, 8},
                      {"outside the outer triangle", 50, 300, 14},
                      {"outside, right", 600, 300, 14},
                      {"inside the inner triangle, above the blades", 320, 180, 14},
                      {"inner triangle, lower left corner", 175, 370, 14},
                      {"between blades 1 and 2", 320, 243, 14},
                      {"between blades 2 and 3", 277, 318, 14},
                      {"between blades 3 and 1", 363, 318, 14},
                      {"between disc and blades", 320, 279, 14},
                      {"choice box", 195, 215, 11},
                      {"choice box back edge", 60, 124, 1},
                      {"quit box", 510, 150, 5},
                      {"quit box shadow", 433, 150, 8},
                  });
}

TEST(ExtraMenu, RedrawnAfterTheVideoTipsLooksAsOnEntry) {
    const Replay replay = zebtest::RunReplay("nevxxxxxqq{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    EXPECT_TRUE(SamePicture(replay.Png(replay.FrameAtKeyRead(9)), replay.Png(replay.FrameAtKeyRead(3))));
}

TEST_F(MailboxExtraTest, ExtraMenuLeavesTheDrawingStateOfItsWayOut) {
    struct Case {
        std::string_view keys;
        graphics::DrawingState state;
        int16_t textSizeCounter;
    };
    auto state = [](uint8_t bk, uint8_t colour, uint8_t thickness, uint8_t fill, uint8_t font,
                    graphics::UserScale scale) {
        graphics::DrawingState s;
        s.background = bk;
        s.color = colour;
        s.thickness = thickness;
        s.fillPattern = 1;
        s.fillColor = fill;
        s.font = font;
        s.size = 0;
        s.userScale = scale;
        s.scale = scale;
        return s;
    };
    const Case cases[] = {
        {"q", state(14, 1, 1, 5, 1, {2, 5, 2, 3}), 2},
        {"axQ", state(1, 12, 3, 7, 1, {5, 9, 1, 2}), 2},
        {"mQ", state(11, 5, 3, 7, 2, {25, 17, 7, 4}), 2},
        {"vxxxxxq", state(14, 1, 1, 5, 1, {2, 5, 2, 3}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Start(c.keys);
        ExtraMenuArticle();
        EXPECT_EQ(graphics::State(), c.state);
        EXPECT_EQ(TextSizeCounter, c.textSizeCounter);
    }
    // Through the last video page: the 8x8 font at size 0 in the colour of the last column.
    Start("vxxxxQ");
    ExtraMenuArticle();
    graphics::DrawingState video = state(9, 8, 3, 11, 0, {8, 8, 4, 3});
    EXPECT_EQ(graphics::State(), video);
    EXPECT_EQ(CycleColour, 8);
}

// The PD table's three columns are one text a line, lined up with blanks: each column's text
// stands between the rules at x = 157 and 535 that bound it.
TEST_F(MailboxExtraTest, PdEntriesStandInTheirColumns) {
    Start("");
    const content::TextStyle& style = content::table_styles::kPdEntry;
    for (const content::TextLine& line : content::kPdEntries) {
        const std::string_view text = line.text;
        SCOPED_TRACE(std::string(text));
        // The columns: runs of text parted by two blanks or more.
        std::vector<std::pair<int, int>> columns;  // first and last pixel column
        std::size_t start = text.find_first_not_of(' ');
        while (start != std::string_view::npos) {
            std::size_t end = text.find("  ", start);
            if (end == std::string_view::npos) end = text.find_last_not_of(' ') + 1;
            columns.push_back({line.x + zebtest::WidthIn(style, text.substr(0, start)),
                               line.x + zebtest::WidthIn(style, text.substr(0, end))});
            start = text.find_first_not_of(' ', end);
        }
        const bool continued = text.front() == ' ';  // a second line holds a description only
        ASSERT_EQ(columns.size(), continued ? 1u : 3u);
        const std::pair<int, int> bounds[] = {{30, 157}, {157, 535}, {535, 603}};
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto [left, right] = bounds[continued ? 1 : i];
            EXPECT_GT(columns[i].first, left) << "column " << i + 1;
            EXPECT_LT(columns[i].second, right) << "column " << i + 1;
        }
    }
}

// Video tips.
TEST(VideoTips, FieldsAreCutOrFilledToSeventyOneCharacters) {
    const platform::Cp437Text texts[] = {
        "kurz",
        "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
        "Größe",
    };
    FillVideoLines(texts);
    auto field = [](int n) { return std::string(VideoLines[n].begin(), VideoLines[n].end()); };
    EXPECT_EQ(field(0), "kurz" + std::string(67, ' '));
    EXPECT_EQ(field(1),
              std::string("12345678901234567890123456789012345678901234567890123456789012345678901"));
    EXPECT_EQ(field(2),
              "Gr\x94\xe1"
              "e" +
                  std::string(66, ' '));         // one code per umlaut
    EXPECT_EQ(field(18), std::string(71, ' '));  // no text: blank
}

// Page 2 as typed: every character column j of a field stands in colour j mod 9, where colour
// number 0 shows the light-blue background, on the light-cyan box.
TEST(VideoTips, EveryColumnStandsInItsColourOfTheCycle) {
    const Replay replay = zebtest::RunReplay("nevxxxxxqq{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    const Image page2 = replay.Png(replay.FrameAtKeyRead(5));
    FillVideoLines(content::kVideoPages[1]);
    std::vector<std::pair<int, int>> fields = {{2, 170}};  // field, y (8x8 font)
    for (int k = 0; k <= 8; ++k) fields.push_back({3 + k, 180 + 12 * k});
    for (int k = 0; k <= 7; ++k) fields.push_back({12 + k, 336 + 12 * k});
    std::set<int> coloursSeen;
    for (const auto& [field, y] : fields)
        for (int j = 1; j <= 71; ++j) {
            if (VideoLines[field - 1][j - 1] == ' ') continue;
            const int colour = j % 9 == 0 ? 9 : j % 9;
            bool drawn = false;
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx) {
                    const uint32_t pixel = page2.At(30 + 8 * j + dx, y + dy);
                    drawn |= pixel == zebtest::EgaRgb(colour);
                    // The Gothic heading reaches down into the row of field 2.
                    if (field == 2) continue;
                    ASSERT_TRUE(pixel == zebtest::EgaRgb(colour) || pixel == zebtest::EgaRgb(11))
                        << "field " << field << ", column " << j << " at (" << 30 + 8 * j + dx << ", "
                        << y + dy << ")";
                }
            EXPECT_TRUE(drawn) << "field " << field << ", column " << j;
            coloursSeen.insert(j);
        }
    // Columns 9 to 63 and the last column all carry text on this page.
    for (int j : {9, 18, 27, 36, 45, 54, 63, 71}) EXPECT_TRUE(coloursSeen.count(j)) << "column " << j;
    // The rules between the reviews end in the last column's dark grey.
    for (int x : {30, 300, 603}) ExpectColours(page2, {{"upper rule", x, 292, 8}, {"lower rule", x, 297, 8}});
}

TEST_F(MailboxExtraTest, TheIndexOfPageOneIsDrawnOverTheSignature) {
    // Where the index's letters are, drawn alone.
    Start("");
    SetBkColor(0);
    ClearDevice();
    SetTextStyle(2, 0, 0);
    SetUserCharSize(8, 8, 4, 3);
    SetColor(15);
    for (const content::TextLine& line : content::kVideoIndex) OutTextXY(line.x, line.y, line.text);
    std::vector<std::pair<int, int>> letters;
    for (int y = 340; y < 440; ++y)
        for (int x = 20; x < 610; ++x)
            if (graphics::PixelAt(x, y) == 15) letters.push_back({x, y});
    ASSERT_FALSE(letters.empty());

    const Replay replay = zebtest::RunReplay("nevxxxxxqq{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    const Image page1 = replay.Png(replay.FrameAtKeyRead(4));
    int notLightBlue = 0;
    for (const auto& [x, y] : letters) notLightBlue += page1.At(x, y) != zebtest::EgaRgb(9);
    EXPECT_EQ(notLightBlue, 0);
    // The Gothic signature stands in that band too, in other colours.
    int signature = 0;
    for (int y = 370; y < 420; ++y)
        for (int x = 340; x < 610; ++x)
            signature += page1.At(x, y) != zebtest::EgaRgb(9) && page1.At(x, y) != zebtest::EgaRgb(11);
    EXPECT_GT(signature, 0);
}

}  // namespace
