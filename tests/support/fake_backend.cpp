/*
 * Gives unit tests a scripted keyboard and a player that only keeps its calls as strings.
 * InstallFakeBackend hands the backend to the platform layer and returns a reference, through
 * which a test reads back what the program did. The player overrides log through Record.
 */
#include "tests/support/fake_backend.h"

#include <memory>

#include "platform/console.h"
#include "platform/program_end.h"

namespace zebtest {

void RecordingPlayer::Record(std::string call) {
    // The copy goes into the shared sequence first, because the move below leaves call without a
    // usable value.
    if (sequence) sequence->push_back(call);
    calls.push_back(std::move(call));
}

void RecordingPlayer::ChooseOutputDevice(uint16_t& device) {
    device = chosenDevice;
    Record("ChooseOutputDevice -> " + std::to_string(device));
}

void RecordingPlayer::SetChannelVolumes(uint16_t c1, uint16_t c2, uint16_t c3, uint16_t c4) {
    Record("SetChannelVolumes " + std::to_string(c1) + " " + std::to_string(c2) + " " +
                    std::to_string(c3) + " " + std::to_string(c4));
}

void RecordingPlayer::StartModule(uint16_t& status, uint16_t device, uint16_t mixRate, uint16_t skipVolumeSlide,
                                  uint16_t songEndMode, std::string_view fileName) {
    status = startStatus;
    Record("StartModule " + std::to_string(device) + " " + std::to_string(mixRate) + " " +
                    std::to_string(skipVolumeSlide) + " " + std::to_string(songEndMode) + " " +
                    std::string(fileName));
}

void FakeBackend::WaitInput(platform::KeyQueue& keys) {
    // front() needs a non-empty list, so running out of keys is handled first.
    if (pendingKeys.empty()) platform::EndProgram(3);
    keys.Push(pendingKeys.front());
    pendingKeys.pop_front();
}

FakeBackend& InstallFakeBackend(std::string_view keys) {
    auto backend = std::make_unique<FakeBackend>();
    for (char c : keys) backend->pendingKeys.push_back(static_cast<uint8_t>(c));
    // Taken before the move: the object stays in place while its ownership passes on.
    FakeBackend& installed = *backend;
    platform::InstallBackend(std::move(backend));
    platform::Keys().Clear();
    platform::ResetConsole();
    return installed;
}

}  // namespace zebtest
