// Page bodies as data: every line of a page is a place, a colour and a text, drawn in order by
// one function (DrawTextLines). A table also names the font and scale its lines are drawn in and
// the right edge of their box, so that every line can be measured against its box.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/canvas.h"
#include "platform/cp437.h"

namespace content {

// Font and scale of text: with size 0 the user scale (SetTextStyle(font, 0, ·) followed by
// SetUserCharSize), else SetTextStyle(font, 0, size).
struct TextStyle {
    uint8_t font = 0;
    uint8_t size = 1;
    graphics::UserScale scale{};
};

struct TextLine {
    int16_t x;
    int16_t y;
    uint8_t colour;
    platform::Cp437Text text;
    // Where a page mixes fonts: this line's style, set before it is drawn. Null: the style in force.
    const TextStyle* style = nullptr;
};

struct TextTable {
    std::string_view name;
    TextStyle style;  // the style the page's frame leaves for its lines
    int16_t right;    // the first pixel column that no line may reach
    std::span<const TextLine> lines;
};

}  // namespace content
