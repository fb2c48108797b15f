// Every content line, measured in the font and scale of its slot, stays inside its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/console_texts.h"
#include "content/line.h"
#include "content/menu_texts.h"
#include "content/text_tables.h"
#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"
#include "tests/support/text_fit.h"

namespace {

using content::TextLine;
using content::TextStyle;
using content::TextTable;

constexpr TextStyle kCredits{1, 0, {5, 6, 2, 2}};
constexpr TextStyle kMailbox{1, 0, {5, 8, 2, 2}};
constexpr TextStyle kMonitorWords{2, 0, {4, 7, 1, 4}};
constexpr TextStyle kThanks{2, 0, {5, 6, 2, 2}};
constexpr TextStyle kGreetings{2, 0, {16, 13, 3, 3}};
constexpr TextStyle kAuthor{4, 0, {5, 10, 2, 3}};

// The edition's lines on the title and main menu screens, where those screens draw them.
constexpr TextLine kCreditLines[] = {{80, 118, 8, content::kCreditHandleLine}};
constexpr TextLine kMailboxLines[] = {{25, 158, 8, content::kMailboxLine}};
constexpr TextLine kLeftMonitorWords[] = {{542, 39, 14, content::kMockWord1},
                                          {542, 44, 14, content::kMockWord2}};
constexpr TextLine kRightMonitorWords[] = {{563, 39, 10, content::kMockWord3},
                                           {563, 44, 12, content::kMockWord4}};
constexpr TextLine kThanksLines[] = {{27, 82, 6, content::kThanksLine}};
constexpr TextLine kGreetingsLines[] = {{27, 448, 12, content::kGreetingsLine}};
constexpr TextLine kAuthorLines[] = {{25, 310, 11, content::kAuthorLine}};

constexpr TextTable kFramingScreenLines[] = {
    // The credits band ends at x = 632 (the shadow lies right of the text).
    {"title: second credit line", kCredits, 632, kCreditLines},
    {"title: mailbox line", kMailbox, 632, kMailboxLines},
    // On the drawn monitor the left words end before the right ones at 563, those before the
    // screen frame at 585.
    {"menu: monitor words, left", kMonitorWords, 563, kLeftMonitorWords},
    {"menu: monitor words, right", kMonitorWords, 585, kRightMonitorWords},
    // The thanks line sits left of the title box, whose thick edge begins at x = 144.
    {"menu: thanks line", kThanks, 144, kThanksLines},
    {"menu: greetings line", kGreetings, 640, kGreetingsLines},
    // The author line runs above the panel and left of the logo box at x = 447.
    {"menu: author line", kAuthor, 447, kAuthorLines},
};

class ContentFit : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetProgramWide();
        zebtest::InstallFakeBackend();
        GraphicsStart();
        ASSERT_TRUE(graphics::IsOpen());
    }
    void TearDown() override { platform::ResetProgramWide(); }
};

TEST_F(ContentFit, EveryLineOfEveryTableStaysInsideItsBox) {
    for (const std::span<const TextTable> tables :
         {content::kTextTables, std::span<const TextTable>(kFramingScreenLines)})
        for (const TextTable& table : tables)
            for (const std::string& problem : zebtest::Overruns(table)) ADD_FAILURE() << problem;
}

TEST_F(ContentFit, AnOverrunNamesItsTableRowAndPixels) {
    // At 8 px a character, "ABCDEFGHIJ" from x = 100 ends at 180.
    constexpr TextLine lines[] = {
        {100, 10, 15, "ABCDE"}, {100, 20, 15, "ABCDEFGHIJ"}, {100, 30, 15, "ABCDEFGHI"}};
    EXPECT_EQ(zebtest::Overruns({"fixture", {0, 1, {}}, 170, lines}),
              (std::vector<std::string>{"fixture, row 2 (\"ABCDEFGHIJ\"): 10 px too wide for x < 170",
                                        "fixture, row 3 (\"ABCDEFGHI\"): 2 px too wide for x < 170"}));
    // The screen's edge holds where the box would allow more.
    constexpr TextLine nearTheEdge[] = {{592, 10, 15, "ABCDEF"}, {592, 20, 15, "ABCDEFG"}};
    EXPECT_EQ(zebtest::Overruns({"wide", {0, 1, {}}, 900, nearTheEdge}),
              std::vector<std::string>{"wide, row 2 (\"ABCDEFG\"): 8 px too wide for x < 640"});
    // A line's own style is the one measured.
    static constexpr TextStyle big{0, 2, {}};
    static constexpr TextLine mixed[] = {{100, 10, 15, "ABCDE", &big}};
    EXPECT_EQ(zebtest::Overruns({"mixed", {0, 1, {}}, 170, mixed}),
              std::vector<std::string>{"mixed, row 1 (\"ABCDE\"): 10 px too wide for x < 170"});
}

