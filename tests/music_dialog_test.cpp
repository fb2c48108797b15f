// The player's device dialog at the console cursor, and how the sound setup screen looks around
// it (the two empty lines after device 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/music_control.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/music_player.h"
#include "platform/program_end.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"

namespace {

using platform::OutputDevice;

// Row `row` (0-based) of the console as UTF-8, trailing blanks dropped.
std::string Row(const platform::TextScreen& screen, int row) {
    return platform::RowText(screen, row);
}

std::vector<OutputDevice> Entries(std::initializer_list<int> numbers, int noOutput) {
    std::vector<OutputDevice> list;
    for (int n : numbers)
        list.push_back({static_cast<uint8_t>(n), "Device " + std::to_string(n), n == noOutput});
    return list;
}

TEST(DeviceDialog, ListsEntriesAsksAndAnswersOnlyToListedLowerCaseLetters) {
    struct Case {
        const char* what;
        std::vector<OutputDevice> devices;
        std::string keys;
        uint16_t answer;
        std::size_t keysLeft;
        std::string promptRow;  // the prompt row afterwards: the echo, if any
    };
    const std::vector<OutputDevice> two = {{0, "WAV file"}, {1, "No sound", true}};
    const Case cases[] = {
        {"device 0 echoes its letter", two, "a", 0, 0, "Select an output device : a"},
        {"no-output entry: no echo, 255", two, "b", 255, 0, "Select an output device :"},
        {"upper case is ignored", two, "ABa", 0, 0, "Select an output device : a"},
        {"keys that list nothing are ignored", two,
         "xc1 \r\x1b"
         "b",
         255, 0, "Select an output device :"},
        {"an extended key is two ignored codes", two, std::string("\0H", 2) + "a", 0, 0,
         "Select an output device : a"},
        {"the first listed letter ends the dialog", two, "ab", 0, 1, "Select an output device : a"},
        {"skipped entries have no letter", Entries({0, 2, 5}, 5), "bdec", 2, 0,
         "Select an output device : c"},
        {"no-output entry in the middle of the numbers", Entries({0, 3, 7}, 7), "h", 255, 0,
         "Select an output device :"},
        {"sixteen entries: a to p", Entries({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15), "qo",
         14, 0, "Select an output device : o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zebtest::FakeBackend& backend = zebtest::InstallFakeBackend(c.keys);
        WriteLine("header");
        EXPECT_EQ(platform::RunDeviceDialog(c.devices), c.answer);
        EXPECT_EQ(backend.pendingKeys.size(), c.keysLeft);

        const platform::TextScreen& screen = platform::Console();
        int row = 1;
        for (const OutputDevice& d : c.devices)
            EXPECT_EQ(Row(screen, row++),
                      std::string(1, static_cast<char>('a' + d.number)) + ".    " + d.name);
        EXPECT_EQ(Row(screen, row++), "");
        EXPECT_EQ(Row(screen, row), c.promptRow);
        // Every answer ends the prompt line: the cursor waits at the start of the next row.
        EXPECT_EQ(screen.cursorRow, row + 1);
        EXPECT_EQ(screen.cursorColumn, 0);
    }
}

TEST(DeviceDialog, PromptWaitsBehindItsTextWithoutLineEnd) {
    zebtest::InstallFakeBackend("");  // no key: the dialog is still waiting when the keys run out
    try {
        platform::RunDeviceDialog({{0, "WAV file"}, {1, "No sound", true}});
        FAIL() << "the dialog returned without a key";
    } catch (const platform::ProgramEnd&) {
    }
    const platform::TextScreen& screen = platform::Console();
    EXPECT_EQ(Row(screen, 3), "Select an output device :");
    EXPECT_EQ(screen.cursorRow, 3);
    EXPECT_EQ(screen.cursorColumn, 26);  // right behind "Select an output device : "
}

// A player whose dialog is the real one, so the sound setup screen can be watched around it.
class DialogPlayer : public zebtest::RecordingPlayer {
public:
    void ChooseOutputDevice(uint16_t& device) override {
        device = platform::RunDeviceDialog({{0, "WAV file"}, {1, "Speaker"}, {2, "No sound", true}});
    }
};

// Keeps the console as it stood when "Einen Moment bitte ..." was written, before it is cleared.
class SetupWatcher : public zebtest::FakeBackend {
public:
    DialogPlayer dialogPlayer;
    platform::TextScreen beforeClear{};
    bool seen = false;

    platform::MusicPlayer& Player() override { return dialogPlayer; }
    void TextChanged(const platform::TextScreen& screen) override {
        if (seen) return;
        for (int row = 0; row < platform::kTextRows; ++row)
            if (Row(screen, row).find("Einen Moment bitte ...") != std::string::npos) {
                beforeClear = screen;
                seen = true;
            }
    }
};

TEST(SoundSetupScreen, TwoEmptyLinesFollowOnlyDeviceZero) {
    struct Case {
        const char* keys;  // device letter, rate key
        int emptyLines;
    };
    const Case cases[] = {{"a1", 2}, {"b1", 0}, {"c", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto owned = std::make_unique<SetupWatcher>();
        SetupWatcher& watcher = *owned;
        for (const char* k = c.keys; *k; ++k) watcher.pendingKeys.push_back(static_cast<uint8_t>(*k));
        platform::ResetProgramWide();
        platform::InstallBackend(std::move(owned));
        SoundSetup();
        ASSERT_TRUE(watcher.seen);
        const platform::TextScreen& s = watcher.beforeClear;
        int prompt = 0;
        while (prompt < platform::kTextRows && Row(s, prompt).rfind("Select an output device :", 0) != 0)
            ++prompt;
        ASSERT_LT(prompt, platform::kTextRows);
        for (int i = 1; i <= c.emptyLines; ++i) EXPECT_EQ(Row(s, prompt + i), "");
        EXPECT_EQ(Row(s, prompt + 1 + c.emptyLines), "Einen Moment bitte ...");
        EXPECT_EQ(s.cursorColumn, 22);  // no line end after the message
    }
    platform::InstallBackend(nullptr);
}

}  // namespace
