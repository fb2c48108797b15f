#include "graphics/bitmap_font.h"

namespace graphics {
namespace {

// Where cp865 has ø, Ø and ¤, CP437 has ¢, ¥ and »; drawn in the weight of the rest of the font
// (» is « mirrored).
struct Patch {
    uint8_t code;
    uint8_t rows[8];
};
constexpr Patch kCp437Patches[] = {
    {0x9B, {0x18, 0x3E, 0x60, 0x60, 0x60, 0x3E, 0x18, 0x00}},  // ¢
    {0x9D, {0x66, 0x66, 0x3C, 0x7E, 0x18, 0x7E, 0x18, 0x00}},  // ¥
    {0xAF, {0x00, 0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00}},  // »
};

}  // namespace

const uint8_t* BitmapGlyph(uint8_t code) {
    for (const Patch& patch : kCp437Patches)
        if (patch.code == code) return patch.rows;
    return kCp865Font8x8[code];
}

}  // namespace graphics
