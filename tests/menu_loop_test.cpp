// The main menu's key loop: which keys open which article, when the menu is drawn again, and
// how the loop ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "menu/menu.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"
#include "tests/support/replay.h"

namespace {

// Counts screen clears: the opening, the title and every drawing of the main menu clear the
// screen once each; the fake articles below never do.
class ClearCountingBackend : public zebtest::FakeBackend {
public:
    int clears = 0;
    std::vector<int> menuDrawingsAtKeyRead;  // main menu drawings done when each key was read
    void BeforeClearDevice() override { ++clears; }
    void KeyRead(uint8_t) override { menuDrawingsAtKeyRead.push_back(clears - 2); }
};

std::string opened;  // the keys of the fake articles that ran, in order

template <char key>
void FakeArticle() {
    opened.push_back(key);
}

// The magazine's letters, each opening a fake article that notes its key.
constexpr menu::MenuEntry kFakeDispatch[] = {
    {'A', FakeArticle<'A'>}, {'B', FakeArticle<'B'>}, {'J', FakeArticle<'J'>}, {'T', FakeArticle<'T'>},
    {'P', FakeArticle<'P'>}, {'E', FakeArticle<'E'>}, {'H', FakeArticle<'H'>}, {'K', FakeArticle<'K'>},
    {'U', FakeArticle<'U'>}, {'I', FakeArticle<'I'>},
};

struct LoopRun {
    bool returned = false;          // false: it asked for a key after the script ran out
    std::vector<int> menuDrawings;  // at each key read
    std::size_t keysLeft = 0;
    bool graphicsOpen = false;
};

LoopRun RunLoop(const std::vector<uint8_t>& keys, std::span<const menu::MenuEntry> dispatch) {
    platform::ResetProgramWide();
    auto owned = std::make_unique<ClearCountingBackend>();
    ClearCountingBackend& backend = *owned;
    backend.pendingKeys.assign(keys.begin(), keys.end());
    platform::InstallBackend(std::move(owned));
    GraphicsStart();
    opened.clear();
    LoopRun run;
    try {
        menu::RunMainMenuLoop(dispatch);
        run.returned = true;
    } catch (const platform::ProgramEnd&) {
    }
    run.menuDrawings = backend.menuDrawingsAtKeyRead;
    run.keysLeft = backend.pendingKeys.size();
    run.graphicsOpen = backend.inGraphics && graphics::IsOpen();
    return run;
}

std::vector<uint8_t> Extended(std::initializer_list<uint8_t> scanCodes) {
    std::vector<uint8_t> codes;
    for (uint8_t code : scanCodes) {
        codes.push_back(0);
        codes.push_back(code);
    }
    return codes;
}

TEST(MenuLoop, KeysOpenTheirArticlesAndTheMenuIsRedrawnOnlyAfterAnArticle) {
    using platform::scan::kDown, platform::scan::kLeft, platform::scan::kPageDown, platform::scan::kPageUp,
        platform::scan::kUp;
    constexpr uint8_t kF7 = 65, kF8 = 66;
    struct Case {
        const char* name;
        std::vector<uint8_t> keys;
        std::string opened;
        std::vector<int> menuDrawings;  // at each key read
    };
    std::vector<uint8_t> extendedThenQuit = Extended({kUp, kLeft, kDown, kPageUp, kF7, kF8, kPageDown});
    const Case cases[] = {
        {"Q alone", {'Q'}, "", {1}},
        {"q alone", {'q'}, "", {1}},
        {"one article", {'A', 'Q'}, "A", {1, 2}},
        {"lower case",
         {'a', 'b', 'j', 't', 'p', 'e', 'h', 'k', 'u', 'i', 'q'},
         "ABJTPEHKUI",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"keys that open nothing",
         {'X', 'x', '5', '0', platform::kEnter, platform::kEscape, 0x84 /* ä */, 'q'},
         "",
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"nothing, then an article", {'X', 'K', 'X', 'q'}, "K", {1, 1, 2, 2}},
        // Each extended key is 0 (opens nothing) and then its scan code, read as a letter.
        {"extended keys", extendedThenQuit, "HKPIAB", {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoopRun run = RunLoop(c.keys, kFakeDispatch);
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(run.menuDrawings, c.menuDrawings);
        EXPECT_EQ(run.keysLeft, 0u);
        EXPECT_TRUE(run.graphicsOpen);
    }
}

TEST(MenuLoop, QuitLeavesLaterKeysUnread) {
    const LoopRun run = RunLoop({'q', 'a', 'b'}, kFakeDispatch);
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(opened, "");
    EXPECT_EQ(run.keysLeft, 2u);
}

TEST(MenuLoop, WithoutQuitTheLoopKeepsAskingForKeys) {
    const LoopRun run = RunLoop({'x', 'a'}, kFakeDispatch);
    EXPECT_FALSE(run.returned);
    EXPECT_EQ(opened, "A");
}

// The real program: keys that open nothing leave the menu's picture as it is, lower-case "q"
// and Page Down (scan code 81, "Q") end the loop into the farewell screen.
TEST(MenuLoopReplay, KeysThatOpenNothingLeaveThePictureAndQuitEndsTheRun) {
    const zebtest::Replay replay = zebtest::RunReplay("nX5{Enter}{Esc}{Esc}q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    const int firstMenu = replay.FrameAtKeyRead(2);
    ASSERT_GT(firstMenu, 0);
    ASSERT_FALSE(replay.IsText(firstMenu));
    const zebtest::Image menu = replay.Png(firstMenu);
    for (int read = 3; read <= 7; ++read) {
        SCOPED_TRACE(read);
        const int frame = replay.FrameAtKeyRead(read);
        ASSERT_GT(frame, 0);
        ASSERT_FALSE(replay.IsText(frame));
        EXPECT_EQ(replay.Png(frame).pixels, menu.pixels);
    }
    // After "q" the next key read is the farewell screen's, in text mode.
    EXPECT_TRUE(replay.IsText(replay.FrameAtKeyRead(8)));

    const zebtest::Replay pageDown = zebtest::RunReplay("n{PgDn}{Enter}");
    ASSERT_EQ(pageDown.exitStatus, 0) << pageDown.errorOutput;
    EXPECT_TRUE(pageDown.IsText(pageDown.FrameAtKeyRead(4)));  // n, 0, 81, then the farewell
}

// Keys typed during the opening and the title wait for the main menu's first key read.
TEST(MenuLoopReplay, KeysTypedAheadWaitForTheMenu) {
    zebtest::ReplayOptions options;
    options.typeahead = true;
    const zebtest::Replay replay = zebtest::RunReplay("nq{Enter}", options);
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    // Between the sound answer and the menu's first key: the opening's hold, the title's steps.
    std::vector<std::string> delays;
    int keysRead = 0;
    for (const zebtest::Event& e : replay.events) {
        if (e.name == "key") ++keysRead;
        if (e.name == "delay" && keysRead == 1) delays.push_back(e.args);
    }
    EXPECT_EQ(std::count(delays.begin(), delays.end(), "3000"), 1);
    EXPECT_EQ(std::count(delays.begin(), delays.end(), "2"), 1500);
    EXPECT_EQ(replay.Named("key").size(), 3u);
    EXPECT_FALSE(replay.IsText(replay.FrameAtKeyRead(2)));
}

}  // namespace
