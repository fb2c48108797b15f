#include "platform/replay_player.h"

#include <string>

namespace platform {
namespace {

class LoggingPlayer : public MusicPlayer {
public:
    explicit LoggingPlayer(ReplayPlayerHooks hooks) : hooks_(std::move(hooks)) {}

    void InitPlayer() override { hooks_.log("player InitPlayer"); }
    void ChooseOutputDevice(uint16_t& device) override {
        device = RunDeviceDialog({{0, "WAV file"}, {1, "No sound", true}});
        hooks_.log("player ChooseOutputDevice -> " + std::to_string(device));
    }
    void SetChannelVolumes(uint16_t c1, uint16_t c2, uint16_t c3, uint16_t c4) override {
        hooks_.log("player SetChannelVolumes " + std::to_string(c1) + " " + std::to_string(c2) + " " +
                   std::to_string(c3) + " " + std::to_string(c4));
    }
    void StartModule(uint16_t& status, uint16_t device, uint16_t mixRate, uint16_t skipVolumeSlide,
                     uint16_t songEndMode, std::string_view fileName) override {
        status = 1;
        hooks_.log("player StartModule " + std::to_string(device) + " " + std::to_string(mixRate) + " " +
                   std::to_string(skipVolumeSlide) + " " + std::to_string(songEndMode) + " " +
                   std::string(fileName) + " -> " + std::to_string(status));
    }
    void StopModule() override { hooks_.log("player StopModule"); }

private:
    ReplayPlayerHooks hooks_;
};

}  // namespace

std::unique_ptr<MusicPlayer> MakeReplayPlayer(ReplayPlayerHooks hooks) {
    return std::make_unique<LoggingPlayer>(std::move(hooks));
}

}  // namespace platform
