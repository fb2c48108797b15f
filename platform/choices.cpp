/*
 * Keeps one list of clickable boxes, filled as a screen is drawn and searched when a pointer comes
 * in. Offering appends a box, clearing empties the list, and scrolling moves the boxes with the
 * text. Each change raises the generation; offering and clearing also call the backend, while
 * scrolling and typing show only in that counter.
 */
#include "platform/choices.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/program_wide.h"

namespace platform {
namespace {

ProgramWide<ChoicesOnScreen> choices;

}  // namespace

const ChoicesOnScreen& Choices() {
    return choices;
}

void ClearChoices() {
    if (choices.offered.empty()) return;
    choices.offered.clear();
    ++choices.generation;
    CurrentBackend().ChoicesCleared();
}

void ScrollChoices() {
    if (choices.offered.empty()) return;
    constexpr int kRow = kTextPixelHeight / kTextRows;
    for (Choice& c : choices.offered) {
        c.y0 = static_cast<int16_t>(c.y0 - kRow);
        c.y1 = static_cast<int16_t>(c.y1 - kRow);
    }
    // With 16-pixel rows, a box in the top row (y 0 to 15) is now at -16 to -1 and goes.
    std::erase_if(choices.offered, [](const Choice& c) { return c.y1 < 0; });
    ++choices.generation;
}

void SetTyping(bool typing) {
    if (choices.typing == typing) return;
    choices.typing = typing;
    ++choices.generation;
}

std::optional<uint8_t> KeyOfPointer(int x, int y) {
    // Where boxes overlap, the one offered first wins.
    for (const Choice& c : choices.offered)
        if (c.Contains(x, y)) return c.key;
    if (!choices.offered.empty() || choices.typing) return std::nullopt;
    return static_cast<uint8_t>(' ');
}

void OfferTextChoice(uint8_t key, int row, int firstColumn, int lastColumn, std::string_view given) {
    constexpr int kCellWidth = kTextPixelWidth / kTextColumns, kCellHeight = kTextPixelHeight / kTextRows;
    std::string cells;
    for (int column = firstColumn; column <= lastColumn; ++column)
        cells.push_back(static_cast<char>(Console().at(column, row).ch));
    std::string label = given.empty() ? Cp437ToUtf8(cells) : std::string(given);
    // If the label is all blanks, npos erases everything here, and npos + 1 wraps to 0 below,
    // leaving it empty.
    label.erase(0, label.find_first_not_of(' '));
    label.erase(label.find_last_not_of(' ') + 1);
    // Columns 2 to 4 of row 1 give x 16 to 39 and y 16 to 31.
    OfferChoice(key, static_cast<int16_t>(firstColumn * kCellWidth), static_cast<int16_t>(row * kCellHeight),
                static_cast<int16_t>((lastColumn + 1) * kCellWidth - 1),
                static_cast<int16_t>((row + 1) * kCellHeight - 1), label);
}

}  // namespace platform

void OfferChoice(uint8_t key, int16_t x0, int16_t y0, int16_t x1, int16_t y1, std::string_view label) {
    auto& choices = platform::choices;
    choices.offered.push_back({key, x0, y0, x1, y1, std::string(label)});
    ++choices.generation;
    platform::CurrentBackend().ChoiceOffered(choices.offered.back());
}
