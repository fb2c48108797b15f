#include <gtest/gtest.h>

#include "platform/replay/scripted_backend.h"

namespace {

using platform::ScriptKey;

TEST(KeyScript, CharactersNamesAndRawCodes) {
    struct Case {
        const char* script;
        std::vector<ScriptKey> keys;
    };
    const Case cases[] = {
        {"jA1", {{'j'}, {'A'}, {'1'}}},
        {"n\nq\r\n", {{'n'}, {'q'}}},
        {"ä{Enter}ß", {{0x84}, {13}, {0xE1}}},
        {"{Esc}{Backspace}{Tab}{Space}", {{27}, {8}, {9}, {' '}}},
        {"{Up}{Down}{Left}{Right}", {{72, true}, {80, true}, {75, true}, {77, true}}},
        {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", {{71, true}, {79, true}, {73, true}, {81, true}, {82, true}, {83, true}}},
        {"{F1}{F7}{F8}{F10}", {{59, true}, {65, true}, {66, true}, {68, true}}},
        {"{0}{72}{255}", {{0}, {72}, {255}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto keys = platform::ParseKeyScript(c.script, error);
        ASSERT_TRUE(keys) << c.script << ": " << error;
        EXPECT_EQ(*keys, c.keys) << c.script;
    }
}

TEST(KeyScript, UnreadableScriptsAreRefused) {
    for (const char* script : {"{Enter", "{Nope}", "{256}", "{-1}", "{}", "a\xFF", "€"}) {
        std::string error;
        EXPECT_FALSE(platform::ParseKeyScript(script, error)) << script;
        EXPECT_FALSE(error.empty()) << script;
    }
}

}  // namespace
