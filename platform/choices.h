// The choices a screen offers where it draws them: the key each one types and the box it is
// drawn in, in the picture's pixels (640x480 in graphics, 640x400 in text mode, 8x16 a cell).
// A click or a tap in a box types its key; the window and the page map a pointer through
// KeyOfPointer, the replay logs every choice. Clearing the screen or changing the mode drops them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Choice {
    uint8_t key;
    int16_t x0, y0, x1, y1;  // inclusive
    std::string label;       // UTF-8, what a button for it says
    bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct ChoicesOnScreen {
    std::vector<Choice> offered;
    bool typing = false;     // a line is being typed (ReadLine)
    unsigned generation = 0; // counts every change, so a backend can tell it has shown the latest
};

const ChoicesOnScreen& Choices();
void ClearChoices();
// The text screen moved up by one row: text-mode choices go with it.
void ScrollChoices();
void SetTyping(bool typing);

// What a click or tap at picture point (x, y) types: the key of the choice there; on a screen
// that offers choices, nothing beside them; while a line is typed, nothing (the page brings up
// its keyboard instead); elsewhere a Space, which turns a page.
std::optional<uint8_t> KeyOfPointer(int x, int y);

// A choice drawn on the text screen: columns first..last (0-based) of a row; its label is what
// those cells show, unless one is given.
void OfferTextChoice(uint8_t key, int row, int firstColumn, int lastColumn, std::string_view label = {});

}  // namespace platform

// The screen names a choice it has just drawn: its key, its box (inclusive) and its label.
void OfferChoice(uint8_t key, int16_t x0, int16_t y0, int16_t x1, int16_t y1, std::string_view label);
