// The game review cards of the adventure, action & simulation and jump & run sections: the rows
// a review becomes, the fixed labels of each section's form, the edition's sixteen reviews, and
// the pages as a replayed run shows them (keys, fonts, colours, gaps, page labels, state left).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "articles/articles.h"
#include "content/action_reviews.h"
#include "content/adventure_reviews.h"
#include "content/jump_run_reviews.h"
#include "content/review_card_text.h"
#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "graphics/text_size.h"
#include "platform/program_end.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"
#include "tests/support/replay.h"

namespace {

using content::Box;
using content::CardText;
using content::MakeCardText;
using content::MemoryUnit;
using content::Review;
using content::ReviewPage;

// A review that is not in the edition; every row of its card is known.
constexpr Review kSample{
    .title = "Die Höhle von Ärgerstadt",
    .processor = {Box::no, Box::x, Box::X, Box::x},
    .graphics = {Box::no, Box::x, Box::X, Box::no},
    .sound = {Box::x, Box::X, Box::no, Box::no},
    .control = {Box::x, Box::X, Box::no},
    .memory = 640,
    .memoryUnit = MemoryUnit::KByte,
    .disk = 5,
    .protection = {Box::no, Box::x, Box::no},
    .language = {Box::X, Box::no, Box::no},
    .level = {Box::x, Box::X, Box::no},
    .description1 = "Ein Test.",
    .description2 = "Zweite Zeile.",
    .rating = 7,
    .price = 49,
    .publisher = "Probe-Soft",
};

// Starts from a fresh copy of kSample, so each case differs from a valid review only in what its
// lambda changes and the shared sample stays as it is.
Review With(std::function<void(Review&)> change) {
    Review review = kSample;
    change(review);
    return review;
}

// Building the runs of blanks from a count keeps the expected column widths readable, where a
// literal would have to be counted by eye.
std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

// Padded with blanks to `width` characters, counting an umlaut as one.
std::string PaddedTo(std::string text, std::size_t width, std::size_t umlauts = 0) {
    // size() counts UTF-8 bytes and an umlaut or ß takes two, so the caller passes how many of
    // them there are. "STRAßE DER ÄXTE:" has 18 bytes and 2 such letters, thus 16 characters, and
    // gets 14 blanks to reach 30. The subtraction is unsigned: a text longer than `width` would
    // wrap to a huge count, so callers must pass a width at least as large as the text.
    return text + Blanks(width - (text.size() - umlauts));
}

TEST(MakeCardText, EveryRowOfACardAsItIsDrawn) {
    // The sample has mixed marks in most of its groups, so a box printed with its neighbour's mark
    // shows up. The figures cover padding as well: disk 5 becomes "  5" and rating 7 becomes "07".
    const CardText card = MakeCardText(content::kAdventureCardLabels, kSample);
    // Each pair points into `card`, which therefore has to stay alive until the loop below has
    // compared the rows.
    const std::pair<const content::CardRow*, std::string> rows[] = {
        {&card.title, "DIE HÖHLE VON ÄRGERSTADT:     "},
        {&card.processor, "  ( ) PC-XT..... (x) 286er..... (X) 386er..... (x) 486er"},
        {&card.graphics, "  ( ) CGA........... (x) EGA......... (X) VGA........ ( ) Super VGA"},
        {&card.sound, "  (x) Adlib.......... (X) SBlaster. ( ) Roland.... ( ) Keine"},
        {&card.control, "  (x) Tastatur... (X) Maus....... ( ) Joystick"},
        {&card.memory, "  Benötigtes Ram.................. : 640 KByte"},
        {&card.disk, "  Festplattenplatz.................... :   5 MByte"},
        {&card.protection, "  Kopierschutz... ( ) Keinen.... (x) Erträglich ( ) Unerträglich"},
        {&card.language, "  (X) Deutsch..... ( ) Englisch  ( ) Englisch/  Deutsche Anleitung"},
        {&card.level, "  (x) Anfänger... (X) Fortgeschrittene.............. ( ) Profi"},
        {&card.description, PaddedTo("  Kurzbeschreibung: Ein Test.", 64)},
        {&card.descriptionContinued, PaddedTo(Blanks(22) + "Zweite Zeile.", 64)},
        {&card.rating, "  WERTUNG.. :  07% von 100%"},
        {&card.price, "  Preis............ : ca.  49 DM"},
        {&card.publisher, PaddedTo("  Hersteller: Probe-Soft", 40)},
    };
    for (const auto& [row, expected] : rows) EXPECT_EQ(row->View(), expected);
}

TEST(MakeCardText, TheSectionsFormsDifferInThreeLabels) {
    struct Case {
        // `labels` is a reference to one of the content constants, so a case holds no copy of the
        // form.
        const char* section;
        const content::CardLabels& labels;
        std::string graphics, protection, continued;
    };
    // Against the other two forms, the adventure form has one dot more after CGA, which shifts the
    // rest of that row by a column. In the protection row it has one dot more before the first box
    // and one fewer after "Keinen", so only that first box moves. Its second description line
    // starts after 22 blanks instead of 21.
    const Case cases[] = {
        {"adventure", content::kAdventureCardLabels,
         "  ( ) CGA........... (x) EGA......... (X) VGA........ ( ) Super VGA",
         "  Kopierschutz... ( ) Keinen.... (x) Erträglich ( ) Unerträglich", Blanks(22) + "Zweite Zeile."},
        {"action", content::kActionCardLabels,
         "  ( ) CGA.......... (x) EGA......... (X) VGA........ ( ) Super VGA",
         "  Kopierschutz.. ( ) Keinen..... (x) Erträglich ( ) Unerträglich", Blanks(21) + "Zweite Zeile."},
        {"jump & run", content::kJumpRunCardLabels,
         "  ( ) CGA.......... (x) EGA......... (X) VGA........ ( ) Super VGA",
         "  Kopierschutz.. ( ) Keinen..... (x) Erträglich ( ) Unerträglich", Blanks(21) + "Zweite Zeile."},
    };
    // The adventure card serves as the reference for the rows that all three forms share;
    // comparing it with itself in the first case is harmless.
    const CardText adventure = MakeCardText(content::kAdventureCardLabels, kSample);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const CardText card = MakeCardText(c.labels, kSample);
        EXPECT_EQ(card.graphics.View(), c.graphics);
        EXPECT_EQ(card.protection.View(), c.protection);
        EXPECT_EQ(card.descriptionContinued.View(), PaddedTo(c.continued, 64));
        // Everything else is the same form.
        for (auto row : {&CardText::title, &CardText::processor, &CardText::sound, &CardText::control,
                         &CardText::memory, &CardText::disk, &CardText::language, &CardText::level,
                         &CardText::description, &CardText::rating, &CardText::price, &CardText::publisher})
            EXPECT_EQ((card.*row).View(), (adventure.*row).View());
    }
}

