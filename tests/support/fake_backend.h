// An in-process backend for unit tests: keys from a list, delays only counted, a recording
// player, nothing shown. Waiting for a key when the list is empty ends the program with 3.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace zebtest {

class RecordingPlayer : public platform::MusicPlayer {
public:
    std::vector<std::string> calls;  // "InitPlayer", "SetChannelVolumes 255 255 255 255", ...
    uint16_t chosenDevice = 0;       // what ChooseOutputDevice answers
    uint16_t startStatus = 1;        // what StartModule reports
    std::vector<std::string>* sequence = nullptr;  // also recorded here, when set

    void InitPlayer() override { Record("InitPlayer"); }
    void ChooseOutputDevice(uint16_t& device) override;
    void SetChannelVolumes(uint16_t c1, uint16_t c2, uint16_t c3, uint16_t c4) override;
    void StartModule(uint16_t& status, uint16_t device, uint16_t mixRate, uint16_t skipVolumeSlide,
                     uint16_t songEndMode, std::string_view fileName) override;
    void StopModule() override { Record("StopModule"); }

private:
    void Record(std::string call);
};

class FakeBackend : public platform::Backend {
public:
    std::deque<uint8_t> pendingKeys;   // delivered one at a time when the program waits
    std::vector<uint16_t> delays;      // every Delay, in order
    std::vector<std::string> order;    // "delay N" and the player calls, in one sequence
    RecordingPlayer player;
    bool graphicsAvailable = true;
    bool inGraphics = false;

    FakeBackend() { player.sequence = &order; }

    void PollInput(platform::KeyQueue&) override {}
    void WaitInput(platform::KeyQueue& keys) override;
    void Sleep(uint16_t ms, platform::KeyQueue&) override {
        delays.push_back(ms);
        order.push_back("delay " + std::to_string(ms));
    }
    void TextChanged(const platform::TextScreen&) override {}
    bool OpenGraphics(const platform::GraphicsFrame&) override { return inGraphics = graphicsAvailable; }
    void GraphicsChanged() override {}
    void CloseGraphics() override { inGraphics = false; }
    platform::MusicPlayer& Player() override { return player; }
    void Finish(int) override {}
};

// Installs a fresh FakeBackend with these keys (and a clean console and key queue); the
// returned pointer stays valid until the next install.
FakeBackend& InstallFakeBackend(std::string_view keys = {});

}  // namespace zebtest
