#include "platform/run.h"

#include "platform/program_end.h"
#ifdef __EMSCRIPTEN__
#include "platform/browser_backend.h"
#else
#include "platform/sdl_backend.h"
#include "platform/terminal_backend.h"
#endif

namespace platform {

int RunOnBackend(std::unique_ptr<Backend> backend, const std::function<int()>& program) {
    InstallBackend(std::move(backend));
    int exitCode;
    try {
        exitCode = program();
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
        // Every way out that skips the normal end still stops the music.
        try {
            CurrentBackend().Player().StopModule();
        } catch (const ProgramEnd&) {
        }
    }
    try {
        CurrentBackend().Finish(exitCode);
    } catch (const ProgramEnd&) {
    }
    InstallBackend(nullptr);
    return exitCode;
}

std::unique_ptr<Backend> OpenInteractiveBackend() {
#ifdef __EMSCRIPTEN__
    return MakeBrowserBackend();
#else
    if (auto window = TryMakeSdlBackend()) return window;
    return MakeTerminalBackend();
#endif
}

}  // namespace platform