TEST(MakeCardText, TitlesFiguresRatingsAndDescriptions) {
    // `row` is a pointer to member, so a case checks just the one row that its change affects and
    // the loop needs no switch over rows.
    struct Case {
        const char* name;
        Review review;
        content::CardRow CardText::*row;
        std::string expected;
    };
    // The title line is filled to 30 characters, but with no more than 24 blanks. "GO:" would need
    // 27, gets 24 and ends at 27 characters. "DIE HÖHLE VON ÄRGERSTADT (CD-ROM):" already has 34,
    // so its expected padding is zero.
    const Case cases[] = {
        // Capitals, umlauts too; ß has none. A medium note stands before the colon.
        {"title in capitals", With([](Review& r) { r.title = "straße der Äxte"; }), &CardText::title,
         PaddedTo("STRAßE DER ÄXTE:", 30, 2)},
        {"medium note", With([](Review& r) { r.medium = "CD-ROM"; }), &CardText::title,
         PaddedTo("DIE HÖHLE VON ÄRGERSTADT (CD-ROM):", 34, 2)},
        // At most 24 trailing blanks, none once the line is long.
        {"short title", With([](Review& r) { r.title = "Go"; }), &CardText::title, "GO:" + Blanks(24)},
        {"long title", With([](Review& r) { r.title = "Ein sehr langer Spieletitel, wirklich"; }),
         &CardText::title, "EIN SEHR LANGER SPIELETITEL, WIRKLICH:"},
        // Figures right-aligned in three characters.
        {"one digit", With([](Review& r) {
             // Figure and unit change together: the figure 4 takes three columns as "  4", and
             // MByte has to replace the KByte of the sample.
             r.memory = 4;
             r.memoryUnit = MemoryUnit::MByte;
         }),
         &CardText::memory, "  Benötigtes Ram.................. :   4 MByte"},
        {"two digits", With([](Review& r) { r.disk = 64; }), &CardText::disk,
         "  Festplattenplatz.................... :  64 MByte"},
        {"three digits", With([](Review& r) { r.price = 129; }), &CardText::price,
         "  Preis............ : ca. 129 DM"},
        // The rating always has two digits.
        {"rating 0", With([](Review& r) { r.rating = 0; }), &CardText::rating, "  WERTUNG.. :  00% von 100%"},
        {"rating 99", With([](Review& r) { r.rating = 99; }), &CardText::rating,
         "  WERTUNG.. :  99% von 100%"},
        // A one-line description leaves the continued row blank.
        {"one-line description", With([](Review& r) { r.description2 = {}; }),
         &CardText::descriptionContinued, Blanks(64)},
        // A row longer than its form width gets no blanks.
        {"long description", With([](Review& r) {
             // With its label this text exceeds the 64 characters of the row. The expected string
             // shows that it is neither cut nor padded.
             r.description1 = "Eine Beschreibung, die länger ist als das Formular breit.";
         }),
         &CardText::description,
         "  Kurzbeschreibung: Eine Beschreibung, die länger ist als das Formular breit."},
        {"boxes in their three forms", With([](Review& r) {
             // The marks are placed differently from the sample's, so a row that printed fixed
             // marks, or ignored the order of the array, would fail here.
             r.processor = {Box::X, Box::no, Box::x, Box::no};
         }),
         &CardText::processor, "  (X) PC-XT..... ( ) 286er..... (x) 386er..... ( ) 486er"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The card is a temporary that lives until the end of this statement, so its row has to be
        // compared here and not kept for later.
        EXPECT_EQ((MakeCardText(content::kAdventureCardLabels, c.review).*c.row).View(), c.expected);
    }
}

// EveryRowOfACardAsItIsDrawn shows that kSample itself is accepted, so an exception here must come
// from the one field a case changes. The accepted limits lie right next to the refused ones:
// rating 99 passes and 100 does not.
TEST(MakeCardText, ReviewsThatBreakTheFormAreRefused) {
    struct Case {
        const char* name;
        Review review;
    };
    const Case cases[] = {
        {"three-digit rating", With([](Review& r) { r.rating = 100; })},
        {"no memory", With([](Review& r) { r.memory = 0; })},
        {"four-digit disk", With([](Review& r) { r.disk = 1000; })},
        {"four-digit price", With([](Review& r) { r.price = 1000; })},
        {"two kinds of protection", With([](Review& r) {
             // Both forms of the mark count as ticked, so x and X together make two kinds of
             // protection.
             r.protection = {Box::x, Box::X, Box::no};
         })},
        {"no protection box", With([](Review& r) {
             // Together with the case before, this pins the rule to exactly one ticked protection
             // box.
             r.protection = {Box::no, Box::no, Box::no};
         })},
        {"a sound card and none", With([](Review& r) {
             // The fourth sound box is "Keine", which contradicts the ticked SBlaster in the
             // second.
             r.sound = {Box::no, Box::x, Box::no, Box::x};
         })},
        {"no sound box", With([](Review& r) {
             // A review without sound has to say so by ticking "Keine"; leaving the whole group
             // blank is refused.
             r.sound = {Box::no, Box::no, Box::no, Box::no};
         })},
        {"no title", With([](Review& r) { r.title = {}; })},
        {"no description", With([](Review& r) { r.description1 = {}; })},
        {"no publisher", With([](Review& r) { r.publisher = {}; })},
        {"a row beyond its storage", With([](Review& r) {
             // The string is static so that its characters outlive this lambda, which has returned
             // long before the review is turned into a card.
             static const std::string longName(170, 'x');
             r.publisher = longName;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The exception type is part of the check: any other type fails the case just as a missing
        // exception does.
        EXPECT_THROW(MakeCardText(content::kAdventureCardLabels, c.review), std::invalid_argument);
    }
}

// The edition's sections.
struct Section {
    // One row of the table that the section tests and the replayed tour share. It describes what
    // is expected of a section, independently of the page data it is compared with.
    const char* name;
    std::span<const ReviewPage> pages;
    // The key that opens the section from the main menu; Replayed() builds its key script from it.
    char menuKey;
    std::string cga, protection;  // the fixed labels that differ
    std::size_t indent;           // blanks before the second description line
    std::set<int> oneLinePages;   // 1-based
    std::set<int> cdRomPages;     // "(CD-ROM)" in the title line
};

// The order of the entries matters: the page counts, Tour::pages and Tour::menusAfter use the same
// index, and some tests name a section by number, such as 0 for adventure and 2 for jump & run. A
// new section has to be added to those places too.
const std::vector<Section>& Sections() {
    static const std::vector<Section> sections = {
        {"adventure",
         content::kAdventurePages,
         'a',
         "CGA...........",
         "  Kopierschutz... (_) Keinen....",
         22,
         {1, 2, 6},
         {9, 10}},
        {"action",
         content::kActionPages,
         'b',
         "CGA..........",
         "  Kopierschutz.. (_) Keinen.....",
         21,
         {},
         {3, 4}},
        {"jump & run",
         content::kJumpRunPages,
         'j',
         "CGA..........",
         "  Kopierschutz.. (_) Keinen.....",
         21,
         {},
         {2}},
    };
    return sections;
}

// The label starts with a blank, so the trace reads "adventure (1/10)" without a separator being
// added here.
std::string Where(const Section& section, const ReviewPage& page) {
    return std::string(section.name) + std::string(page.label.Utf8());
}

// The row with its boxes shown as "(_)", whatever their marks.
std::string Masked(std::string_view row) {
    // Turns "  (x) Adlib" into "  (_) Adlib", so one pattern fits a row whatever is ticked. Only a
    // blank, x or X between the brackets is replaced, which leaves other bracketed text readable.
    // Working on bytes is sound here because no byte of a multi-byte UTF-8 character equals a
    // bracket.
    std::string masked(row);
    for (std::size_t i = 0; i + 2 < masked.size(); ++i)
        if (masked[i] == '(' && masked[i + 2] == ')' &&
            std::string_view(" xX").find(masked[i + 1]) != std::string::npos)
            masked[i + 1] = '_';
    return masked;
}

TEST(ReviewSections, PageCountsAndLabels) {
    // The counts stand in the order of Sections() and are written out here, so a page lost from or
    // added to the content fails the test instead of changing what it expects.
    const std::size_t counts[] = {10, 4, 2};
    for (std::size_t s = 0; s < Sections().size(); ++s) {
        const Section& section = Sections()[s];
        // This has to be an ASSERT, since the loop below indexes as many pages as `counts`
        // promises.
        ASSERT_EQ(section.pages.size(), counts[s]) << section.name;
        for (std::size_t p = 0; p < counts[s]; ++p)
            EXPECT_EQ(section.pages[p].label.Utf8(),
                      " (" + std::to_string(p + 1) + "/" + std::to_string(counts[s]) + ")");
    }
}

TEST(ReviewSections, EveryRowKeepsTheFixedLabelsOfItsSection) {
    // Three alternatives that each fill three characters: 5 as "  5", 64 as " 64" and 640 as it
    // is. Zero and leading zeros match none of them.
    const std::string figure = "( {2}[1-9]| [1-9][0-9]|[1-9][0-9]{2})";
    for (const Section& section : Sections()) {
        // The patterns stand in the order of ReviewPage::card, and there must be one for each of
        // the kCardRows rows, because the loop uses the same index for both. Dots and brackets
        // taken from the Section strings are escaped first: in the replacement "\\$&" the "$&"
        // stands for the matched character, so "." becomes "\.". Without that a dot would match
        // any character and "(_)" would become a group. The row with the indent accepts a text
        // right after the blanks or a wholly blank row.
        const std::string form[] = {
            "  \\(_\\) PC-XT\\.{5} \\(_\\) 286er\\.{5} \\(_\\) 386er\\.{5} \\(_\\) 486er",
            "  \\(_\\) " + std::regex_replace(section.cga, std::regex("\\."), "\\.") +
                " \\(_\\) EGA\\.{9} \\(_\\) VGA\\.{8} \\(_\\) Super VGA",
            "  \\(_\\) Adlib\\.{10} \\(_\\) SBlaster\\. \\(_\\) Roland\\.{4} \\(_\\) Keine",
            "  \\(_\\) Tastatur\\.{3} \\(_\\) Maus\\.{7} \\(_\\) Joystick",
            "  Benötigtes Ram\\.{18} : " + figure + " [MK]Byte",
            "  Festplattenplatz\\.{20} : " + figure + " MByte",
            std::regex_replace(section.protection, std::regex("[.()]"), "\\$&") +
                " \\(_\\) Erträglich \\(_\\) Unerträglich",
            "  \\(_\\) Deutsch\\.{5} \\(_\\) Englisch  \\(_\\) Englisch/  Deutsche Anleitung",
            "  \\(_\\) Anfänger\\.{3} \\(_\\) Fortgeschrittene\\.{14} \\(_\\) Profi",
            "  Kurzbeschreibung: \\S.*",
            " {" + std::to_string(section.indent) + "}(\\S.*| *)",
            "  WERTUNG\\.\\. :  [0-9]{2}% von 100%",
            "  Preis\\.{12} : ca\\. " + figure + " DM",
            "  Hersteller: \\S.*",
        };
        for (const ReviewPage& page : section.pages) {
            SCOPED_TRACE(Where(section, page));
            // regex_match has to cover the whole row, so stray characters before or after the form
            // fail as well.
            for (std::size_t r = 0; r < content::kCardRows; ++r)
                EXPECT_TRUE(std::regex_match(Masked(page.card[r].text), std::regex(form[r])))
                    << "row " << r + 1 << ": \"" << page.card[r].text.Utf8() << "\"";
        }
    }
}

TEST(ReviewSections, TitlesAndDescriptionsMatchTheirPages) {
    for (const Section& section : Sections()) {
        for (std::size_t p = 0; p < section.pages.size(); ++p) {
            const ReviewPage& page = section.pages[p];
            // The page sets in Section count from 1, as the labels do, while `p` counts from 0.
            const int number = static_cast<int>(p) + 1;
            SCOPED_TRACE(Where(section, page));
            const std::string_view title = page.title;
            // Capitals, a colon and at most 24 trailing blanks.
            const std::size_t colon = title.find_last_of(':');
            // Stops the test here because the checks below calculate with `colon`, and npos + 1
            // would wrap to 0. The last colon is taken, since a title may contain one of its own.
            ASSERT_NE(colon, std::string_view::npos);
            EXPECT_EQ(title.find_first_not_of(' ', colon + 1), std::string_view::npos);
            // Everything behind the colon counts as padding: "GO:" with 24 blanks has size 27 and
            // its colon at 2, which gives 27 - 2 - 1 = 24.
            EXPECT_LE(title.size() - colon - 1, 24u);
            // This looks for the letters a to z only. The bytes of umlauts and ß lie outside that
            // range, so a small umlaut would not be noticed here.
            for (char c : title.substr(0, colon)) EXPECT_FALSE(c >= 'a' && c <= 'z') << title;
            // Comparing two truth values checks both directions: a listed page must have the note
            // and an unlisted one must not. The colon in the search text also makes the note stand
            // directly before it.
            EXPECT_EQ(title.find("(CD-ROM):") != std::string_view::npos, section.cdRomPages.contains(number));
            const std::string_view continued = page.card[10].text;
            // Row index 10 is the second description line, and it must be blank on exactly the
            // pages listed in oneLinePages.
            EXPECT_EQ(continued.find_first_not_of(' ') == std::string_view::npos,
                      section.oneLinePages.contains(number));
        }
    }
}

TEST(ReviewSections, MarksMakeSense) {
    // Collected over all sections, because it is enough that one page somewhere mixes both marks.
    bool bothFormsOnOnePage = false;
    for (const Section& section : Sections()) {
        for (const ReviewPage& page : section.pages) {
            SCOPED_TRACE(Where(section, page));
            std::string_view processor = page.card[0].text;
            // A CD-ROM drive does not go with a PC-XT.
            if (std::string_view(page.title).find("(CD-ROM)") != std::string_view::npos) {
                // The first five characters are two blanks and the PC-XT box, so this requires
                // that box to be empty.
                EXPECT_EQ(processor.substr(0, 5), "  ( )");
            }
            // Declared inside the page loop so that they start anew for each page; otherwise an x
            // on one page and an X on another would count as mixed.
            bool small = false, capital = false;
            for (const content::TextLine& row : page.card) {
                small |= row.text.Utf8().find("(x)") != std::string_view::npos;
                capital |= row.text.Utf8().find("(X)") != std::string_view::npos;
            }
            // && binds tighter than |=, so a page counts only if it has both forms, and a later
            // page cannot clear the flag again.
            bothFormsOnOnePage |= small && capital;
        }
    }
    EXPECT_TRUE(bothFormsOnOnePage);
    // The jump & run skill game is played with the keyboard alone and rated low; the puzzle CD high.
    const auto& jumpRun = content::kJumpRunPages;
    // Row index 3 is the control row. It is matched unmasked, since here the marks themselves are
    // the point: either form for the keyboard, blanks for mouse and joystick.
    EXPECT_TRUE(
        std::regex_match(std::string(jumpRun[0].card[3].text.Utf8()),
                         std::regex("  \\([xX]\\) Tastatur\\.{3} \\( \\) Maus\\.{7} \\( \\) Joystick")))
        << jumpRun[0].card[3].text.Utf8();
    // In "  WERTUNG.. :  07% von 100%" the two digits stand at offsets 15 and 16. The row is plain
    // ASCII up to there, so byte offsets equal columns. stoi reads "07" as decimal 7.
    EXPECT_LT(std::stoi(std::string(std::string_view(jumpRun[0].card[11].text).substr(15, 2))), 50);
    EXPECT_GE(std::stoi(std::string(std::string_view(jumpRun[1].card[11].text).substr(15, 2))), 85);
}

// ---- The pages as a reader sees them ----

// One run through the three sections: "a", ten keys, "b", four, "j", two, then "q".
struct Tour {
    zebtest::Replay replay;
    // The main menu before any section was opened, as the reference for what each section has to
    // return to.
    zebtest::Image menu;
    // Per section, the frame of each page at its key read.
    std::vector<std::vector<zebtest::Image>> pages;
    std::vector<zebtest::Image> menusAfter;  // the frame at the read after the last page
};

// The replay runs once, at the first call, and the tests after that share its pictures. A bad exit
// status is therefore reported in whichever test calls first.
const Tour& Replayed() {
    static const Tour tour = [] {
        std::string keys = "n";
        // Each page takes one "x", so the script becomes "na", ten x, "b", four x, "j", two x and
        // "q{Enter}".
        for (const Section& section : Sections())
            keys += section.menuKey + std::string(section.pages.size(), 'x');
        keys += "q{Enter}";
        Tour t{zebtest::RunReplay(keys), {}, {}, {}};
        EXPECT_EQ(t.replay.exitStatus, 0) << t.replay.errorOutput;
        // Read 1 is the welcome screen, which takes the "n", and read 2 is the menu waiting for
        // "a". The adventure pages are then reads 3 to 12 and the menu is read 13, which takes
        // "b". Action has reads 14 to 17 with the menu at 18, jump & run 19 and 20 with the menu
        // at 21. The ++read below depends on this order, so a change to the key script has to be
        // followed here.
        int read = 2;
        t.menu = t.replay.Png(t.replay.FrameAtKeyRead(read));
        for (const Section& section : Sections()) {
            std::vector<zebtest::Image> pages;
            for (std::size_t p = 0; p < section.pages.size(); ++p)
                pages.push_back(t.replay.Png(t.replay.FrameAtKeyRead(++read)));
            t.pages.push_back(std::move(pages));
            t.menusAfter.push_back(t.replay.Png(t.replay.FrameAtKeyRead(++read)));
        }
        return t;
    }();
    return tour;
}

// EGA colour numbers of an image's pixels (0 for black).
int ColourAt(const zebtest::Image& image, int x, int y) {
    // A pixel that is none of the sixteen EGA colours gives -1. As that is not 0 it counts as lit,
    // so a wrong colour shows up in the sets built below instead of passing for black.
    for (int c = 0; c < 16; ++c)
        if (image.At(x, y) == zebtest::EgaRgb(c)) return c;
    return -1;
}

// The colours lit in a band of rows [top, bottom), black left out.
std::set<int> ColoursIn(const zebtest::Image& image, int top, int bottom, int left = 0) {
    // Returning a set makes the callers' comparison exact: a missing colour fails as well as an
    // additional one.
    std::set<int> colours;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < 640; ++x)
            if (int c = ColourAt(image, x, y); c != 0) colours.insert(c);
    return colours;
}

TEST(ReviewPagesReplayed, EachSectionTakesOneKeyPerPageBackToTheMenu) {
    const Tour& tour = Replayed();
    // The loops in this and the following tests index the tour by section number, so the sizes
    // have to agree first.
    ASSERT_EQ(tour.pages.size(), Sections().size());
    for (std::size_t s = 0; s < Sections().size(); ++s) {
        SCOPED_TRACE(Sections()[s].name);
        for (const zebtest::Image& page : tour.pages[s]) EXPECT_NE(page.pixels, tour.menu.pixels);
        // Equal pixels also mean that nothing of the last page is left on the screen. If a page
        // took more or fewer keys than one, the reads would be out of step and this comparison
        // would catch it.
        EXPECT_EQ(tour.menusAfter[s].pixels, tour.menu.pixels);
    }
}

TEST(ReviewPagesReplayed, HeadingRowsInTheirColoursAndTheGaps) {
    const Tour& tour = Replayed();
    // A row drawn at y lights pixels from y + 4 to y + 22.
    struct Band {
        int y;
        std::set<int> colours;
    };
    const std::set<int> none;
    for (std::size_t s = 0; s < Sections().size(); ++s) {
        const Section& section = Sections()[s];
        for (std::size_t p = 0; p < tour.pages[s].size(); ++p) {
            const zebtest::Image& page = tour.pages[s][p];
            SCOPED_TRACE(Where(section, section.pages[p]));
            // On these pages the second description row is blank, so the band at y = 330 has to
            // stay black.
            const bool oneLine = section.oneLinePages.contains(static_cast<int>(p) + 1);
            // Heading yellow, its underline brown, the title line yellow.
            EXPECT_EQ(ColoursIn(page, 0, 62), std::set<int>{14});
            EXPECT_EQ(ColoursIn(page, 62, 80), std::set<int>{6});
            EXPECT_EQ(ColoursIn(page, 80, 110), std::set<int>{14});
            // The fourteen card rows in drawing order, 20 pixels apart: six for the hardware, a
            // gap, three for protection, language and level, two for the description, a gap, then
            // rating, price and publisher.
            const Band bands[] = {
                {110, {11}}, {130, {11}}, {150, {11}}, {170, {11}}, {190, {11}},
                {210, {11}}, {230, none},  // gap
                {250, {13}}, {270, {13}}, {290, {13}}, {310, {10}}, {330, oneLine ? none : std::set<int>{10}},
                {350, none},  // gap
                {370, {12}}, {390, {12}}, {410, {12}},
            };
            // From y + 3 up to but not including y + 23 is 20 pixel rows, the same as the line
            // spacing. The bands join without holes, so a pixel between two rows cannot go
            // unnoticed.
            for (const Band& band : bands)
                EXPECT_EQ(ColoursIn(page, band.y + 3, band.y + 23), band.colours) << "row at y = " << band.y;
            // 433 is where the last band ends (410 + 23), so the space down to the page label is
            // checked without a break.
            EXPECT_EQ(ColoursIn(page, 433, 450), none);
            // Only the part from x = 540 is looked at, the corner with the page label, so this
            // says nothing about what stands further left at the bottom.
            EXPECT_EQ(ColoursIn(page, 450, 480, 540), std::set<int>{15});
        }
    }
}

// In-process drawing on a fresh Canvas.
class ReviewPagesDrawn : public ::testing::Test {
protected:
    // Belongs to the most recent Start(). A test that calls Start() again must read it anew
    // instead of keeping an old pointer.
    zebtest::FakeBackend* backend = nullptr;
    void SetUp() override { Start(""); }
    void TearDown() override { platform::ResetProgramWide(); }
    void Start(std::string_view keys) {
        // The reset comes before the new backend is installed, so every start begins without the
        // drawing state and keys of the one before.
        platform::ResetProgramWide();
        backend = &zebtest::InstallFakeBackend(keys);
        GraphicsStart();
        // In a helper this leaves only Start() itself. A test that calls Start() in its body goes
        // on after a failure, while a failure in SetUp() keeps the body from running.
        ASSERT_TRUE(graphics::IsOpen());
    }
    // The pixels a text lights at (x, y) in this font at size 2, alone on the screen.
    static std::set<std::pair<int, int>> Lit(uint16_t font, int x, int y, platform::Cp437Text text) {
        // The background is set to 0 and the screen cleared before drawing, so that every pixel
        // other than 0 afterwards belongs to the text. Colour 14 is of no account for the result,
        // which holds positions only.
        SetBkColor(0);
        ClearDevice();
        SetColor(14);
        SetTextStyle(font, 0, 2);
        OutTextXY(x, y, text);
        std::set<std::pair<int, int>> lit;
        // The whole screen is searched and not just the title's band, so a text that reached
        // beyond the band would make the two sets differ.
        for (int py = 0; py < 480; ++py)
            for (int px = 0; px < 640; ++px)
                if (graphics::PixelAt(px, py) != 0) lit.insert({px, py});
        return lit;
    }
    static std::set<std::pair<int, int>> LitIn(const zebtest::Image& image, int top, int bottom) {
        // The counterpart of Lit() for a replayed picture, with the same coordinates, so the two
        // sets can be compared directly. The rows are limited because the page shows more than the
        // title.
        std::set<std::pair<int, int>> lit;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 640; ++x)
                if (ColourAt(image, x, y) != 0) lit.insert({x, y});
        return lit;
    }
};

TEST_F(ReviewPagesDrawn, TitlesInTriplexOnTheFirstAdventurePageElseSansSerifAtSize2) {
    const Tour& tour = Replayed();
    for (std::size_t s = 0; s < Sections().size(); ++s) {
        const Section& section = Sections()[s];
        for (std::size_t p = 0; p < section.pages.size(); ++p) {
            SCOPED_TRACE(Where(section, section.pages[p]));
            const bool triplex = s == 0 && p == 0;
            // The title has to match its expected font pixel for pixel and differ from the other
            // one. Without the second check the test would also pass if both fonts were drawn
            // alike.
            const auto shown = LitIn(tour.pages[s][p], 80, 110);
            EXPECT_EQ(shown, Lit(triplex ? 1 : 3, 10, 80, section.pages[p].title));
            EXPECT_NE(shown, Lit(triplex ? 3 : 1, 10, 80, section.pages[p].title));
        }
    }
}

TEST_F(ReviewPagesDrawn, PageLabelsStartAtX550) {
    const Tour& tour = Replayed();
    // Every label begins " (": its first lit column is the same on all sixteen pages, and the
    // same as a label drawn at x = 550.
    SetTextStyle(1, 0, 1);
    // Widths are scaled by 4/7 and heights by 3/5. Font and scale are the ones that
    // EachArticleTakesItsKeysAndLeavesTheCardsState expects after the last page, so this label is
    // drawn as the cards draw theirs.
    SetUserCharSize(4, 7, 3, 5);
    ClearDevice();
    OutTextXY(550, 450, " (1/2)");
    // The bounds start the wrong way round, so the first lit pixel replaces both.
    int drawnLeft = 640, drawnRight = 0;
    for (int y = 450; y < 480; ++y)
        for (int x = 540; x < 640; ++x)
            if (graphics::PixelAt(x, y) != 0)
                drawnLeft = std::min(drawnLeft, x), drawnRight = std::max(drawnRight, x);
    // " (1/2)" ends near x = 606.
    EXPECT_NEAR(550 + graphics::TextWidth(" (1/2)"), 606, 3);
    // The same search on a replayed picture, but for white pixels alone, since the label is drawn
    // in colour 15.
    auto columns = [](const zebtest::Image& image) {
        int left = 640, right = 0;
        for (int y = 450; y < 480; ++y)
            for (int x = 540; x < 640; ++x)
                if (ColourAt(image, x, y) == 15) left = std::min(left, x), right = std::max(right, x);
        return std::pair{left, right};
    };
    for (std::size_t s = 0; s < Sections().size(); ++s)
        for (std::size_t p = 0; p < tour.pages[s].size(); ++p)
            EXPECT_EQ(columns(tour.pages[s][p]).first, drawnLeft)
                << Sections()[s].name << Sections()[s].pages[p].label.Utf8();
    // The first jump & run page carries the label " (1/2)", the very text drawn above, so here the
    // right edge has to agree too.
    EXPECT_EQ(columns(tour.pages[2][0]).second, drawnRight);
    // " (10/10)" is one character longer than " (9/10)" and reaches further right.
    EXPECT_GT(columns(tour.pages[0][9]).second, columns(tour.pages[0][8]).second);
}

TEST_F(ReviewPagesDrawn, EachArticleTakesItsKeysAndLeavesTheCardsState) {
    struct Case {
        const char* name;
        void (*article)();
        std::size_t pages;
    };
    const Case cases[] = {
        {"adventure", AdventureArticle, 10},
        {"action", ActionSimulationArticle, 4},
        {"jump & run", JumpRunArticle, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly one key per page: a page that takes none leaves keys pending, and an article
        // that asks for one more ends in ProgramEnd. Start() also resets the state, so the values
        // below have to be set after it.
        Start(std::string(c.pages, 'x'));
        // Line and fill style stay as they were; TextSizeCounter2 is not touched.
        SetLineStyle(1, 0, 3);
        // Together with the line style these are values the cards would not arrive at by chance,
        // so a style set on the way and not put back would show in the final state.
        SetFillStyle(5, 9);
        TextSizeCounter = 2;
        TextSizeCounter2 = 7;
        try {
            // ProgramEnd is caught here so that the state is still compared and the remaining
            // sections still run.
            c.article();
        } catch (const platform::ProgramEnd&) {
            ADD_FAILURE() << "the article wanted more than " << c.pages << " keys";
        }
        EXPECT_TRUE(backend->pendingKeys.empty()) << backend->pendingKeys.size() << " keys left";
        // The additional brackets keep the commas of the initialiser from being read as separate
        // macro arguments. Line and fill values are those set above; colour 15, font 1 and the
        // scale are what the page label leaves behind.
        EXPECT_EQ(graphics::State(), (graphics::DrawingState{.color = 15,
                                                             .background = 0,
                                                             .lineStyle = 1,
                                                             .thickness = 3,
                                                             .fillPattern = 5,
                                                             .fillColor = 9,
                                                             .font = 1,
                                                             .size = 0,
                                                             .userScale = {4, 7, 3, 5},
                                                             .scale = {4, 7, 3, 5}}));
        EXPECT_EQ(TextSizeCounter, 2);
        EXPECT_EQ(TextSizeCounter2, 7);
    }
}

TEST(ReviewPagesReplayed, AnExtendedKeyMovesTwoPagesAndOnTheLastPageReachesTheMenu) {
    // F7 arrives as 0 and then 65, which the menu reads as "A". Each script ends with "q" at the
    // menu, so it ends the program only if the keys before it took exactly the pages there are.
    struct Case {
        const char* name;
        std::string keys;
    };
    // On page 1 the two codes of F7 take pages 1 and 2, so eight more keys finish the ten
    // adventure pages and none are needed for the two of jump & run. On a last page the 0 leads to
    // the menu and the 65 opens the adventures, which then take ten keys whichever section came
    // before.
    const Case cases[] = {
        {"adventure, page 1", "na{F7}" + std::string(8, 'x') + "q{Enter}"},
        {"adventure, page 10: its second code opens the adventures again",
         "na" + std::string(9, 'x') + "{F7}" + std::string(10, 'x') + "q{Enter}"},
        {"action, page 1", "nb{F7}xxq{Enter}"},
        {"action, page 4", "nbxxx{F7}" + std::string(10, 'x') + "q{Enter}"},
        {"jump & run, page 1", "nj{F7}q{Enter}"},
        {"jump & run, page 2", "njx{F7}" + std::string(10, 'x') + "q{Enter}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The exit status alone decides, so no frames are written, which spares the work of making
        // pictures for six runs.
        const zebtest::Replay replay = zebtest::RunReplay(
            c.keys, {.typeahead = false, .pollRounds = 0, .workDir = {}, .extraArgs = {"--frames", "none"}});
        EXPECT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    }
}

}  // namespace