TEST_F(ContentFit, ThePersonalGreetingFillsTheRoomLeftInTheGreetingsLine) {
    // The greeting is drawn at x = 393 over the blanks between the line's parentheses: its first
    // letter starts right of the "(", and it ends before the ")".
    const std::string_view line = content::kGreetingsLine;
    const int roomStart = 27 + zebtest::WidthIn(kGreetings, line.substr(0, line.find('(') + 1));
    const int roomEnd = 27 + zebtest::WidthIn(kGreetings, line.substr(0, line.rfind(')')));
    const std::string_view greeting = content::kPersonalGreeting;
    const int firstLetter =
        393 + zebtest::WidthIn(kGreetings, greeting.substr(0, greeting.find_first_not_of(' ')));
    EXPECT_GE(firstLetter, roomStart);
    EXPECT_LE(393 + zebtest::WidthIn(kGreetings, greeting), roomEnd);
}

// Where the columns of a line start, as pen offsets from the line's x: a column follows a run
// of two blanks or more, a dot leader (three dots or more) and a blank, or a dash between
// blanks, which stands as a column of its own. A colon after a leader ends the label, and the
// column follows the colon.
std::vector<int> ColumnStarts(const TextStyle& style, std::string_view text) {
    std::vector<int> starts;
    std::size_t at = text.find_first_not_of(' ');
    while (at != std::string_view::npos) {
        starts.push_back(zebtest::WidthIn(style, text.substr(0, at)));
        std::size_t end = at + 1;
        if (!text.substr(at).starts_with("- ")) {
            std::size_t leader = text.find("... ", at);
            if (leader != std::string_view::npos) {
                leader = text.find_first_not_of(' ', leader + 3);
                if (leader != std::string_view::npos && text[leader] == ':') ++leader;
            }
            end = std::min({text.find("  ", at), text.find(" - ", at), leader});
        }
        if (end == std::string_view::npos) break;
        at = text.find_first_not_of(' ', end);
    }
    return starts;
}

