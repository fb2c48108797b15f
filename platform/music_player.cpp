#include "platform/music_player.h"

#include "platform/backend.h"

namespace {
platform::MusicPlayer& Player() { return platform::CurrentBackend().Player(); }
}  // namespace

void InitPlayer() { Player().InitPlayer(); }

void ChooseOutputDevice(uint16_t& device) { Player().ChooseOutputDevice(device); }

void SetChannelVolumes(uint16_t channel1, uint16_t channel2, uint16_t channel3, uint16_t channel4) {
    Player().SetChannelVolumes(channel1, channel2, channel3, channel4);
}

void StartModule(uint16_t& status, uint16_t device, uint16_t mixRate, uint16_t skipVolumeSlide,
                 uint16_t songEndMode, std::string_view fileName) {
    Player().StartModule(status, device, mixRate, skipVolumeSlide, songEndMode, fileName);
}

void StopModule() { Player().StopModule(); }
