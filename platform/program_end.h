// Ending the program from anywhere: the exit code travels up to main, which stops the music,
// lets the backend finish (last replay frame, terminal restored) and returns it.
#pragma once

namespace platform {

struct ProgramEnd {
    int exitCode;
};

[[noreturn]] void EndProgram(int exitCode);

}  // namespace platform
