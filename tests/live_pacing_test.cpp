// The pace of the live screens (window and browser tab) on a fake clock: how long delays, runs of
// polls and bursts of text take, when pictures are shown, when the text screen blinks.
#include "platform/live/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::KeyQueue;
using platform::LivePacing;
using platform::LiveScreen;

// A screen on a clock that moves only when told to (the program's own work) or while waiting.
// Every wait wakes `oversleepMs` after it was asked to, as a real system's timer does; keys come
// at the times they are scheduled for and wake a wait.
class FakeScreen : public LiveScreen {
public:
    double NowMs() override { return now_; }

    void WaitForEvents(double wakeMs, KeyQueue& keys) override {
        ++waits_;
        lastWake_ = wakeMs;
        double until = wakeMs;
        if (!keyTimes_.empty()) until = std::min(until, keyTimes_.front());
        if (std::isinf(until)) {
            ADD_FAILURE() << "waits for ever at " << now_ << " ms with no key to come";
            keyTimes_.push_back(now_);
            until = now_;
        }
        now_ = std::max(now_, until + oversleepMs);
        TakeEvents(keys);
    }

    void TakeEvents(KeyQueue& keys) override {
        while (!keyTimes_.empty() && keyTimes_.front() <= now_) {
            keys.Push('k');
            keyTimes_.erase(keyTimes_.begin());
        }
    }

    void Present(bool blinkVisible) override { shown_.push_back({now_, blinkVisible}); }

    void Work(double ms) { now_ += ms; }
    void KeyAt(double ms) { keyTimes_.push_back(ms); }

    struct Shown {
        double atMs;
        bool blinkVisible;
    };
    double oversleepMs = 0;
    std::vector<Shown> shown_;
    int waits_ = 0;
    double lastWake_ = 0;

private:
    double now_ = 1000;  // not zero: nothing may take the start of the clock for "never"
    std::vector<double> keyTimes_;
};

// The window's pacing (it shows pictures while the program draws) on a fake screen.
struct Live {
    explicit Live(bool showsWhileDrawing = true) : pacing(screen, showsWhileDrawing) {}
    FakeScreen screen;
    LivePacing pacing;
    KeyQueue keys;
};

