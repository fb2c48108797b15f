// What the Canvas files share: the one frame and drawing state, the not-open check and the
// pixel primitives the drawing operations are built from. Not for use outside graphics/.
#pragma once

#include <cstdint>

#include "graphics/canvas.h"
#include "platform/display.h"
#include "platform/program_wide.h"

namespace graphics::detail {

constexpr int kWidth = platform::kGraphicsWidth;
constexpr int kHeight = platform::kGraphicsHeight;

struct CanvasStore {
    platform::GraphicsFrame frame;  // its address is handed to the platform and never changes
    DrawingState state;
    bool open = false;
};
extern platform::ProgramWide<CanvasStore> canvas;

// Every Canvas operation starts here: before graphics start it ends the program with the
// BGI message, as a program that skipped InitGraph would.
void RequireOpen();

// The hardware has four planes: colour numbers are taken modulo 16.
constexpr uint8_t ColourNumber(uint16_t colour) {
    return static_cast<uint8_t>(colour & 0x0F);
}

inline bool OnScreen(int x, int y) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(kWidth) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(kHeight);
}

// Every operation notes the pixels it may have changed (a rectangle around them, clipped), so
// that the display puts up only those.
inline void Touched(int left, int top, int right, int bottom) {
    canvas.frame.changes.Mark(left, top, right, bottom);
}

inline void Plot(int x, int y, uint8_t colour) {
    if (OnScreen(x, y)) canvas.frame.pixels[static_cast<std::size_t>(y) * kWidth + x] = colour;
}

// One thin line, both end points included, traced from the upper end point (a horizontal
// line from its first point); bit i of the mask (repeating every 16) decides pixel i.
// Clipped pixels still use up their mask bit.
void ThinLine(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t mask);

// A line in the current thickness: thin, or three thin copies (the line, then -1, then +1,
// across the line's shorter extent), each with the mask started afresh.
void StyledLine(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t mask, bool thick);

// The mask of the current line style.
uint16_t CurrentLineMask();

}  // namespace graphics::detail
