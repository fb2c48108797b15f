// The terminal while the magazine runs in it: raw keyboard input, the alternate screen, and
// putting both back on every way out (normal end, exit(), SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGABRT, SIGPIPE) and around a stop (SIGTSTP). One session at a time.
#pragma once

namespace platform::tty {

// Takes over the terminal: raw input (no echo, no line editing; Ctrl+C still interrupts) when
// `inFd` is a terminal, the alternate screen when `outFd` is one. Installs the signal handlers.
void Begin(int inFd, int outFd);
// Puts the terminal back and removes the handlers; harmless when nothing is taken over.
void End();

// Readable whenever the picture must be drawn anew (the window was resized, or the program came
// back from a stop); Drain empties it.
int WakeFd();
void DrainWake();

// The terminal's size in cells; false when `fd` is no terminal.
bool Size(int fd, int& columns, int& rows);

// The line settings a session changes, to compare a terminal before and after one.
struct LineSettings {
    unsigned inputFlags = 0, outputFlags = 0, localFlags = 0;
    unsigned char minimumBytes = 0, timeout = 0;
    bool operator==(const LineSettings&) const = default;
};
// False when `fd` is no terminal.
bool ReadLineSettings(int fd, LineSettings& settings);

}  // namespace platform::tty