TEST(LivePacing, ARunOfDelaysTakesAsLongAsItsDelays) {
    // The title screen's shape: 1500 delays of 2 ms with a little drawing between them, on a
    // system whose timer wakes late. Paced from each delay's start, the lateness and the drawing
    // would add up to half as long again.
    struct Case {
        const char* what;
        int delays;
        uint16_t ms;
        double drawingMs;
        double oversleepMs;
    };
    const Case cases[] = {
        {"the title's 1500 short delays", 1500, 2, 0.3, 0.7},
        {"a late timer alone", 200, 10, 0, 1},
        {"drawing alone", 200, 10, 4, 0},
        {"an exact timer", 50, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Live live;
        live.screen.oversleepMs = c.oversleepMs;
        const double start = live.screen.NowMs();
        for (int i = 0; i < c.delays; ++i) {
            live.screen.Work(c.drawingMs);
            live.pacing.Delay(c.ms, live.keys);
        }
        const double took = live.screen.NowMs() - start;
        const double planned = static_cast<double>(c.delays) * c.ms;
        EXPECT_GE(took, planned);
        EXPECT_LE(took, planned + c.oversleepMs + c.drawingMs + 1e-6);
    }
}

TEST(LivePacing, EveryDelayWaitsItsLengthWhereNothingElseTakesTime) {
    Live live;
    for (uint16_t ms : {1, 7, 55, 250, 1000}) {
        const double start = live.screen.NowMs();
        live.pacing.Delay(ms, live.keys);
        EXPECT_EQ(live.screen.NowMs() - start, ms);
    }
}

TEST(LivePacing, AStallIsCaughtUpOnlyAsFarAsTheBound) {
    Live live;
    live.pacing.Delay(10, live.keys);
    live.screen.Work(5000);  // the machine stood still
    const double start = live.screen.NowMs();
    const int waitsBefore = live.screen.waits_;
    live.pacing.Delay(10, live.keys);
    EXPECT_EQ(live.screen.waits_, waitsBefore) << "the first delay after the stall is already due";
    for (int i = 1; i < 30; ++i) live.pacing.Delay(10, live.keys);
    // 300 ms of delays, of which the bound's worth came out of the stall.
    EXPECT_EQ(live.screen.NowMs() - start, 300 - LivePacing::kMostCatchUpMs);
}

TEST(LivePacing, ALongDrawingBetweenTwoDelaysComesOutOfTheSecond) {
    Live live;
    const double start = live.screen.NowMs();
    live.pacing.Delay(100, live.keys);
    live.screen.Work(60);
    live.pacing.Delay(100, live.keys);
    EXPECT_EQ(live.screen.NowMs() - start, 200);
}

TEST(LivePacing, AKeyWaitStartsTheScheduleAfresh) {
    Live live;
    live.pacing.Delay(10, live.keys);
    live.screen.KeyAt(live.screen.NowMs() + 3000);
    live.pacing.WaitKey(live.keys);
    ASSERT_FALSE(live.keys.Empty());
    live.keys.Pop();
    const double start = live.screen.NowMs();
    live.pacing.Delay(100, live.keys);
    EXPECT_EQ(live.screen.NowMs() - start, 100) << "the time spent on the key is not caught up";
}

TEST(LivePacing, AKeyDuringADelayStaysQueuedAndDoesNotShortenIt) {
    Live live;
    const double start = live.screen.NowMs();
    live.screen.KeyAt(start + 5);
    live.pacing.Delay(100, live.keys);
    EXPECT_EQ(live.screen.NowMs() - start, 100);
    EXPECT_EQ(live.keys.Size(), 1u);
}

TEST(LivePacing, APollingLoopMakesItsRoundsAtTheReplaysPace) {
    Live live;
    const double start = live.screen.NowMs();
    for (int i = 0; i < 5 * platform::PollPacer::kPollsInARun; ++i) live.pacing.Poll(live.keys);
    EXPECT_EQ(live.screen.NowMs() - start, 5 * platform::PollPacer::kPauseMs);

    // A loop slower than that pace is not held up further.
    Live slow;
    const int waits = slow.screen.waits_;
    for (int i = 0; i < 3 * platform::PollPacer::kPollsInARun; ++i) {
        slow.screen.Work(0.5);
        slow.pacing.Poll(slow.keys);
    }
    EXPECT_EQ(slow.screen.waits_, waits);
}

TEST(LivePacing, AKeyEndsThePauseOfAPollingLoop) {
    Live live;
    const double start = live.screen.NowMs();
    live.screen.KeyAt(start + 10);
    for (int i = 0; i < platform::PollPacer::kPollsInARun; ++i) live.pacing.Poll(live.keys);
    EXPECT_EQ(live.screen.NowMs() - start, 10);
    EXPECT_FALSE(live.keys.Empty());
}

TEST(LivePacing, WhileDrawingTheWindowShowsAPictureAFrameAtATime) {
    // 100 changes 1 ms apart: a picture at the first change and then each 16 ms.
    Live live;
    for (int i = 0; i < 100; ++i) {
        live.pacing.Changed();
        live.screen.Work(1);
    }
    ASSERT_EQ(live.screen.shown_.size(), 7u);
    for (std::size_t i = 1; i < live.screen.shown_.size(); ++i)
        EXPECT_EQ(live.screen.shown_[i].atMs - live.screen.shown_[i - 1].atMs, LivePacing::kFrameMs);
}

TEST(LivePacing, TheBrowserTabShowsThePictureOnlyWhenTheProgramWaits) {
    Live live(false);
    live.pacing.SetGraphics(true);
    for (int i = 0; i < 100; ++i) {
        live.pacing.Changed();
        live.screen.Work(1);
    }
    EXPECT_TRUE(live.screen.shown_.empty());
    live.screen.KeyAt(live.screen.NowMs() + 500);
    live.pacing.WaitKey(live.keys);
    EXPECT_EQ(live.screen.shown_.size(), 1u) << "the finished page, once";
}

TEST(LivePacing, TextDrawnFasterThanAPeriodPcIsHeldToItsPace) {
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "window" : "browser");
        Live live(window);
        live.pacing.SetGraphics(true);
        live.pacing.Delay(1, live.keys);  // the program has handed over its key queue
        const double start = live.screen.NowMs();
        for (int i = 0; i < 1000; ++i) {
            live.pacing.Changed();
            live.pacing.TextDrawn();
        }
        const double took = live.screen.NowMs() - start;
        EXPECT_GE(took, 1000 * LivePacing::kTextPaceMs - LivePacing::kFrameMs);
        EXPECT_LE(took, 1000 * LivePacing::kTextPaceMs);
        // Shown as it types, a frame at a time.
        EXPECT_GE(live.screen.shown_.size(), 25u);
    }
}

