// The console's cells as ANSI sequences: the 16 colours as SGR 30-37/90-97 on 40-47, blink as
// SGR 5, the CP437 characters as UTF-8. Pure, so what a terminal would show can be checked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/console.h"

namespace platform {

class TerminalPainter {
public:
    // What brings the terminal from what it shows to `screen`: the changed cells only (every
    // cell after Invalidate), then the cursor shown at the console's cursor. Empty when the
    // terminal already shows it all.
    std::string Update(const TextScreen& screen);
    // The terminal's picture is lost (resized, cleared, suspended): the next Update clears the
    // terminal and draws every cell.
    void Invalidate() { valid_ = false; }
    // The terminal's size; cells beyond it are not drawn (the top-left part shows).
    void SetSize(int columns, int rows);

private:
    std::array<Cell, kTextColumns * kTextRows> shown_{};
    bool valid_ = false;
    int columns_ = kTextColumns;
    int rows_ = kTextRows;
    int cursorColumn_ = -1;
    int cursorRow_ = -1;
};

// The SGR sequence that sets a cell attribute (foreground + 16 * background + 128 * blink).
std::string SgrOfAttribute(uint8_t attribute);

// The screen as lines of UTF-8 text without trailing blanks, up to the last row that is not blank;
// with `colours` every row carries its SGR colours and ends with a reset.
std::string ScreenTranscript(const TextScreen& screen, bool colours);

}  // namespace platform
