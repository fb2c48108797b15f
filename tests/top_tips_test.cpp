// Top tips: the 22 pages of the hard-disk comparison, their labels, the keys through them, and
// the figures of the overview and the twenty data sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "articles/articles.h"
#include "content/top_tips_texts.h"
#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "graphics/text_size.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"
#include "tests/support/replay.h"

namespace {

using zebtest::Image;
using zebtest::Replay;

// Exact comparison with no tolerance: a single pixel of another colour makes two pages count as
// different.
bool SamePixels(const Image& a, const Image& b) {
    return a.pixels == b.pixels;
}

// One blank for each page wait. The count must not be negative, since the cast would turn it into
// a huge length.
std::string Keys(int pages) {
    return std::string(static_cast<std::size_t>(pages), ' ');
}

// The leftmost and rightmost light green pixel of the heading line right of x = 300: the label.
struct Span {
    // Starts inverted so that the first hit sets both ends. If no pixel matches, right stays -1
    // and the tests' lower bound of 560 fails.
    int left = 640, right = -1;
};
// Scans rows 80 to 99 and columns 300 to 639. The heading's own words have to end left of x = 300,
// or they would be measured as part of the label.
Span LabelSpan(const Image& page) {
    Span span;
    for (int y = 80; y < 100; ++y)
        for (int x = 300; x < 640; ++x)
            if (page.At(x, y) == zebtest::EgaRgb(10)) {
                span.left = std::min(span.left, x);
                span.right = std::max(span.right, x);
            }
    return span;
}

// Key reads count from 1: read 1 takes "n", read 2 takes "t" at the main menu, reads 3 to 24 are
// the waits of pages 1 to 22, and read 25 takes "q" back at the menu. So page p is the frame at
// read 2 + p.
TEST(TopTipsArticle, TwentyTwoKeysBackToTheMainMenuAndTheLabelsInTheHeadingLine) {
    const Replay replay = zebtest::RunReplay("nt" + Keys(22) + "q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    const Image menu = replay.Png(replay.FrameAtKeyRead(2));
    std::vector<Image> pages;
    for (int page = 1; page <= 22; ++page) pages.push_back(replay.Png(replay.FrameAtKeyRead(2 + page)));
    for (int page = 1; page <= 22; ++page) EXPECT_FALSE(SamePixels(pages[page - 1], menu)) << "page " << page;
    EXPECT_TRUE(SamePixels(replay.Png(replay.FrameAtKeyRead(25)), menu)) << "the 23rd key is the main menu's";

    // Page 1's label stands two blanks (9 px each in Sans Serif at size 1) left of the others;
    // the labels that start with "0" begin at one place, and none reaches past the screen.
    const Span first = LabelSpan(pages[0]);
    // Page 2 is the reference for the other labels, as page 1 is set further left.
    const Span second = LabelSpan(pages[1]);
    EXPECT_NEAR(second.left - first.left, 18, 1);
    for (int page = 2; page <= 22; ++page) {
        const Span label = LabelSpan(pages[page - 1]);
        // Labels from page 10 on begin with another digit, whose leftmost pixel may lie elsewhere,
        // so only pages 2 to 9 are compared exactly.
        if (page <= 9) {
            EXPECT_EQ(label.left, second.left) << "page " << page;
        }
        EXPECT_GT(label.right, 560) << "page " << page;
        EXPECT_LT(label.right, 640) << "page " << page;
    }
    // The afterword's signature in light red at the foot of page 22.
    bool signature = false;
    // One light red pixel anywhere in this stretch of row 418 is enough. The row cuts through the
    // signature, which the layout test places at y = 410 in colour 12.
    for (int x = 200; x < 400; ++x) signature |= pages[21].At(x, 418) == zebtest::EgaRgb(12);
    EXPECT_TRUE(signature);
}

TEST(TopTipsArticle, AnExtendedKeyAtTheLastWaitLeavesItsScanCodeToTheMainMenu) {
    // Up arrow: 0 ends the article, 72 ("H") opens the notes at the main menu.
    const Replay notes = zebtest::RunReplay("nh  q{Enter}");
    // The arrow key answers the wait of page 22 and serves two reads: read 24 gets the 0, read 25
    // gets the 72 at the main menu, and read 26 waits on the notes' first page. In the other run
    // "h" is read 2, so the same page is up at read 3.
    const Replay replay = zebtest::RunReplay("nt" + Keys(21) + "{Up}  q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    EXPECT_TRUE(SamePixels(replay.Png(replay.FrameAtKeyRead(26)), notes.Png(notes.FrameAtKeyRead(3))))
        << "after the scan code the notes' first page is up";
}

// Sets line style, fill style, character scale and counter to unusual values first, so that
// anything the article changes or resets shows up in the comparison at the end.
TEST(TopTipsArticle, LeavesItsStateAndTheCounters) {
    platform::ResetProgramWide();
    zebtest::FakeBackend& backend = zebtest::InstallFakeBackend(Keys(22));
    GraphicsStart();
    ASSERT_TRUE(graphics::IsOpen());
    SetLineStyle(3, 0, 3);
    SetFillStyle(7, 5);
    SetUserCharSize(2, 3, 4, 5);
    TextSizeCounter = 2;
    // A copy taken before the article runs. Only the fields overwritten below may differ
    // afterwards; line and fill style have to come through as set above.
    graphics::DrawingState expected = graphics::State();

    TopTipsArticle();

    EXPECT_TRUE(backend.pendingKeys.empty()) << "22 key waits";
    expected.color = 12;
    expected.background = 0;
    expected.font = 3;
    expected.direction = 0;
    expected.size = 1;
    // Replaces the 2, 3, 4, 5 set above: the article leaves its own character scale behind.
    expected.scale = {3, 5, 3, 5};
    EXPECT_EQ(graphics::State(), expected);
    EXPECT_EQ(TextSizeCounter2, 1);
    EXPECT_EQ(TextSizeCounter, 2);
    // Clears the program-wide state again so that the next test doesn't inherit the open graphics
    // or the counters.
    platform::ResetProgramWide();
}

// ---- The figures ----

std::string Trimmed(std::string_view text) {
    // Only blanks are trimmed, at both ends; an empty or all-blank text gives "".
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return "";
    return std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

// "1.149" -> 1149
int Amount(std::string text) {
    // The dots are thousands separators. The text is taken by value, so the caller's string keeps
    // them.
    std::erase(text, '.');
    int value = 0;
    // The whole text must be digits. Otherwise a failure is recorded and the test goes on with
    // what was parsed, 0 if nothing was.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << "not an amount: " << text;
    return value;
}

// The order is that of the rows on a sheet and fixes the indices the tests use: values[1] is the
// price, [4] the capacity, [5] cylinders, [6] heads, [7] revolutions, [9] cache. Moving a label
// means changing those indices.
constexpr std::string_view kLabels[] = {
    "Hersteller................ :",   "Preis.................... :",       "Garantie................. :",
    "System................... :",    "Kapazität (formatiert)... :",       "Anzahl der Zylinder........ :",
    "Anzahl der S/Lese Köpfe..... :", "Umdrehungen pro Min. .......... :", "Mittl. Zugriffszeit (ms). :",
    "Cache in KBytes............ :",  "Zul. Temperaturbereich... :",
};

struct Sheet {
    std::string model;
    std::vector<std::string> values;  // in the order of kLabels
};

// Reads pages 2 to 21, the data sheets between overview and afterword. Row 0 gives the model and
// rows 1 to 11 the labelled values, so each body needs at least twelve rows.
std::vector<Sheet> Sheets() {
    std::vector<Sheet> sheets;
    for (int page = 2; page <= 21; ++page) {
        const auto rows = content::kTopTipsBodies[page - 1];
        Sheet sheet{Trimmed(rows[0].text), {}};
        for (std::size_t i = 0; i < std::size(kLabels); ++i) {
            const std::string_view row = rows[i + 1].text;
            // The second test runs only if the label matched, so its substr can't start past the
            // end of the row.
            EXPECT_TRUE(row.starts_with(kLabels[i]) && row.substr(kLabels[i].size()).starts_with(' '))
                << "page " << page << ": " << row;
            // The min keeps a row shorter than its label from throwing; it yields an empty value
            // instead.
            sheet.values.push_back(Trimmed(row.substr(std::min(row.size(), kLabels[i].size()))));
        }
        sheets.push_back(sheet);
    }
    return sheets;
}

TEST(TopTipsContent, TheOverviewListsTheSheetsInTheirOrderAndThePriceRangeMatchesThem) {
    const std::vector<Sheet> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 20u);
    // The entries of the list rows: "* " and a model, in rows of 15 leading blanks.
    const auto overview = content::kTopTipsBodies[0];
    ASSERT_EQ(overview.size(), 14u);
    EXPECT_EQ(overview[1].x, 127);
    EXPECT_TRUE(std::string_view(overview[1].text).starts_with("  * "));
    std::vector<std::string> entries;
    for (std::size_t row = 1; row <= 11; ++row) {
        const std::string_view text = overview[row].text;
        if (row > 1) {
            EXPECT_TRUE(text.starts_with(std::string(15, ' ') + "* ")) << text;
        }
        // Each entry runs from behind its "* " to the next one or to the end of the row. In "  * A
        // * B" the marks are at 2 and 8, so the first entry is the 4 characters from 4 on, trimmed
        // to "A"; the second is "B".
        for (std::size_t at = text.find("* "); at != std::string_view::npos;) {
            const std::size_t next = text.find("* ", at + 2);
            entries.push_back(
                Trimmed(text.substr(at + 2, next == std::string_view::npos ? next : next - at - 2)));
            at = next;
        }
    }
    ASSERT_EQ(entries.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(entries[i], sheets[i].model) << "entry " << i + 1;
    EXPECT_EQ(Trimmed(overview[12].text), "") << "the row at y = 330 is blank";

    std::vector<int> prices;
    for (const Sheet& sheet : sheets) {
        // The whole value has to match: "ca. 1.149 DM" gives the group "1.149" and the price 1149.
        static const std::regex price(R"(ca\. ([0-9.]+) DM)");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(sheet.values[1], match, price)) << sheet.values[1];
        prices.push_back(Amount(match[1]));
    }
    static const std::regex range(R"( Preisklasse: ca\. ([0-9.]+),- DM bis ([0-9.]+),- DM)");
    // A named string, because the match keeps iterators into it and regex_match refuses a
    // temporary here.
    const std::string rangeRow(std::string_view(overview[13].text));
    std::smatch match;
    ASSERT_TRUE(std::regex_match(rangeRow, match, range)) << rangeRow;
    EXPECT_EQ(Amount(match[1]), *std::ranges::min_element(prices)) << "the cheapest sheet";
    EXPECT_EQ(Amount(match[2]), *std::ranges::max_element(prices)) << "the dearest sheet";
}

TEST(TopTipsContent, EverySheetsFiguresArePlausibleFor1994) {
    const std::set<std::string> interfaces = {"SCSI", "SCSI-2", "Fast SCSI", "IDE"};
    const std::regex warranty(R"([2-5] Jahre)"), capacity(R"([0-9]+ MB)"), number(R"([0-9]+)");
    // Decimal commas, with an optional second figure: "9,5" and "9,5/10,5" both match.
    const std::regex access(R"([0-9]{1,2},[0-9](/[0-9]{1,2},[0-9])?)"),
        temperature(R"([0-9]+ - [0-9]+ Cel\.)");
    std::set<std::string> models;
    for (const Sheet& s : Sheets()) {
        SCOPED_TRACE(s.model);
        models.insert(s.model);
        EXPECT_FALSE(s.values[0].empty());
        EXPECT_TRUE(std::regex_match(s.values[2], warranty)) << s.values[2];
        EXPECT_TRUE(interfaces.contains(s.values[3])) << s.values[3];
        // An ASSERT, since the capacity is cut by length below and needs its " MB" ending.
        ASSERT_TRUE(std::regex_match(s.values[4], capacity)) << s.values[4];
        EXPECT_TRUE(s.values[5] == "k.A." || std::regex_match(s.values[5], number)) << s.values[5];
        ASSERT_TRUE(std::regex_match(s.values[6], number)) << s.values[6];
        EXPECT_TRUE(std::regex_match(s.values[8], access)) << s.values[8];
        EXPECT_TRUE(std::regex_match(s.values[10], temperature)) << s.values[10];
        // Drops the three characters of " MB": "540 MB" becomes 540.
        const int megabytes = Amount(s.values[4].substr(0, s.values[4].size() - 3));
        const int heads = Amount(s.values[6]);
        // Has no pattern check of its own; Amount reports a value that isn't a number and accepts
        // one with a dot, such as "5.400".
        const int rpm = Amount(s.values[7]);
        EXPECT_GE(megabytes, 100);
        EXPECT_LE(megabytes, 1300);
        EXPECT_GE(heads, 2);
        EXPECT_LE(heads, 16);
        EXPECT_GE(rpm, 3600);
        EXPECT_LE(rpm, 7200);
        EXPECT_TRUE(std::regex_match(s.values[9], number)) << s.values[9];
        // Capacity = cylinders x heads x sectors x 512 bytes with a sector count that a 1994
        // drive has on a track.
        if (s.values[5] != "k.A.") {
            // A megabyte counts as a million bytes. For example 500 MB on 2000 cylinders and 8
            // heads gives 5e8 / (2000 * 8 * 512), about 61 sectors.
            const double sectors = megabytes * 1e6 / (Amount(s.values[5]) * heads * 512.0);
            EXPECT_GE(sectors, 17);
            EXPECT_LE(sectors, 96);
        }
    }
    // The set drops duplicates, so a model that appears on two sheets lowers the count.
    EXPECT_EQ(models.size(), 20u) << "twenty different drives";
}

TEST(TopTipsContent, RowsHeadingLinesAndTheAfterwordAsLaidOut) {
    for (int page = 1; page <= 22; ++page) {
        const content::TextLine& heading = content::kTopTipsHeadings[page - 1];
        // Room for five characters such as "01/22" and the terminating zero.
        char label[6];
        std::snprintf(label, sizeof label, "%02d/22", page);
        // The two blanks fewer on page 1 are what moves its label 18 pixels left in the replay
        // test.
        EXPECT_EQ(heading.text.Utf8(),
                  "     20 Festplatten!" + std::string(page == 1 ? 36 : 38, ' ') + label);
    }
    // Data sheets: the model and every row padded to 51 characters, rows 20 pixels apart from
    // y = 110, the model yellow, the rest light grey; the source between two blank rows.
    for (int page = 2; page <= 21; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const auto rows = content::kTopTipsBodies[page - 1];
        ASSERT_EQ(rows.size(), 15u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].x, 10);
            EXPECT_EQ(rows[i].y, 110 + 20 * static_cast<int>(i));
            EXPECT_EQ(rows[i].colour, i == 0 ? 14 : 7);
            EXPECT_EQ(rows[i].text.Length(), 51u) << rows[i].text.Utf8();
        }
        EXPECT_EQ(Trimmed(rows[12].text), "");
        EXPECT_NE(Trimmed(rows[13].text).find("/94"), std::string::npos) << "the source names its 1994 issue";
        EXPECT_EQ(Trimmed(rows[14].text), "");
    }
    const auto afterword = content::kTopTipsBodies[21];
    struct Row {
        int y, colour;
        bool blank;
    };
    // The afterword's rows aren't evenly spaced, so each is listed with its y, colour and whether
    // it is blank.
    const Row rows[] = {{110, 14, false}, {130, 3, false}, {160, 7, false}, {180, 7, false}, {200, 7, false},
                        {220, 7, true},   {240, 7, false}, {260, 7, false}, {280, 7, false}, {300, 7, false},
                        {320, 7, true},   {370, 7, true},  {410, 12, false}};
    // Has to hold before the loop, which indexes both lists by the same i.
    ASSERT_EQ(afterword.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(afterword[i].y, rows[i].y);
        EXPECT_EQ(afterword[i].colour, rows[i].colour);
        EXPECT_EQ(Trimmed(afterword[i].text).empty(), rows[i].blank) << "row at y = " << rows[i].y;
    }
    // 9 characters and 42 blanks make 51, the same width as the rows of the data sheets.
    EXPECT_EQ(afterword[0].text.Utf8(), "NACHWORT:" + std::string(42, ' '));
    EXPECT_EQ(afterword[12].text.Utf8(),
              std::string(23, ' ') + "- " + std::string(content::CastText("editor")) + " -");
}

}  // namespace