TEST(LivePacing, AWaitingTextScreenBlinksTwiceASecond) {
    Live live;
    const double start = live.screen.NowMs();
    live.screen.KeyAt(start + 1100);
    live.pacing.WaitKey(live.keys);
    std::vector<std::pair<double, bool>> shown;
    for (const auto& s : live.screen.shown_) shown.emplace_back(s.atMs - start, s.blinkVisible);
    const std::vector<std::pair<double, bool>> want = {
        {0, true}, {250, false}, {500, true}, {750, false}, {1000, true}};
    EXPECT_EQ(shown, want);
}

TEST(LivePacing, AWaitingGraphicsScreenSleepsUntilAKey) {
    Live live;
    live.pacing.SetGraphics(true);
    live.screen.KeyAt(live.screen.NowMs() + 60000);
    live.pacing.WaitKey(live.keys);
    EXPECT_EQ(live.screen.waits_, 1);
    EXPECT_TRUE(std::isinf(live.screen.lastWake_));
    EXPECT_EQ(live.screen.shown_.size(), 1u);
}

// A deep link on its way to its screen: the opening's 3 s, the title's delays, a polling loop, a
// page typed out and the keys the link has ready all pass on the program's drawing time alone,
// and nothing is shown; from the end of it, delays and the key wait are real again.
TEST(LivePacing, RunningAheadTakesNoTimeAndShowsNothingUntilItEnds) {
    for (const bool window : {true, false}) {
        SCOPED_TRACE(window ? "window" : "browser");
        Live live(window);
        live.pacing.SetGraphics(true);
        live.pacing.RunAhead(true);
        const double start = live.screen.NowMs();
        live.pacing.Delay(3000, live.keys);
        for (int i = 0; i < 1500; ++i) {
            live.pacing.Changed();
            live.pacing.Delay(2, live.keys);
        }
        for (int i = 0; i < 5000; ++i) live.pacing.Poll(live.keys);
        for (int i = 0; i < 1000; ++i) {
            live.pacing.Changed();
            live.pacing.TextDrawn();
        }
        live.keys.Push('x');  // the link's next key
        live.pacing.WaitKey(live.keys);
        EXPECT_EQ(live.screen.NowMs(), start);
        EXPECT_EQ(live.screen.waits_, 0);
        EXPECT_TRUE(live.screen.shown_.empty());

        live.keys.Pop();
        live.pacing.RunAhead(false);
        EXPECT_FALSE(live.pacing.RunningAhead());
        live.pacing.Delay(100, live.keys);
        EXPECT_EQ(live.screen.NowMs(), start + 100);
        // The picture it ran ahead to goes up at once.
        ASSERT_FALSE(live.screen.shown_.empty());
        EXPECT_EQ(live.screen.shown_.front().atMs, start);
        live.screen.KeyAt(start + 5000);
        live.pacing.WaitKey(live.keys);
        EXPECT_EQ(live.screen.NowMs(), start + 5000);
    }
}

}  // namespace
