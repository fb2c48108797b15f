#include "platform/program_end.h"

#include <cstring>

#include "platform/backend.h"

namespace platform {

void EndProgram(int exitCode) {
    CurrentBackend().EndHere(exitCode);
    throw ProgramEnd{exitCode};
}

std::string CannotWrite(const std::string& path, int error) {
    return "cannot write " + path + ": " + (error ? std::strerror(error) : "write error");
}

void FailWrite(const std::string& path, int error) {
    throw RunFailure(exit_status::kWriteFailed, CannotWrite(path, error));
}

}  // namespace platform
