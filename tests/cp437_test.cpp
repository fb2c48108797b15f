/*
 * Pins the conversion between UTF-8 and code page 437 in both directions, and the decoder that
 * reads one character from the front of a byte string. Tables fix the expected result for chosen
 * characters and for malformed input, and a loop sends codes 1 to 255 to UTF-8 and back. The tests
 * share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

using platform::Cp437ToUtf8;
using platform::Utf8ToCp437;

TEST(Cp437, TheCharactersTheScreensUse) {
    struct Case {
        const char* utf8;
        uint8_t code;
    };
    const Case cases[] = {
        {"ä", 0x84}, {"ö", 0x94}, {"ü", 0x81}, {"Ä", 0x8E}, {"Ö", 0x99}, {"Ü", 0x9A}, {"ß", 0xE1},
        {"▒", 0xB1}, {"▓", 0xB2}, {"█", 0xDB}, {"▀", 0xDF}, {"═", 0xCD}, {"║", 0xBA}, {"╔", 0xC9},
        {"╗", 0xBB}, {"╚", 0xC8}, {"╝", 0xBC}, {"─", 0xC4}, {"☺", 0x01}, {"♪", 0x0D}, {"►", 0x10},
        {"↑", 0x18}, {"¢", 0x9B}, {"¥", 0x9D}, {"»", 0xAF}, {"é", 0x82}, {"°", 0xF8}, {"µ", 0xE6},
        {"A", 'A'},  {" ", ' '},  {"~", '~'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp437(c.utf8), std::string(1, static_cast<char>(c.code)));
        EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.code))), c.utf8);
    }
}

TEST(Cp437, EveryCodeSurvivesTheRoundTrip) {
    // Code 0 is left out. The check can hold only if no two of these codes share a UTF-8 form.
    for (int code = 1; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << "code " << code;
    }
}

TEST(Cp437, WhatCp437LacksBecomesAQuestionMark) {
    struct Case {
        std::string utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"€", "?"},                   // not in the code page
        {"a\xFF" "b", "a?b"},         // a byte that starts nothing
        {"\xC3", "?"},                // cut off in the middle
        {"\xC3(", "?("},              // lead byte without continuation
        {"\xC0\xAF", "??"},           // overlong form
        {"Grüße", "Gr\x81\xE1" "e"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437, DecodeTellsIncompleteFromBroken) {
    EXPECT_FALSE(platform::DecodeUtf8(""));
    EXPECT_FALSE(platform::DecodeUtf8("\xE2\x96"));  // the first two bytes of ▒: wait for more
    // A continuation byte cannot start a character, so it yields U+FFFD with length 1, and a
    // caller can step over it to the x.
    auto broken = platform::DecodeUtf8("\x96x");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->value, 0xFFFDu);
    EXPECT_EQ(broken->length, 1);
    auto shade = platform::DecodeUtf8("\xE2\x96\x92!");
    ASSERT_TRUE(shade);
    // The payload bits 0010, 010110 and 010010 join to 0x2592; the ! behind them is not counted in
    // the length.
    EXPECT_EQ(shade->value, 0x2592u);
    EXPECT_EQ(shade->length, 3);
}

}  // namespace
