// The replay's player: every call is logged as an event; with an audio target the music is
// rendered in virtual time into a WAV file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/music_player.h"

namespace platform {

struct ReplayPlayerHooks {
    std::function<void(const std::string&)> log;  // writes one events.log line (the time is added)
    std::function<uint64_t()> nowMs;              // the virtual clock
    std::string audioPath;                        // empty: no WAV
};

std::unique_ptr<MusicPlayer> MakeReplayPlayer(ReplayPlayerHooks hooks);

}  // namespace platform
