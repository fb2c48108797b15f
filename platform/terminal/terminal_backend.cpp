// The terminal backend: the console's cells drawn with ANSI sequences on the alternate screen,
// keys read raw and decoded, the clock a poll() deadline. Without a terminal on stdin the keys
// come from the pipe; without one on stdout each screen the program waits on is written as text.
#include "platform/terminal/terminal_backend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>

#include "platform/poll_pacer.h"
#include "platform/program_end.h"
#include "platform/system_sound/system_player.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_tty.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// Milliseconds from `now` to `until`, rounded up so a wait never ends just short of it.
int MsUntil(Clock::time_point now, Clock::time_point until) {
    if (until <= now) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

void WriteOut(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(kOut, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd out{kOut, POLLOUT, 0};
                poll(&out, 1, -1);
                continue;
            }
            return;  // the terminal is gone; nothing left to show it to
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

class TerminalBackend : public Backend {
public:
    TerminalBackend() : outputIsTerminal_(isatty(kOut)), player_(MakeSystemPlayer()) {
        tty::Begin(kIn, kOut);
        FitToTerminal();
    }

    ~TerminalBackend() override { tty::End(); }

    void PollInput(KeyQueue& keys) override {
        const auto pause = std::chrono::milliseconds(pacer_.Poll() ? PollPacer::kPauseMs : 0);
        Pump(keys, Clock::now() + pause);
    }

    void WaitInput(KeyQueue& keys) override {
        pacer_.Paused();
        WriteTranscriptIfChanged();
        Pump(keys, std::nullopt);
    }

    void Sleep(uint16_t ms, KeyQueue& keys) override {
        pacer_.Paused();
        Pump(keys, Clock::now() + std::chrono::milliseconds(ms));
    }

    void TextChanged(const TextScreen& screen) override {
        screen_ = &screen;
        unpainted_ = true;
        untranscribed_ = true;
    }

    bool OpenGraphics(const GraphicsFrame&) override { return false; }
    void GraphicsChanged() override {}
    void CloseGraphics() override {}

    MusicPlayer& Player() override { return *player_; }

    void Finish(int) override {
        Paint();
        if (outputIsTerminal_) {
            // The last screen stays readable on the normal screen, as a DOS program's did.
            tty::End();
            WriteOut(ScreenTranscript(*screen_, true));
        } else {
            WriteTranscriptIfChanged();
            tty::End();
        }
    }

private:
    // Reads keys and handles redraws until `deadline`; without one, until a key is queued.
    // A deadline already past makes one round that does not block.
    void Pump(KeyQueue& keys, std::optional<Clock::time_point> deadline) {
        for (bool first = true;; first = false) {
            Paint();
            const Clock::time_point now = Clock::now();
            if (!deadline && !keys.Empty()) return;
            if (deadline && now >= *deadline && !first) return;
            if (!deadline && inputEnded_ && !decoder_.Pending())  // no key can come any more
                throw RunFailure(exit_status::kOutOfKeys, "standard input ended while the program waited for a key");

            int timeout = deadline ? MsUntil(now, *deadline) : -1;
            if (decoder_.Pending()) {
                const int escape = MsUntil(now, escapeDeadline_);
                timeout = timeout < 0 ? escape : std::min(timeout, escape);
            }
            pollfd fds[2];
            nfds_t count = 0;
            if (tty::WakeFd() >= 0) fds[count++] = {tty::WakeFd(), POLLIN, 0};
            // A full queue leaves further keys with the system, in order, until there is room.
            const bool room = keys.Size() + kReadSize + kPendingMargin <= KeyQueue::kCapacity;
            const nfds_t input = count;
            if (!inputEnded_ && room) fds[count++] = {kIn, POLLIN, 0};

            if (poll(fds, count, timeout) < 0) {
                if (errno == EINTR) continue;
                inputEnded_ = true;
                continue;
            }
            for (nfds_t i = 0; i < count; ++i) {
                if (fds[i].revents == 0) continue;
                if (i == input) {
                    ReadInput(keys);
                } else {
                    tty::DrainWake();
                    FitToTerminal();
                }
            }
            if (decoder_.Pending() && Clock::now() >= escapeDeadline_) decoder_.Flush(keys);
        }
    }

    void ReadInput(KeyQueue& keys) {
        char bytes[kReadSize];
        const ssize_t count = read(kIn, bytes, sizeof bytes);
        if (count > 0) {
            decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), keys);
            if (decoder_.Pending())
                escapeDeadline_ = Clock::now() + std::chrono::milliseconds(TerminalKeyDecoder::kEscapeWaitMs);
            return;
        }
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
        inputEnded_ = true;
        decoder_.Flush(keys);
    }

    void FitToTerminal() {
        int columns = kTextColumns, rows = kTextRows;
        tty::Size(kOut, columns, rows);
        painter_.SetSize(columns, rows);
        unpainted_ = true;
    }

    void Paint() {
        if (!unpainted_ || !outputIsTerminal_) return;
        unpainted_ = false;
        WriteOut(painter_.Update(*screen_));
    }

    // Without a terminal to draw on, each screen the program waits on is written out as text.
    void WriteTranscriptIfChanged() {
        if (outputIsTerminal_ || !untranscribed_) return;
        untranscribed_ = false;
        WriteOut(ScreenTranscript(*screen_, false) + "\n");
    }

    static constexpr std::size_t kReadSize = 64;
    // A decoder flush can add a key for each byte still pending.
    static constexpr std::size_t kPendingMargin = 40;

    const bool outputIsTerminal_;
    std::unique_ptr<MusicPlayer> player_;
    const TextScreen* screen_ = &Console();
    TerminalPainter painter_;
    TerminalKeyDecoder decoder_;
    Clock::time_point escapeDeadline_{};
    bool inputEnded_ = false;
    PollPacer pacer_;
    bool unpainted_ = true;
    bool untranscribed_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend() { return std::make_unique<TerminalBackend>(); }

}  // namespace platform
