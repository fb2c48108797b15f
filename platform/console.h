// The 80x25 colour text console: a cell model of code-page-437 characters with attributes,
// a current colour and a cursor. The operations below are what the program's text screens call;
// whichever backend is in use shows the cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace platform {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// One screen cell. attribute = foreground + 16 * background + 128 * blink.
struct Cell {
    uint8_t ch = ' ';
    uint8_t attribute = 0x07;
};

struct TextScreen {
    std::array<Cell, kTextColumns * kTextRows> cells{};
    int cursorColumn = 0;    // 0-based
    int cursorRow = 0;       // 0-based
    uint8_t textColor = 7;   // 0-15, +128 blinking
    uint8_t background = 0;  // 0-7
    uint32_t clears = 0;     // ClearScreen calls so far: a new screen rather than more on this one

    const Cell& at(int column, int row) const { return cells[row * kTextColumns + column]; }
    Cell& at(int column, int row) { return cells[row * kTextColumns + column]; }
    uint8_t CurrentAttribute() const {
        return static_cast<uint8_t>((textColor & 0x0F) | ((background & 0x07) << 4) | (textColor & 0x80));
    }
};

// The console as it stands now.
const TextScreen& Console();

// Puts the console back to its start state (light grey on black, blank, cursor home).
void ResetConsole();

// Writes CP437 bytes at the cursor (no conversion); control codes 13 and 10 end the line.
void WriteCp437(std::string_view cp437);

// Writes text made at run time from outside the program (a device name, an error number) at the
// cursor; what CP437 lacks shows as '?'.
void WriteConverted(std::string_view utf8);

// One row (0-based) of the screen as UTF-8; trailing blanks dropped unless kept.
std::string RowText(const TextScreen& screen, int row, bool keepTrailingBlanks = false);

}  // namespace platform

// The program's texts are Cp437Text: UTF-8 in the source, checked when built, CP437 on the screen.
void SetTextColor(uint8_t colour);
void SetTextBackground(uint8_t colour);
void ClearScreen();
void WriteText(platform::Cp437Text text);
void WriteLine(platform::Cp437Text text = {});
// Reads keys with echo and Backspace editing until Enter; returns the typed CP437 bytes.
std::string ReadLine();
// Switches the display to 80x25 colour text mode, leaving graphics mode.
void SetColorTextMode();
