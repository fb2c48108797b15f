#include "platform/program_end.h"

#include <cstring>

#ifdef __EMSCRIPTEN__
#include "platform/browser_backend.h"
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
// The browser build has no C++ exceptions (Asyncify cannot resume a wait inside a try block
// compiled for them), so an end from deep inside the program finishes here: the music stops,
// the last screen stays until a key or a click, and the page starts again.
void EndProgram(int exitCode) {
    CurrentBackend().Player().StopModule();
    CurrentBackend().Finish(exitCode);
    RestartBrowserPage();
}
#else
void EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }
#endif

std::string CannotWrite(const std::string& path, int error) {
    return "cannot write " + path + ": " + (error ? std::strerror(error) : "write error");
}

void FailWrite(const std::string& path, int error) {
    throw RunFailure(exit_status::kWriteFailed, CannotWrite(path, error));
}

}  // namespace platform
