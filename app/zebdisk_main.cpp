// ZEB-DISK 04/94: the magazine in a window (or, without a display, in the terminal).
#include <memory>
#include <utility>

#include "app/program.h"
#include "platform/run.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/window/sdl_backend.h"

int main() {
    platform::KeepStandardStreamsOpen();
    std::unique_ptr<platform::Backend> backend = platform::TryMakeSdlBackend();
    if (!backend) backend = platform::MakeTerminalBackend();
    return platform::RunOnBackend(std::move(backend), ZebDiskProgram);
}
