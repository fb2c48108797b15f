#include "platform/window/window_counts.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

volatile std::sig_atomic_t countsAsked = 0;

void AskForCounts(int) { countsAsked = 1; }

}  // namespace

WindowCounts::WindowCounts() : opened_(std::chrono::steady_clock::now()) {
    const char* file = std::getenv("ZEBDISK_COUNTS");
    if (!file || !*file) return;
    file_ = file;
    struct sigaction action = {};
    action.sa_handler = AskForCounts;
    action.sa_flags = SA_RESTART;  // the music's and SDL's system calls go on undisturbed
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
}

void WindowCounts::WriteIfAsked() {
    if (!countsAsked || file_.empty()) return;
    countsAsked = 0;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - opened_);
    const std::string temporary = file_ + ".tmp";
    // A test's aid: a file that cannot be written is simply not there for it to read.
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) return;
    std::fprintf(out, "ms %lld\nwakeups %llu\npictures %llu\npolls %llu\n", static_cast<long long>(ms.count()),
                 static_cast<unsigned long long>(wakeups_), static_cast<unsigned long long>(pictures_),
                 static_cast<unsigned long long>(polls_));
    if (std::fclose(out) == 0) std::rename(temporary.c_str(), file_.c_str());
    else std::remove(temporary.c_str());
}

}  // namespace platform
