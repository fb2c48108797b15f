#include "platform/live/pacing.h"

#include <algorithm>

namespace platform {

LivePacing::LivePacing(LiveScreen& screen, bool showsWhileDrawing)
    : screen_(screen), showsWhileDrawing_(showsWhileDrawing), nextBlink_(screen.NowMs() + kBlinkHalfPeriodMs) {}

void LivePacing::Poll(KeyQueue& keys) {
    keys_ = &keys;
    if (runningAhead_) return;
    // A loop that polls shows its picture in the pause after each run of polls; its first run
    // takes a pause's length from its start, as every later one does.
    if (!polls_.Polling()) pauseEnd_ = screen_.NowMs();
    if (polls_.Poll()) PausePolling(keys);
    // Between the pauses a look at the clock every few polls keeps events and the blink on time;
    // in the browser every look is a call out of the program, thousands a second.
    if (++pollsSinceLook_ < kPollsPerLook) return;
    pollsSinceLook_ = 0;
    const double now = screen_.NowMs();
    if (now - lastTaken_ >= kFrameMs) {
        lastTaken_ = now;
        screen_.TakeEvents(keys);
    }
    StepBlink();
}

void LivePacing::WaitKey(KeyQueue& keys) {
    keys_ = &keys;
    polls_.Paused();
    // What comes after a key is paced anew: the time spent waiting is nobody's to catch up.
    inDelayRun_ = false;
    // The next key is there already.
    if (runningAhead_ && !keys.Empty()) return;
    // The page is complete: show it now, whatever the frame pace.
    while (keys.Empty()) {
        PresentIfDirty();
        Wait(LiveScreen::kForever, keys);
    }
    PresentIfDirty();
}

void LivePacing::Delay(uint16_t ms, KeyQueue& keys) {
    keys_ = &keys;
    polls_.Paused();
    if (runningAhead_) return;
    double now = screen_.NowMs();
    const double from = inDelayRun_ ? std::clamp(delayEnd_, now - kMostCatchUpMs, now) : now;
    const double deadline = from + ms;
    inDelayRun_ = true;
    delayEnd_ = deadline;
    for (;;) {
        PresentIfDue();
        now = screen_.NowMs();
        if (now >= deadline) return;
        Wait(deadline, keys);
    }
}

void LivePacing::Changed() {
    dirty_ = true;
    if (!showsWhileDrawing_ || polls_.Polling() || runningAhead_) return;  // the next wait or poll pause shows it
    const double now = screen_.NowMs();
    if (now - lastPresent_ < kFrameMs) return;
    // While a long page is drawn the window shows it at the display's pace and keeps answering
    // the desktop.
    if (keys_) {
        lastTaken_ = now;
        screen_.TakeEvents(*keys_);
    }
    Present();
}

void LivePacing::TextDrawn() {
    if (runningAhead_) return;
    const double now = screen_.NowMs();
    textClock_ = std::max(textClock_, now) + kTextPaceMs;
    if (textClock_ - now < kFrameMs) return;
    // A frame's worth of text ahead of the period pace: show it and let the clock catch up.
    PresentIfDirty();
    while (keys_ && screen_.NowMs() < textClock_) Wait(textClock_, *keys_);
}

void LivePacing::RunAhead(bool on) {
    if (runningAhead_ && !on) {
        // Nothing of the time that did not pass is owed: schedules start from now.
        const double now = screen_.NowMs();
        inDelayRun_ = false;
        textClock_ = now;
        pauseEnd_ = now;
        dirty_ = true;
    }
    runningAhead_ = on;
}

void LivePacing::SetGraphics(bool shown) {
    graphics_ = shown;
    dirty_ = true;
}

double LivePacing::WakeBefore(double deadlineMs) const {
    double wake = deadlineMs;
    if (!graphics_) wake = std::min(wake, nextBlink_);
    if (dirty_) wake = std::min(wake, lastPresent_ + kFrameMs);
    return wake;
}

void LivePacing::StepBlink() {
    const double now = screen_.NowMs();
    if (now < nextBlink_) return;
    blinkVisible_ = !blinkVisible_;
    nextBlink_ = now + kBlinkHalfPeriodMs;
    if (!graphics_) dirty_ = true;
}

void LivePacing::Present() {
    lastPresent_ = screen_.NowMs();
    dirty_ = false;
    screen_.Present(blinkVisible_);
}

void LivePacing::PresentIfDue() {
    if (dirty_ && screen_.NowMs() - lastPresent_ >= kFrameMs) Present();
}

void LivePacing::Wait(double deadlineMs, KeyQueue& keys) {
    screen_.WaitForEvents(WakeBefore(deadlineMs), keys);
    lastTaken_ = screen_.NowMs();
    StepBlink();
}

// The pause after a run of polls (see PollPacer): the picture is shown and the program sleeps
// until one pause length after the last one ended, or until a key comes. A program slower than
// that pace is not held up further.
void LivePacing::PausePolling(KeyQueue& keys) {
    const double deadline = std::max(pauseEnd_ + PollPacer::kPauseMs, screen_.NowMs());
    for (;;) {
        PresentIfDue();
        if (screen_.NowMs() >= deadline || !keys.Empty()) break;
        Wait(deadline, keys);
    }
    pauseEnd_ = deadline;
}

}  // namespace platform
