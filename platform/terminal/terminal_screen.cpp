/*
 * Turns the text screen into strings for a terminal or a pipe; nothing here writes to a
 * descriptor. The painter keeps a copy of the cells it last sent and emits just the differences,
 * while the transcript keeps no state and builds its text from the whole screen. Both share the
 * glyph table and the attribute conversion. A string from the painter has to reach the terminal,
 * because its cells are recorded as shown while it is being built.
 */
#include "platform/terminal/terminal_screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform {
namespace {

// The PC's colour order (blue first) against ANSI's (red first).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Built on the first call and kept, so drawing a cell costs a lookup and not a conversion.
const std::array<std::string, 256>& Glyphs() {
    static const std::array<std::string, 256> glyphs = [] {
        std::array<std::string, 256> table;
        for (int code = 0; code < 256; ++code)
            table[code] = Cp437ToUtf8(std::string(1, static_cast<char>(code)));
        return table;
    }();
    return glyphs;
}

// Takes zero-based cells, while the terminal counts from 1 and wants the row first: column 4, row
// 2 gives ESC [3;5H.
void MoveTo(std::string& out, int column, int row) {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

// Blank as far as the eye goes: nothing drawn, black behind it.
bool Blank(const Cell& cell) {
    return (cell.ch == ' ' || cell.ch == 0 || cell.ch == 255) && (cell.attribute & 0x70) == 0;
}

}  // namespace

// The leading 0 clears what the previous cell set, blink above all. Attribute 0x9E gives
// 0;93;44;5: foreground 14 is 90 + 3, background 1 is 40 + 4, and bit 7 adds the blink.
std::string SgrOfAttribute(uint8_t attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    std::string sgr = "\x1b[0;";
    sgr += std::to_string((foreground < 8 ? 30 : 90) + kAnsiColour[foreground & 7]);
    sgr += ';';
    sgr += std::to_string(40 + kAnsiColour[background]);
    if (attribute & 0x80) sgr += ";5";
    sgr += 'm';
    return sgr;
}

void TerminalPainter::SetSize(int columns, int rows) {
    columns_ = std::clamp(columns, 1, kTextColumns);
    rows_ = std::clamp(rows, 1, kTextRows);
    Invalidate();
}

std::string TerminalPainter::Update(const TextScreen& screen) {
    const bool everything = !valid_;
    std::string cells;
    if (everything) {
        // Colours are reset before the clear, since many terminals fill cleared cells with the
        // current background.
        cells = "\x1b[0m\x1b[2J";
        cursorColumn_ = cursorRow_ = -1;
        valid_ = true;
    }
    // -1 matches no cell or attribute, so the first cell drawn always gets its own move and
    // colours.
    int atColumn = -1, atRow = -1;  // where the terminal's cursor is after the last cell written
    int attribute = -1;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const Cell& cell = screen.at(column, row);
            // The stride stays kTextColumns even when fewer columns are visible.
            Cell& shown = shown_[row * kTextColumns + column];
            if (!everything && shown.ch == cell.ch && shown.attribute == cell.attribute) continue;
            // Neighbouring changed cells need one move between them; a new row always gets its
            // own, so nothing relies on line wrap.
            if (column != atColumn || row != atRow) MoveTo(cells, column, row);
            if (cell.attribute != attribute) {
                attribute = cell.attribute;
                cells += SgrOfAttribute(cell.attribute);
            }
            cells += Glyphs()[cell.ch];
            shown = cell;
            atColumn = column + 1;
            atRow = row;
        }
    }
    const int cursorColumn = std::clamp(screen.cursorColumn, 0, columns_ - 1);
    const int cursorRow = std::clamp(screen.cursorRow, 0, rows_ - 1);
    if (cells.empty() && cursorColumn == cursorColumn_ && cursorRow == cursorRow_) return {};
    cursorColumn_ = cursorColumn;
    cursorRow_ = cursorRow;
    // The cursor is hidden while cells are drawn, so it never flickers across the screen.
    std::string out = "\x1b[?25l" + cells;
    MoveTo(out, cursorColumn, cursorRow);
    out += "\x1b[?25h";
    return out;
}

std::string ScreenTranscript(const TextScreen& screen, bool colours) {
    int lastRow = -1;
    for (int row = 0; row < kTextRows; ++row)
        for (int column = 0; column < kTextColumns; ++column)
            if (!Blank(screen.at(column, row))) lastRow = row;
    std::string out;
    for (int row = 0; row <= lastRow; ++row) {
        int lastColumn = -1;
        for (int column = 0; column < kTextColumns; ++column)
            if (!Blank(screen.at(column, row))) lastColumn = column;
        // Starts afresh on each row because the reset ending the previous one dropped its colours;
        // a blank row keeps -1 and gets no sequences.
        int attribute = -1;
        for (int column = 0; column <= lastColumn; ++column) {
            const Cell& cell = screen.at(column, row);
            if (colours && cell.attribute != attribute) {
                attribute = cell.attribute;
                out += SgrOfAttribute(cell.attribute);
            }
            out += Glyphs()[cell.ch];
        }
        if (colours && attribute != -1) out += "\x1b[0m";
        out += '\n';
    }
    return out;
}

}  // namespace platform
