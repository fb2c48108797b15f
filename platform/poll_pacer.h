// Pacing of a program that polls for keys in a loop of its own with no pause in it (the
// twinkling stars run such a loop until a key is pressed). Left alone, it would run as fast as
// the CPU allows: a core spinning, and a picture that turns into noise before anyone sees it.
// So every backend pauses after each run of kPollsInARun polls that had
// no pause of the program's own (a Delay or a key wait) in between: the window shows the
// picture and sleeps, the replay advances its clock. The loop therefore makes the same rounds
// in the same time in the window and in the replay: kPollsInARun per kPauseMs.
#pragma once

#include <cstdint>

namespace platform {

class PollPacer {
public:
    // 200 rounds per 40 ms, 5000 a second: the bands of stars fill over a few seconds (a tenth
    // of them lit after one and a half) and go on sparkling, where an unpaced loop shows noise
    // at once. 25 pictures a second are plenty for stars, and each one shown costs CPU.
    static constexpr int kPollsInARun = 200;
    static constexpr uint16_t kPauseMs = 40;

    // Counts one poll; true when it ends a run, so the backend pauses now.
    bool Poll() {
        polling_ = true;
        if (++polls_ < kPollsInARun) return false;
        polls_ = 0;
        return true;
    }
    // Polls have come since the program last paused by itself: a loop is running, and the
    // backend's pauses show its work.
    bool Polling() const { return polling_; }
    // The program paused by itself: the next poll starts a new run.
    void Paused() {
        polls_ = 0;
        polling_ = false;
    }

private:
    int polls_ = 0;
    bool polling_ = false;
};

}  // namespace platform
