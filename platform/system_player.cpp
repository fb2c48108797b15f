#include "platform/system_player.h"

namespace platform {

std::unique_ptr<MusicPlayer> MakeSystemPlayer() { return std::make_unique<SilentPlayer>(); }

}  // namespace platform
