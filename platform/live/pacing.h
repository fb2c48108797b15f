// The pace of a live screen, the window's or the browser tab's: when a picture is shown while the
// program draws, how long a Delay, a run of polls and a burst of text take, and when the text
// screen blinks. The backend gives it a clock and a way to wait for events (LiveScreen) and
// hands its keyboard, clock and drawing notices on to it; the rest of the backend is about
// showing a picture and taking in events.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/keyboard.h"
#include "platform/poll_pacer.h"

namespace platform {

// What a live backend does for its pacing. Times are milliseconds of a steady clock.
class LiveScreen {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    virtual double NowMs() = 0;
    // Waits for events until `wakeMs` at the latest (kForever: until one comes), and takes in
    // everything that has arrived; keys go into `keys`.
    virtual void WaitForEvents(double wakeMs, KeyQueue& keys) = 0;
    // Takes in what has arrived without waiting. A screen whose events come only while it waits
    // (the browser tab) leaves this out.
    virtual void TakeEvents(KeyQueue& /*keys*/) {}
    // Shows the picture as it stands; on the text screen, blinking cells and the cursor show only
    // while `blinkVisible`.
    virtual void Present(bool blinkVisible) = 0;

protected:
    ~LiveScreen() = default;
};

class LivePacing {
public:
    // Presenting more often than the display refreshes shows nothing more and would hold up the
    // drawing at every vsync.
    static constexpr double kFrameMs = 16;
    // A 1994 PC took about this long for one OutTextXY. Animations that write a text a
    // character at a time without pausing were seen typing at that pace; text drawn faster is
    // held back, a display frame at a time, so they still are.
    static constexpr double kTextPaceMs = 0.5;
    // Blinking cells and the cursor change every 250 ms: a 2 Hz blink, as on the VGA text screen.
    static constexpr double kBlinkHalfPeriodMs = 250;
    // A run of delays keeps to one schedule: each ends its own length after the last one ended,
    // so waking late and the drawing in between do not add up, and the run takes as long as its
    // delays do. Fallen further behind than this (a stalled machine), the schedule starts again
    // this far back rather than rushing through everything it missed.
    static constexpr double kMostCatchUpMs = 100;
    // A loop of polls looks at the clock once in this many polls between its pauses.
    static constexpr int kPollsPerLook = 16;

    // `showsWhileDrawing`: the screen can show a picture in the middle of the program's drawing
    // (the window); otherwise pictures are shown only when the program waits (the browser tab,
    // which draws only once it has the tab back).
    LivePacing(LiveScreen& screen, bool showsWhileDrawing);

    // The backend's calls, as the program makes them.
    void Poll(KeyQueue& keys);
    void WaitKey(KeyQueue& keys);
    void Delay(uint16_t ms, KeyQueue& keys);
    void Changed();   // the cells or the frame changed
    void TextDrawn();  // after its Changed
    void SetGraphics(bool shown);  // graphics mode shown (no blink) or the text screen

    // Running ahead, the program's time is its drawing alone, as in the replay: delays, the
    // pauses of a polling loop and text held to the period pace pass at once, and no picture is
    // shown until it ends (a deep link on its way to its screen). Ended, time is real again from
    // that moment.
    void RunAhead(bool on);
    bool RunningAhead() const { return runningAhead_; }

    // The picture must be shown again (the window was exposed, the mode changed).
    void MarkDirty() { dirty_ = true; }
    bool Dirty() const { return dirty_; }
    void PresentIfDirty() {
        if (dirty_) Present();
    }
    // When the screen next needs the program back: the blink on the text screen, a picture due.
    double WakeBefore(double deadlineMs) const;
    // Turns the blink when it is due.
    void StepBlink();

private:
    void Present();
    void PresentIfDue();
    void Wait(double deadlineMs, KeyQueue& keys);
    void PausePolling(KeyQueue& keys);

    LiveScreen& screen_;
    const bool showsWhileDrawing_;
    bool dirty_ = true;
    bool graphics_ = false;
    bool blinkVisible_ = true;
    double lastPresent_ = -kFrameMs;
    double lastTaken_ = -kFrameMs;  // when events were last taken in
    double textClock_ = 0;          // where text output would stand at the period pace
    double nextBlink_;
    double pauseEnd_ = 0;
    bool runningAhead_ = false;
    bool inDelayRun_ = false;  // since the last key wait, the program has delayed
    double delayEnd_ = 0;      // where the last delay ended on the schedule
    // The queue the program reads keys from, as it was last handed over; keys that come while
    // text is held back go there.
    KeyQueue* keys_ = nullptr;
    PollPacer polls_;
    int pollsSinceLook_ = 0;
};

}  // namespace platform
