// The 8x8 bitmap font (font 0): the PC's code page 437 shapes, row by row, bit 7 leftmost.
#pragma once

#include <cstdint>

namespace graphics {

// Generated at build time from console-data's cp865-8x8, which is CP437 but for 0x9B, 0x9D, 0xAF.
extern const uint8_t kCp865Font8x8[256][8];

// The eight rows of a CP437 code.
const uint8_t* BitmapGlyph(uint8_t code);

}  // namespace graphics
