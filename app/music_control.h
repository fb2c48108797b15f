// Driving the music player: the sound setup, starting the module and the fade at the end.
#pragma once

#include <cstdint>
#include <string_view>

struct SoundSettingsRecord {
    uint16_t device = 0;
    uint16_t mixRate = 0;
    uint16_t skipVolumeSlide = 0;
    uint16_t songEndMode = 0;
};
extern SoundSettingsRecord& SoundSettings;

// The mixing rate a key on the rate menu stands for ("1"-"9"; anything else 10000 Hz).
uint16_t MixRateForKey(int key);  // key -1: no key read

void SoundSetup();
void StartMusic(std::string_view fileName, uint16_t device, uint16_t mixRate, uint16_t skipVolumeSlide,
                uint16_t songEndMode);
void FadeOutMusic();
