// Placeholder until the terminal backend lands.
#include "platform/terminal_backend.h"

namespace platform {
std::unique_ptr<Backend> MakeTerminalBackend() { return nullptr; }
}  // namespace platform
