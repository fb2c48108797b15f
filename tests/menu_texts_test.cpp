// The edition's texts on the title and main menu screens: exact lengths where the layout gives
// one, and every line measured in its slot's font and scale so it stays inside its frame.
#include "content/menu_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/cast.h"
#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "platform/cp437.h"
#include "tests/support/fake_backend.h"

namespace {

// Characters as drawn (one CP437 code per UTF-8 sequence).
int Characters(std::string_view utf8) { return static_cast<int>(platform::Utf8ToCp437(utf8).size()); }

struct Slot {
    uint16_t font, multX, divX, multY, divY;
};
constexpr Slot kCredits{1, 5, 6, 2, 2};
constexpr Slot kMailbox{1, 5, 8, 2, 2};
constexpr Slot kMonitorWords{2, 4, 7, 1, 4};
constexpr Slot kThanks{2, 5, 6, 2, 2};
constexpr Slot kGreetings{2, 16, 13, 3, 3};
constexpr Slot kAuthor{4, 5, 10, 2, 3};

int Width(const Slot& slot, std::string_view text) {
    SetTextStyle(slot.font, 0, 1);
    SetUserCharSize(slot.multX, slot.divX, slot.multY, slot.divY);
    return graphics::TextWidth(text);
}

class MenuTexts : public ::testing::Test {
protected:
    void SetUp() override {
        zebtest::InstallFakeBackend();
        graphics::ResetCanvas();
        graphics::ResetGraphicsStart();
        GraphicsStart();
        ASSERT_TRUE(graphics::IsOpen());
    }
};

TEST_F(MenuTexts, EveryLineStaysInsideItsFrame) {
    // The greetings line keeps room for the personal greeting between its parentheses.
    const std::string_view greetings = content::kGreetingsLine;
    const int greetingRoomStart = 27 + Width(kGreetings, greetings.substr(0, greetings.find('(') + 1));
    const int greetingRoomEnd = 27 + Width(kGreetings, greetings.substr(0, greetings.rfind(')')));
    struct Case {
        const char* name;
        std::string_view text;
        Slot slot;
        int x;
        int limit;   // the first pixel column the text must not reach
        int length;  // characters, or 0 where only the place is given
    };
    const Case cases[] = {
        // Title screen: the credits band ends at x = 632 (its shadow lies 2 to the right).
        {"second credit line", content::kCreditHandleLine, kCredits, 80, 632, 0},
        {"mailbox line", content::kMailboxLine, kMailbox, 25, 632, 0},
        // Drawn monitor: the left words end before the right ones at 563, those before the
        // screen frame at 585.
        {"mock word 1", content::kMockWord1, kMonitorWords, 542, 563, 5},
        {"mock word 2", content::kMockWord2, kMonitorWords, 542, 563, 5},
        {"mock word 3", content::kMockWord3, kMonitorWords, 563, 585, 4},
        {"mock word 4", content::kMockWord4, kMonitorWords, 563, 585, 6},
        // The thanks line sits left of the title box, whose thick edge begins at x = 144.
        {"thanks line", content::kThanksLine, kThanks, 27, 144, 0},
        {"greetings line", content::kGreetingsLine, kGreetings, 27, 640, 82},
        {"personal greeting", content::kPersonalGreeting, kGreetings, 393, greetingRoomEnd, 27},
        // The author line runs above the panel and left of the logo box at x = 447.
        {"author line", content::kAuthorLine, kAuthor, 25, 447, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(c.x + Width(c.slot, c.text), c.limit) << c.text;
        if (c.length != 0) {
            EXPECT_EQ(Characters(c.text), c.length) << c.text;
        }
    }
    // The personal greeting's first letter keeps clear of the "(" it starts over.
    const std::string_view greeting = content::kPersonalGreeting;
    const int firstLetter = 393 + Width(kGreetings, greeting.substr(0, greeting.find_first_not_of(' ')));
    EXPECT_GE(firstLetter, greetingRoomStart);
}

TEST_F(MenuTexts, TheCastAppearsWhereTheScreensNameIt) {
    EXPECT_TRUE(content::kCreditHandleLine.starts_with(content::kEditorHandle));
    EXPECT_NE(content::kMailboxLine.find(content::kHomeBoxPhone), std::string_view::npos);
    EXPECT_EQ(std::string(content::kMockWord3) + std::string(content::kMockWord4), content::kEditorHandle);
    EXPECT_TRUE(content::kAuthorLine.ends_with(std::string(content::kEditorHandle) + " !!!"));
    EXPECT_TRUE(content::kThanksLine.starts_with("Thanks to: "));
    EXPECT_TRUE(content::kGreetingsLine.starts_with("- GREETINGS to: "));
    EXPECT_TRUE(content::kGreetingsLine.ends_with("  (" + std::string(27, ' ') + ")"));
}

}  // namespace
