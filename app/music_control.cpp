/*
 * Carries the reader's sound choice to the music player: SoundSetup fills SoundSettings, the
 * caller passes those values to StartMusic, and FadeOutMusic lowers the four channels together at
 * the end. StartMusic reads SoundAnswer itself, so the answer has to be stored before the call.
 */
#include "app/music_control.h"

#include <string>

#include "app/console_screens.h"
#include "app/program.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/music_player.h"
#include "platform/program_wide.h"

namespace {
platform::ProgramWide<SoundSettingsRecord> soundSettings;
}  // namespace

SoundSettingsRecord& SoundSettings = soundSettings;

uint16_t MixRateForKey(int key) {
    static constexpr uint16_t kRates[] = {5000, 6000, 8000, 9000, 10000, 12000, 14000, 16000, 18000};
    // For '4' the index is 3, giving 9000; the range test keeps it within 0 to 8.
    if (key >= '1' && key <= '9') return kRates[key - '1'];
    return 10000;
}

void SoundSetup() {
    bool noDevice = false;
    ClearScreen();
    SoundSetupHeader();
    InitPlayer();
    ChooseOutputDevice(SoundSettings.device);
    if (SoundSettings.device == platform::kNoSoundDevice) noDevice = true;
    if (SoundSettings.device == 0) {
        WriteLine();
        WriteLine();
    }
    WriteText("Einen Moment bitte ...");
    ClearScreen();
    RateMenuScreen();
    // Without a device the menu is drawn but no key is awaited, and -1 yields 10000.
    const int key = noDevice ? -1 : WaitKey();
    SoundSettings.mixRate = MixRateForKey(key);
    SoundSettings.skipVolumeSlide = 0;
    SoundSettings.songEndMode = 4;
    SetChannelVolumes(255, 255, 255, 255);
}

void StartMusic(std::string_view fileName, uint16_t device, uint16_t mixRate, uint16_t skipVolumeSlide,
                uint16_t songEndMode) {
    // substr clamps its count, so a shorter or empty name passes whole.
    const std::string name(fileName.substr(0, 255));
    uint16_t status = 0;
    if (SoundAnswer == 'J') StartModule(status, device, mixRate, skipVolumeSlide, songEndMode, name);
    if (SoundAnswer == 'j') StartModule(status, device, mixRate, skipVolumeSlide, songEndMode, name);
}

void FadeOutMusic() {
    // v is unsigned, so the loop has to end at 1: a test for v >= 0 would never fail.
    for (uint16_t v = 125; v >= 1; --v) {
        SetChannelVolumes(v, v, v, v);
        Delay(15);
    }
}
