// Placeholder until the window backend lands.
#include "platform/sdl_backend.h"

namespace platform {
std::unique_ptr<Backend> TryMakeSdlBackend() { return nullptr; }
}  // namespace platform
