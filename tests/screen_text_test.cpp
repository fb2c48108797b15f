// The words of a screen as the browser page and the archive get them: which graphics texts belong
// to the screen on show as a program draws, clears and reads keys, and which rows of a text
// screen carry words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen_text.h"

namespace {

using platform::ScreenTexts;

std::vector<std::string> Words(std::span<const platform::TextOnScreen> texts) {
    std::vector<std::string> words;
    for (const platform::TextOnScreen& text : texts) words.push_back(text.text);
    return words;
}

// A page of a section as the program goes through it: texts drawn, a key read, the next page.
TEST(ScreenTexts, APageKeepsItsWordsUntilTheNextPageDrawsOrClears) {
    struct Step {
        const char* what;  // "draw TEXT", "key", "clear"
        std::vector<std::string> onShow;
        std::vector<std::string> sinceKeyOrClear;
    };
    const Step steps[] = {
        {"draw Seite 1", {"Seite 1"}, {"Seite 1"}},
        {"draw Ende", {"Seite 1", "Ende"}, {"Seite 1", "Ende"}},
        // The key that turns the page: its words stay while nothing new is drawn...
        {"key", {"Seite 1", "Ende"}, {}},
        // ...and the next page, drawn over it without a clear, has only its own.
        {"draw Seite 2", {"Seite 2"}, {"Seite 2"}},
        {"clear", {}, {}},
        {"draw Menü", {"Menü"}, {"Menü"}},
        {"key", {"Menü"}, {}},
        {"clear", {}, {}},
        {"key", {}, {}},
    };
    ScreenTexts texts;
    std::vector<std::string> drawn;  // keeps the codes alive while ScreenTexts converts them
    uint64_t version = texts.Version();
    std::vector<std::string> onShow;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::string what = step.what;
        if (what.starts_with("draw ")) {
            const std::string codes = platform::Utf8ToCp437(what.substr(5));
            const std::vector<uint8_t> bytes(codes.begin(), codes.end());
            texts.Drawn({10, 20, 80, bytes});
        } else if (what == "key") {
            texts.KeyRead();
        } else {
            texts.Cleared();
        }
        EXPECT_EQ(Words(texts.OnShow()), step.onShow);
        EXPECT_EQ(Words(texts.SinceKeyOrClear()), step.sinceKeyOrClear);
        // The version steps exactly when the words on show change, so a reader looks again.
        EXPECT_EQ(texts.Version() != version, step.onShow != onShow);
        version = texts.Version();
        onShow = step.onShow;
    }
}

TEST(ScreenTexts, TextScreenRowsWithoutBoxesAndRunsOfBlanks) {
    platform::TextScreen screen;
    const auto put = [&](int row, std::string_view utf8) {
        const std::string codes = platform::Utf8ToCp437(utf8);
        for (std::size_t i = 0; i < codes.size(); ++i)
            screen.at(static_cast<int>(i), row).ch = static_cast<uint8_t>(codes[i]);
    };
    put(0, "╔══════╗");
    put(1, "║ Grüße   an  alle ║");
    put(3, "  (1) 5000 Khz   ");
    put(5, "░░▒▒ -- ▓▓");
    EXPECT_EQ(platform::ConsoleTexts(screen), (std::vector<std::string>{"Grüße an alle", "(1) 5000 Khz"}));
}

// How the drawn pieces of a graphics screen read: a coloured initial and the rest of its word,
// a line typed out a character at a time with its blanks undrawn, a shadow.
TEST(ScreenTexts, DrawnPiecesReadAsTheirLines) {
    struct Case {
        const char* what;
        std::vector<platform::TextOnScreen> drawn;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a menu in two columns, its initials drawn first, row by row",
         {{30, 129, 16, "A"}, {330, 129, 14, "T"}, {30, 169, 16, "B"}, {330, 169, 16, "H"},
          {50, 122, 200, "dventures/ Rollen"}, {345, 122, 120, "op - Tips"}, {50, 162, 190, "aller/ Action"},
          {349, 162, 150, "inweise & Info"}},
         {"Adventures/ Rollen", "Top - Tips", "Baller/ Action", "Hinweise & Info"}},
        {"a line typed out, three blanks undrawn",
         {{10, 100, 8, "N"}, {18, 100, 8, "A"}, {26, 100, 8, "M"}, {34, 100, 8, "E"}, {66, 100, 8, "X"}},
         {"NAME   X"}},
        {"a page counter far off along the typed line's baseline",
         {{10, 300, 8, "O"}, {18, 300, 8, "K"}, {560, 300, 8, "1"}, {568, 300, 8, "/"}, {576, 300, 8, "8"}},
         {"OK", "1/8"}},
        {"a heading and its shadow", {{100, 20, 300, "ZEB-Disk 04/94"}, {104, 24, 300, "ZEB-Disk 04/94"}},
         {"ZEB-Disk 04/94"}},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::GraphicsTexts(c.drawn), c.lines) << c.what;
}

}  // namespace
