#include "platform/sound/xmp_player.h"

namespace platform {

void XmpPlayer::ChooseOutputDevice(uint16_t& device) {
    if (devices_.empty()) InitPlayer();
    device = RunDeviceDialog(devices_);
}

void XmpPlayer::SetChannelVolumes(uint16_t c1, uint16_t c2, uint16_t c3, uint16_t c4) {
    volumes_ = {static_cast<uint8_t>(c1), static_cast<uint8_t>(c2), static_cast<uint8_t>(c3),
                static_cast<uint8_t>(c4)};
    if (module_) module_->SetChannelVolumes(volumes_);
}

void XmpPlayer::StartModule(uint16_t& status, uint16_t device, uint16_t mixRate, uint16_t skipVolumeSlide,
                            uint16_t songEndMode, std::string_view fileName) {
    status = Start(device & 0xFF, mixRate, skipVolumeSlide != 0, songEndMode == 4, std::string(fileName));
}

std::unique_ptr<XmpModule> XmpPlayer::OpenModule(const std::string& path, int rate, bool repeat,
                                                 bool skipVolumeSlide, uint16_t& status) const {
    auto module = std::make_unique<XmpModule>();
    status = module->Open(path, rate, repeat, skipVolumeSlide);
    if (status != XmpModule::kPlaying) return nullptr;
    module->SetChannelVolumes(volumes_);
    return module;
}

}  // namespace platform
