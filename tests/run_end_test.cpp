// The ways a run can end, on a backend that records them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/program_end.h"
#include "platform/run.h"
#include "tests/support/fake_backend.h"

namespace {

// Every way the program can end goes through the same tidy end: the music stopped (unless the
// program returned and stopped it itself), Finish told the final status, one message for a
// failure, and the status returned.
class EndRecordingBackend final : public zebtest::FakeBackend {
public:
    explicit EndRecordingBackend(std::vector<int>& finished, bool finishFails)
        : finished_(finished), finishFails_(finishFails) {}
    void Finish(int exitCode) override {
        std::fputs("(finished)\n", stderr);  // a terminal is restored here: the message comes after
        finished_.push_back(exitCode);
        if (finishFails_) platform::FailWrite("out/events.log", ENOSPC);
    }
    std::vector<std::string>* playerCalls = nullptr;
    ~EndRecordingBackend() override { *playerCalls = player.calls; }

private:
    std::vector<int>& finished_;
    bool finishFails_;
};

TEST(RunOnBackendTest, EveryWayOutStopsTheMusicFinishesAndEndsWithItsStatus) {
    struct Case {
        const char* name;
        std::function<int()> program;
        bool finishFails;
        int finishedWith;  // the status Finish is told
        int status;
        const char* message;  // on standard error, after "<program>: "
        bool musicStopped;
    };
    const Case cases[] = {
        {"returns", [] { return 0; }, false, 0, 0, "", false},
        {"EndProgram", []() -> int { platform::EndProgram(3); }, false, 3, 3, "", true},
        {"a failure", []() -> int { platform::FailWrite("out/0001.png", ENOSPC); }, false, 4, 4,
         "cannot write out/0001.png: No space left on device", true},
        {"an unexpected exception", []() -> int { throw std::runtime_error("boom"); }, false, 70, 70,
         "unexpected error: boom", true},
        {"something not an exception", []() -> int { throw 42; }, false, 70, 70, "unexpected error", true},
        {"returns, then Finish fails", [] { return 0; }, true, 0, 4,
         "cannot write out/events.log: No space left on device", false},
        {"fails, then Finish fails too", []() -> int { throw std::runtime_error("boom"); }, true, 70, 70,
         "unexpected error: boom", true},
    };
    for (const Case& c : cases) {
        std::vector<int> finished;
        std::vector<std::string> playerCalls;
        auto backend = std::make_unique<EndRecordingBackend>(finished, c.finishFails);
        backend->playerCalls = &playerCalls;
        testing::internal::CaptureStderr();
        const int status = platform::RunOnBackend(std::move(backend), c.program);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.name;
        ASSERT_EQ(finished.size(), 1u) << c.name;
        EXPECT_EQ(finished[0], c.finishedWith) << c.name;
        const std::string wanted =
            "(finished)\n" + (*c.message ? program_invocation_short_name + std::string(": ") + c.message + "\n" : "");
        EXPECT_EQ(said, wanted) << c.name;
        EXPECT_EQ(std::count(playerCalls.begin(), playerCalls.end(), "StopModule"), c.musicStopped ? 1 : 0)
            << c.name;
    }
}

}  // namespace
