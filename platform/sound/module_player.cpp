#include "platform/sound/module_player.h"

namespace platform {

void ModulePlayer::ChooseOutputDevice(uint16_t& device) {
    if (devices_.empty()) InitPlayer();
    device = RunDeviceDialog(devices_);
}

void ModulePlayer::SetChannelVolumes(uint16_t c1, uint16_t c2, uint16_t c3, uint16_t c4) {
    volumes_ = {static_cast<uint8_t>(c1), static_cast<uint8_t>(c2), static_cast<uint8_t>(c3),
                static_cast<uint8_t>(c4)};
    if (module_) module_->SetChannelVolumes(volumes_);
}

void ModulePlayer::StartModule(uint16_t& status, uint16_t device, uint16_t mixRate, uint16_t skipVolumeSlide,
                            uint16_t songEndMode, std::string_view fileName) {
    status = Start(device & 0xFF, mixRate, skipVolumeSlide != 0, songEndMode == 4, std::string(fileName));
}

std::unique_ptr<ModuleMixer> ModulePlayer::OpenModule(const std::string& path, int rate, bool repeat,
                                                 bool skipVolumeSlide, uint16_t& status) const {
    auto module = std::make_unique<ModuleMixer>();
    status = module->Open(path, rate, repeat, skipVolumeSlide);
    if (status != ModuleMixer::kPlaying) return nullptr;
    module->SetChannelVolumes(volumes_);
    return module;
}

}  // namespace platform
