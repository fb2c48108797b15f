// The program under abuse: a flood of keys while a page draws, and a long session of menu round
// trips in the replay.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "articles/articles.h"
#include "graphics/graphics_start.h"
#include "platform/keyboard.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"
#include "tests/support/replay.h"

extern char** environ;

namespace {

// Keys arrive while the page draws, as the window's event pump queues them between drawing
// operations: `flood` keys in all, a few at every change of the picture.
class FloodingBackend final : public zebtest::FakeBackend {
public:
    explicit FloodingBackend(int flood) : flood_(flood) {}
    int offered = 0;
    int accepted = 0;
    std::size_t largestQueue = 0;

    void GraphicsChanged() override {
        platform::KeyQueue& keys = platform::Keys();
        for (int i = 0; i < 100 && offered < flood_; ++i) {
            // Keys numbered 1, 2, ... 250, 1, ... so the order read can be checked.
            if (keys.Push(static_cast<uint8_t>(offered % 250 + 1))) ++accepted;
            ++offered;
        }
        largestQueue = std::max(largestQueue, keys.Size());
    }

private:
    int flood_;
};

TEST(KeyFloodTest, TenThousandKeysWhileAPageDrawsFillTheQueueAndTheRestAreDropped) {
    platform::ResetProgramWide();
    auto owned = std::make_unique<FloodingBackend>(10000);
    FloodingBackend& backend = *owned;
    platform::InstallBackend(std::move(owned));
    GraphicsStart();
    // The contact page and the four list pages: five key reads, all served from the flood.
    MailboxContactsArticle();

    // The whole flood comes while the first page draws; the queue takes what it holds.
    EXPECT_EQ(backend.offered, 10000);
    EXPECT_EQ(backend.accepted, static_cast<int>(platform::KeyQueue::kCapacity));
    EXPECT_LE(backend.largestQueue, platform::KeyQueue::kCapacity);
    // What is left is the flood's beginning, in order: the keys that came while it was full
    // were dropped, not queued behind it.
    platform::KeyQueue& keys = platform::Keys();
    ASSERT_FALSE(keys.Empty());
    std::vector<int> left;
    while (!keys.Empty()) left.push_back(keys.Pop());
    EXPECT_EQ(left.front(), 6);  // keys 1-5 turned the pages
    for (std::size_t i = 1; i < left.size(); ++i)
        ASSERT_EQ(left[i], left[i - 1] % 250 + 1) << "out of order at " << i;
    platform::ResetProgramWide();
}

// The soak test is not in a sanitizer build: its quarantine holds freed memory on purpose, so its
// peak is no measure. (Left out rather than skipped: the suite counts a skipped test as failed.)
#if !defined(__SANITIZE_ADDRESS__)
// Runs zebdisk-replay with this key script and no frame files; its exit status and peak
// resident size in KB.
struct ReplayRun {
    int status = -1;
    long peakKb = 0;
};
ReplayRun RunReplayMeasured(const std::string& script) {
    const std::filesystem::path dir = zebtest::ScratchDir("soak");
    std::ofstream(dir / "keys.txt") << script;
    const std::string program = (zebtest::EditionDir() / "zebdisk-replay").string();
    std::vector<std::string> args = {program, "--keys", (dir / "keys.txt").string(), "--out", (dir / "out").string(),
                                     "--frames", "none"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, zebtest::EditionDir().c_str());
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ReplayRun run;
    if (failed) return run;
    int status = 0;
    rusage usage{};
    // Only a signal may cut the wait short; any other failure (ECHILD) ends it.
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) return run;
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKb = usage.ru_maxrss;
    return run;
}

std::string RoundTrips(int count) {
    std::string script = "n";
    for (int i = 0; i < count; ++i) script += "px";  // the PD tip's page and back to the menu
    return script + "q{Enter}";
}

TEST(SoakTest, AHundredThousandMenuRoundTripsNeedNoMoreMemoryThanAThousand) {
    const ReplayRun shortRun = RunReplayMeasured(RoundTrips(1000));
    const ReplayRun longRun = RunReplayMeasured(RoundTrips(100000));
    ASSERT_EQ(shortRun.status, 0);
    ASSERT_EQ(longRun.status, 0);
    std::printf("peak resident: %ld KB after 1,000 round trips, %ld KB after 100,000\n", shortRun.peakKb,
                longRun.peakKb);
    // Ten bytes kept per round trip would be a megabyte.
    EXPECT_LT(longRun.peakKb - shortRun.peakKb, 1024);
}
#endif

}  // namespace