// The proportional fonts' tables laid out with blanks and dots: in each of them one column
// starts within two pixels on every line that has it. `column` counts the columns of a line
// that starts with its first one; an indented line (starting with blanks) gives its first
// column when `indentedJoins`, else it is left out, and so are lines with fewer columns.
// The net directory has blanks alone, no dots, and a blank of Triplex at 4/7 is 9 pixels
// wide: its lines move in steps of 9, so each page's columns hold within a blank less a pixel.
TEST_F(ContentFit, ColumnsOfBlanksAndDotsLineUpAsCloseAsTheirWidthsAllow) {
    struct Lines {
        const TextStyle* style;
        std::span<const TextLine> lines;
    };
    struct Case {
        std::string name;
        std::vector<Lines> lines;
        std::size_t column;
        bool indentedJoins;
        std::size_t cells;  // how many lines take part
        int spread = 2;     // the most pixels between the column's first and last start
    };
    using namespace content::table_styles;
    std::vector<Lines> left, right;
    for (const content::MailboxListColumns& page : content::kMailboxListPages) {
        left.push_back({&kListBody, page.left});
        right.push_back({&kListBody, page.right});
    }
    std::vector<Case> cases = {
        {"PD table: descriptions", {{&kPdEntry, content::kPdEntries}}, 1, true, 12},
        {"PD table: verdicts", {{&kPdEntry, content::kPdEntries}}, 2, false, 7},
        {"video index: titles", {{&kVideoIndex, content::kVideoIndex}}, 3, false, 5},
        {"contact box: \"BBS\"", {{&kContactSmall, content::kContactBoxes}}, 1, false, 2},
        {"mailbox lists: left software", left, 1, false, 19},
        {"mailbox lists: right software", right, 1, false, 7},
        // The PD tip's four field values, two rows at 5/8 and two at 4/8 across.
        {"PD tip: field values",
         {{&content::kPdSheetStyle, std::span(content::kPdSheetLines).last<2>()},
          {&content::kPdFieldStyle, content::kPdFieldLines}},
         1,
         false,
         4},
    };
    // Each directory page on its own: its entries' dashes, and the descriptions after them
    // with the lines that continue them. Page 6 ends in two lines of a request.
    const int blank = zebtest::WidthIn(content::kNetInfoStyle, " ");
    for (int page = 3; page <= 6; ++page) {
        const std::span<const TextLine> entries =
            content::kNetInfoPages[page - 1].lines.subspan(2, page == 6 ? 13 : 15);
        const std::size_t continued = page == 6 ? 4 : 9;
        const std::string where = "net directory " + std::to_string(page) + "/6: ";
        cases.push_back({where + "dashes", {{&content::kNetInfoStyle, entries}}, 1, false, 6, blank - 1});
        cases.push_back({where + "descriptions", {{&content::kNetInfoStyle, entries}}, 2, true, 6 + continued, blank - 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, std::string>> cells;
        for (const Lines& group : c.lines)
            for (const TextLine& line : group.lines) {
                const std::string_view text = line.text;
                const std::vector<int> starts = ColumnStarts(*group.style, text);
                const bool indented = !text.empty() && text.front() == ' ';
                if (indented && c.indentedJoins && !starts.empty())
                    cells.push_back({line.x + starts[0], std::string(text)});
                else if (!indented && starts.size() > c.column)
                    cells.push_back({line.x + starts[c.column], std::string(text)});
            }
        ASSERT_EQ(cells.size(), c.cells);
        const auto [low, high] = std::minmax_element(cells.begin(), cells.end());
        EXPECT_LE(high->first - low->first, c.spread)
            << "from x = " << low->first << " (\"" << low->second << "\") to x = " << high->first << " (\""
            << high->second << "\")";
    }
}

// Rows filled up like a typed form end in blanks: every row of the data sheets, the PD tip's
// field rows, and a review card's description and publisher rows.
TEST(ContentRows, FormRowsEndInBlanks) {
    std::vector<std::pair<std::string, const TextLine*>> rows;
    for (int page = 2; page <= 21; ++page)
        for (const TextLine& line : content::kTopTipsBodies[page - 1])
            rows.push_back({"top tips page " + std::to_string(page), &line});
    for (const TextLine& line : std::span(content::kPdSheetLines).last<2>()) rows.push_back({"pd tip", &line});
    for (const TextLine& line : content::kPdFieldLines) rows.push_back({"pd tip", &line});
    for (std::span<const content::ReviewPage> pages :
         {std::span<const content::ReviewPage>(content::kAdventurePages),
          std::span<const content::ReviewPage>(content::kActionPages),
          std::span<const content::ReviewPage>(content::kJumpRunPages)})
        for (const content::ReviewPage& page : pages)
            for (std::size_t row : {9u, 10u, 13u})
                rows.push_back({"review" + std::string(page.label), &page.card[row]});
    ASSERT_EQ(rows.size(), 20u * 15 + 4 + 16u * 3);
    for (const auto& [where, line] : rows) {
        const std::string_view text = line->text;
        EXPECT_TRUE(text.ends_with(' ')) << where << ": \"" << text << "\"";
    }
}

// Archive and file names are DOS names: at most eight characters, a dot and three.
TEST(ContentRows, EveryFileNameIsEightDotThree) {
    const std::regex file(R"(([A-Z0-9?_!'~$&#%@(){}^-]+)\.([A-Z0-9]+)\b)");
    std::size_t names = 0;
    for (const TextTable& table : content::kTextTables)
        for (const TextLine& line : table.lines) {
            const std::string text(std::string_view(line.text));
            for (std::sregex_iterator m(text.begin(), text.end(), file), end; m != end; ++m) {
                const std::string extension = (*m)[2];
                if (extension != "ZIP" && extension != "ARJ" && extension != "LZH" && extension != "EXE") continue;
                ++names;
                EXPECT_LE((*m)[1].length(), 8u) << table.name << ": " << m->str();
            }
        }
    EXPECT_GE(names, 10u) << "the PD table alone names seven archives";
}

// Slots of the cast fill in as the line reads.
TEST(ContentLines, SlotsExpandToTheCastAndItsParts) {
    struct Case {
        platform::Cp437Text line;
        std::string_view expected;
    };
    const Case cases[] = {
        {content::Line<"{editor}">, content::CastText("editor")},
        {content::Line<"[{greeted2}]">, "[Jens Hartwig]"},
        {content::Line<"{greeted2.first}|{greeted2.last}|{greeted2.initial}">, "Jens|Hartwig|J"},
        // A hyphen stays with the first part.
        {content::Line<"{editor.first}|{editor.last}">, "Tom-|Digger"},
        {content::Line<"-{editor.upper}-">, "-TOM-DIGGER-"},
        {content::Line<"Grüße ohne Slot">, "Grüße ohne Slot"},
        {content::Line<"">, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line.Utf8(), c.expected);
    // Lengths count characters as the screen shows them, one per umlaut.
    EXPECT_EQ((content::Line<"Grüße", 5>.Length()), 5u);
}

}  // namespace
