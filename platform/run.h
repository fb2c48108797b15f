// Running the program on a backend: installs it, runs `program`, and turns every way out
// (normal return, EndProgram, window closed) into one exit code with the music stopped. A
// RunFailure or any other exception ends it the same tidy way: its message on standard error,
// its status (exit_status::kInternalError for an unexpected one) returned.
#pragma once

#include <functional>
#include <memory>

#include "platform/backend.h"

namespace platform {

int RunOnBackend(std::unique_ptr<Backend> backend, const std::function<int()>& program);

// Opens /dev/null on each of the standard streams 0-2 that was closed at start. Otherwise the
// next file opened (the X connection, a frame) takes its number, and a message meant for
// standard error is written into it. First thing in main.
void KeepStandardStreamsOpen();

}  // namespace platform
