// What the window's and the browser's players have in common: a device list shown by the
// console dialog, the four channel volumes (kept for a module still to come), and libxmp's
// module, opened with them. Each player adds its device list, its sound output and its stop.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/music_player.h"
#include "platform/sound/module_mixer.h"

namespace platform {

class ModulePlayer : public MusicPlayer {
public:
    void ChooseOutputDevice(uint16_t& device) override;
    void SetChannelVolumes(uint16_t c1, uint16_t c2, uint16_t c3, uint16_t c4) override;
    void StartModule(uint16_t& status, uint16_t device, uint16_t mixRate, uint16_t skipVolumeSlide,
                     uint16_t songEndMode, std::string_view fileName) override;

protected:
    // Plays on entry `device` (its low 8 bits) of the list; returns StartModule's status.
    virtual uint16_t Start(unsigned device, int rate, bool skipVolumeSlide, bool repeat,
                           const std::string& path) = 0;

    // The module at `path`, ready to mix at `rate` with the volumes set so far; null with the
    // reason in `status` when it cannot be opened.
    std::unique_ptr<ModuleMixer> OpenModule(const std::string& path, int rate, bool repeat,
                                          bool skipVolumeSlide, uint16_t& status) const;

    std::vector<OutputDevice> devices_;
    std::array<uint8_t, 4> volumes_ = {255, 255, 255, 255};
    std::unique_ptr<ModuleMixer> module_;
};

}  // namespace platform
