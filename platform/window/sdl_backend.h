#pragma once
#include <memory>
#include "platform/backend.h"
namespace platform {
// The SDL window backend; nullptr when no display can be opened.
std::unique_ptr<Backend> TryMakeSdlBackend();
}  // namespace platform
