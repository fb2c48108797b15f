#pragma once
#include <memory>
#include "platform/backend.h"
namespace platform {
// The terminal backend: the console written with ANSI sequences, raw keyboard input.
std::unique_ptr<Backend> MakeTerminalBackend();
}  // namespace platform
