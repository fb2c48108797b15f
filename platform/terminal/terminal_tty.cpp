#include "platform/terminal/terminal_tty.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace platform::tty {
namespace {

// Alternate screen on, line wrap off (the last column must not scroll the screen).
constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?7l";
// CAN first: a signal may have cut a sequence in half, and CAN ends it.
constexpr char kLeaveScreen[] = "\x18\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGPIPE};
constexpr int kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// Everything here is set up before the handlers are installed; the handlers only read it and
// flip the flags, with async-signal-safe calls.
struct Session {
    int in = -1;
    int out = -1;
    int wake[2] = {-1, -1};
    bool rawWanted = false;
    bool screenWanted = false;
    termios saved{};
    termios raw{};
    volatile sig_atomic_t rawOn = 0;
    volatile sig_atomic_t screenOn = 0;
    struct sigaction previousEnding[kEndingCount];
    struct sigaction previousStop;
    struct sigaction previousResize;
    struct sigaction stopAction;
    bool active = false;
};
Session session;

void WriteAll(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, text, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void Wake() {
    if (session.wake[1] < 0) return;
    const char byte = 'w';
    const int saved = errno;
    (void)!write(session.wake[1], &byte, 1);  // full pipe: a redraw is already due
    errno = saved;
}

void Restore() {
    if (session.screenOn) {
        session.screenOn = 0;
        WriteAll(session.out, kLeaveScreen, sizeof kLeaveScreen - 1);
    }
    if (session.rawOn) {
        session.rawOn = 0;
        tcsetattr(session.in, TCSANOW, &session.saved);
    }
}

void Resume() {
    if (session.rawWanted && !session.rawOn) {
        tcsetattr(session.in, TCSANOW, &session.raw);
        session.rawOn = 1;
    }
    if (session.screenWanted && !session.screenOn) {
        WriteAll(session.out, kEnterScreen, sizeof kEnterScreen - 1);
        session.screenOn = 1;
    }
}

// SA_RESETHAND has put the default action back; the signal raised again is delivered when the
// handler returns and ends the process the way it would have ended without us.
void OnEndingSignal(int signal) {
    const int saved = errno;
    Restore();
    raise(signal);
    errno = saved;
}

// Ctrl+Z: give the shell its terminal back, stop, and take it over again on SIGCONT.
void OnStop(int) {
    const int saved = errno;
    Restore();
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // stopped here until continued
    sigaction(SIGTSTP, &session.stopAction, nullptr);
    Resume();
    Wake();
    errno = saved;
}

void OnResize(int) { Wake(); }

void RestoreAtExit() { Restore(); }

}  // namespace

void Begin(int inFd, int outFd) {
    End();
    session.in = inFd;
    session.out = outFd;
    if (pipe(session.wake) == 0) {
        for (int fd : session.wake) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    } else {
        session.wake[0] = session.wake[1] = -1;
    }
    session.rawWanted = isatty(inFd) && tcgetattr(inFd, &session.saved) == 0;
    if (session.rawWanted) {
        session.raw = session.saved;
        // Every byte as it comes, unseen. ISIG stays: Ctrl+C, Ctrl+\ and Ctrl+Z act as usual.
        session.raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
        session.raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
        session.raw.c_cc[VMIN] = 1;
        session.raw.c_cc[VTIME] = 0;
    }
    session.screenWanted = isatty(outFd);

    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(RestoreAtExit) == 0;

    struct sigaction ending {};
    ending.sa_handler = OnEndingSignal;
    ending.sa_flags = SA_RESETHAND;
    sigemptyset(&ending.sa_mask);
    for (int i = 0; i < kEndingCount; ++i) sigaction(kEndingSignals[i], &ending, &session.previousEnding[i]);

    session.stopAction = {};
    session.stopAction.sa_handler = OnStop;
    sigemptyset(&session.stopAction.sa_mask);
    sigaction(SIGTSTP, &session.stopAction, &session.previousStop);

    struct sigaction resize {};
    resize.sa_handler = OnResize;
    resize.sa_flags = SA_RESTART;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, &session.previousResize);

    session.active = true;
    Resume();
}

void End() {
    if (!session.active) return;
    Restore();
    for (int i = 0; i < kEndingCount; ++i) sigaction(kEndingSignals[i], &session.previousEnding[i], nullptr);
    sigaction(SIGTSTP, &session.previousStop, nullptr);
    sigaction(SIGWINCH, &session.previousResize, nullptr);
    session.rawWanted = session.screenWanted = false;
    for (int& fd : session.wake) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    session.active = false;
}

int WakeFd() { return session.wake[0]; }

void DrainWake() {
    if (session.wake[0] < 0) return;
    char bytes[64];
    while (read(session.wake[0], bytes, sizeof bytes) > 0) {
    }
}

bool ReadLineSettings(int fd, LineSettings& settings) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    settings = {static_cast<unsigned>(t.c_iflag), static_cast<unsigned>(t.c_oflag), static_cast<unsigned>(t.c_lflag),
                t.c_cc[VMIN], t.c_cc[VTIME]};
    return true;
}

bool Size(int fd, int& columns, int& rows) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

}  // namespace platform::tty
