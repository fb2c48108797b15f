// What the window does while the program waits, counted for the tests that must tell a quiet
// wait from a spinning one however busy the machine is: how often it woke, how many pictures it
// put up, and how often the program polled for a key (a loop of polls is paced, see PollPacer). With ZEBDISK_COUNTS=FILE in the environment, SIGUSR1 asks for them: the
// window writes FILE (by a temporary name, then renamed, so it is never read half written) at
// its next wake-up, within a second. Without the variable nothing is installed.
//
// FILE holds one "name value" pair a line: `ms` (the window's clock since it opened), `wakeups`,
// `pictures`, `polls`.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

class WindowCounts {
public:
    WindowCounts();

    void Woke() { ++wakeups_; }
    void PictureShown() { ++pictures_; }
    void Polled() { ++polls_; }
    // Writes the file when it was asked for since the last time; cheap otherwise.
    void WriteIfAsked();

private:
    std::string file_;
    std::chrono::steady_clock::time_point opened_;
    uint64_t wakeups_ = 0;
    uint64_t pictures_ = 0;
    uint64_t polls_ = 0;
};

}  // namespace platform
