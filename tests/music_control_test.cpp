// Driving the player: the sound setup's calls and settings, the rate table, when the module is
// started, and the fade at the end.
#include "app/music_control.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"

namespace {

// Runs the sound setup, the module start and the closing fade against a recording backend, then
// compares the player calls, the settings and the unread keys with fixed expectations. RunSetup
// clears the program-wide state, installs a backend with scripted keys and returns copies, so a
// result does not depend on that backend staying installed. The StartMusic tests set the global
// SoundAnswer themselves and reset the program-wide state before they end. The fade test reads the
// backend's ordered log, where volume calls and delays are mixed, and rebuilds a timeline from it.
struct SetupResult {
    std::vector<std::string> calls;
    SoundSettingsRecord settings;
    std::size_t keysLeft;
};

SetupResult RunSetup(uint16_t device, std::string keys) {
    platform::ResetProgramWide();
    zebtest::FakeBackend& backend = zebtest::InstallFakeBackend(keys);
    // The recording player answers the device question with this number and takes no key for it,
    // so the scripted keys are left for the rate question.
    backend.player.chosenDevice = device;
    SoundSetup();
    return {backend.player.calls, SoundSettings, backend.pendingKeys.size()};
}

TEST(SoundSetup, RateKeyGivesItsMixingRate) {
    struct Case {
        std::string key;
        uint16_t rate;
    };
    // The keys 1 to 9 each pick a rate; the others here, 0 included, end at 10000, which 5 also
    // gives. The zero key needs its explicit length, since a string built from plain "\0" would be
    // empty and no key would be waiting.
    const Case cases[] = {
        {"1", 5000},  {"2", 6000},  {"3", 8000},   {"4", 9000},     {"5", 10000},
        {"6", 12000}, {"7", 14000}, {"8", 16000},  {"9", 18000},    {"0", 10000},
        {"x", 10000}, {"J", 10000}, {"\r", 10000}, {"\x1b", 10000}, {std::string("\0", 1), 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key code " + std::to_string(static_cast<int>(static_cast<uint8_t>(c.key[0]))));
        const SetupResult r = RunSetup(3, c.key);
        EXPECT_EQ(r.settings.mixRate, c.rate);
        EXPECT_EQ(r.keysLeft, 0u);
    }
}

TEST(SoundSetup, CallsTheDeviceDialogAndFillsTheSettings) {
    struct Case {
        uint16_t device;
        std::string keys;
        uint16_t rate;
        std::size_t keysLeft;  // with no device the rate key is not read
    };
    // With device 255 the key 1 stays unread and the rate is 10000, not the 5000 that the same key
    // gives for device 2.
    const Case cases[] = {{0, "9", 18000, 0}, {2, "1", 5000, 0}, {255, "1", 10000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("device " + std::to_string(c.device));
        const SetupResult r = RunSetup(c.device, c.keys);
        const std::vector<std::string> expected = {"InitPlayer",
                                                   "ChooseOutputDevice -> " + std::to_string(c.device),
                                                   "SetChannelVolumes 255 255 255 255"};
        EXPECT_EQ(r.calls, expected);
        EXPECT_EQ(r.settings.device, c.device);
        EXPECT_EQ(r.settings.mixRate, c.rate);
        EXPECT_EQ(r.settings.skipVolumeSlide, 0);
        EXPECT_EQ(r.settings.songEndMode, 4);
        EXPECT_EQ(r.keysLeft, c.keysLeft);
    }
}

TEST(StartMusic, StartsTheModuleOnlyForCapitalOrSmallJ) {
    const uint8_t answers[] = {'J', 'j', 'n', 'N', 'y', 13, 27, 0, '1', 0x8E};
    for (uint8_t answer : answers) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        zebtest::FakeBackend& backend = zebtest::InstallFakeBackend();
        SoundAnswer = answer;
        StartMusic("zeb1.mod", 255, 10000, 0, 4);
        std::vector<std::string> expected;
        if (answer == 'J' || answer == 'j') expected = {"StartModule 255 10000 0 4 zeb1.mod"};
        EXPECT_EQ(backend.player.calls, expected);
    }
    platform::ResetProgramWide();
}

TEST(StartMusic, PassesAtMost255CharactersOfTheName) {
    zebtest::FakeBackend& backend = zebtest::InstallFakeBackend();
    SoundAnswer = 'j';
    StartMusic(std::string(300, 'm'), 0, 8000, 0, 4);
    // Copied before the reset, so the checks below do not rely on what the reset leaves of the
    // backend.
    const std::vector<std::string> calls = backend.player.calls;
    platform::ResetProgramWide();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "StartModule 0 8000 0 4 " + std::string(255, 'm'));
}

// What a listener hears: the volume over time, from the player's calls and the delays between them.
TEST(FadeOutMusic, TheVolumeFallsFrom125To1AStepEvery15MsOverAbout2Seconds) {
    zebtest::FakeBackend& backend = zebtest::InstallFakeBackend();
    FadeOutMusic();
    const std::vector<std::string> order = backend.order;
    platform::ResetProgramWide();

    std::map<int, int> volumeFrom;  // ms since the fade began -> the volume from then on
    int ms = 0;
    for (const std::string& call : order) {
        std::istringstream words(call);
        std::string what;
        words >> what;
        // A delay only moves the clock; a volume is filed under the time reached so far, so the
        // first lands at 0 and the next at 15.
        if (what == "delay") {
            int length = 0;
            words >> length;
            ms += length;
            continue;
        }
        ASSERT_EQ(what, "SetChannelVolumes") << call;
        int c1, c2, c3, c4;
        words >> c1 >> c2 >> c3 >> c4;
        EXPECT_TRUE(c1 == c2 && c2 == c3 && c3 == c4) << "all four channels fade together: " << call;
        // A second volume at the same time would silently overwrite the first in the map, so it is
        // caught before the assignment.
        EXPECT_FALSE(volumeFrom.contains(ms)) << "two volumes at " << ms << " ms, one never heard";
        volumeFrom[ms] = c1;
    }
    // begin() and rbegin() below need at least one entry.
    ASSERT_FALSE(volumeFrom.empty());
    EXPECT_EQ(ms, 125 * 15) << "the whole fade, the last step held too, before the player stops";
    EXPECT_EQ(volumeFrom.begin()->first, 0) << "the first step comes at once";
    EXPECT_EQ(volumeFrom.rbegin()->first, ms - 15);
    for (const auto& [from, volume] : volumeFrom) {
        EXPECT_EQ(from % 15, 0) << from;
        // Worked through: 125 at 0 ms, 25 at 1500 ms and 1 at 1860 ms, which is 15 ms before the
        // end at 1875.
        EXPECT_EQ(volume, 125 - from / 15) << "at " << from << " ms";
    }
}

}  // namespace
