// The player of the interactive backends: the module decoded and mixed in the background and
// played through the system's sound output.
#pragma once

#include <memory>

#include "platform/music_player.h"

namespace platform {

std::unique_ptr<MusicPlayer> MakeSystemPlayer();

}  // namespace platform
