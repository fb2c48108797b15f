// What a click or a tap types, from the choices the screens name: their key inside them, nothing
// beside them or while a line is typed, a Space where none are; and when they go away.
#include "platform/choices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"

namespace {

class ChoicesTest : public testing::Test {
protected:
    void SetUp() override {
        platform::ResetProgramWide();
        zebtest::InstallFakeBackend();
    }
    void TearDown() override {
        platform::ResetProgramWide();
        platform::InstallBackend(nullptr);
    }
};

TEST_F(ChoicesTest, APointTypesTheKeyOfTheChoiceThereNothingBesideThemAndASpaceWhereNoneAre) {
    struct Case {
        int x, y;
        std::optional<uint8_t> want;
    };
    OfferChoice('A', 20, 120, 310, 150, "Adventures");
    OfferChoice('T', 320, 120, 620, 150, "Top");
    const Case cases[] = {
        {20, 120, 'A'}, {310, 150, 'A'}, {165, 135, 'A'},  // corners are inside
        {320, 120, 'T'}, {620, 150, 'T'},
        {315, 135, std::nullopt},  // between the two
        {19, 120, std::nullopt}, {20, 151, std::nullopt}, {0, 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::KeyOfPointer(c.x, c.y), c.want) << c.x << "," << c.y;
    platform::ClearChoices();
    EXPECT_EQ(platform::KeyOfPointer(165, 135), uint8_t{' '});
    platform::SetTyping(true);
    EXPECT_EQ(platform::KeyOfPointer(165, 135), std::nullopt);
}

TEST_F(ChoicesTest, ClearingTheScreenOrChangingTheModeDropsThem) {
    struct Case {
        std::string what;
        void (*drop)();
    };
    const Case cases[] = {
        {"ClearScreen", [] { ClearScreen(); }},
        {"SetColorTextMode", [] { SetColorTextMode(); }},
        {"entering graphics", [] { GraphicsStart(); }},
        {"ClearDevice", [] { ClearDevice(); }},
    };
    for (const Case& c : cases) {
        OfferChoice('Q', 1, 1, 10, 10, "Quit");
        const unsigned before = platform::Choices().generation;
        c.drop();
        EXPECT_TRUE(platform::Choices().offered.empty()) << c.what;
        EXPECT_NE(platform::Choices().generation, before) << c.what;
    }
}

TEST_F(ChoicesTest, ATextChoiceIsItsCellsAndScrollsWithThem) {
    WriteText("   (1) 5000  Khz");
    platform::OfferTextChoice('1', 0, 3, 15);
    ASSERT_EQ(platform::Choices().offered.size(), 1u);
    const platform::Choice& c = platform::Choices().offered[0];
    EXPECT_EQ(c.x0, 24);
    EXPECT_EQ(c.x1, 16 * 8 - 1);
    EXPECT_EQ(c.y0, 0);
    EXPECT_EQ(c.y1, 15);
    EXPECT_EQ(c.label, "(1) 5000  Khz");
    // Written down to the last row, then one more line: the screen and the choice move up a row,
    // and a choice scrolled off the top is gone.
    WriteLine();
    for (int row = 1; row < platform::kTextRows - 1; ++row) WriteLine();
    platform::OfferTextChoice('2', platform::kTextRows - 2, 0, 3, "two");
    WriteLine();
    ASSERT_EQ(platform::Choices().offered.size(), 1u);
    EXPECT_EQ(platform::Choices().offered[0].key, '2');
    EXPECT_EQ(platform::Choices().offered[0].y0, (platform::kTextRows - 3) * 16);
    EXPECT_EQ(platform::KeyOfPointer(1, platform::Choices().offered[0].y0), uint8_t{'2'});
}

}  // namespace
