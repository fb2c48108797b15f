// The built-in stroked fonts: for each CP437 code in range a list of pen moves and strokes in
// font units (y up from the baseline) and an advance width. The generator in tools/ writes the
// tables; registration checks them before a font may be used.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/checksum.h"
#include "platform/later_data.h"  // the generated tables are ZEB_LATER_DATA

namespace graphics {

struct StrokePoint {
    int8_t x;
    int8_t y;
    bool draw;  // false: move the pen to (x, y); true: stroke from the previous point to (x, y)
};

struct StrokeGlyph {
    uint16_t firstPoint;  // index into points
    uint16_t pointCount;
    uint8_t advance;
};

struct StrokeFontData {
    std::string_view name;  // "TRIP", "LITT", "SANS", "GOTH"
    int8_t top;             // T, above the baseline
    int8_t descender;       // D, negative
    uint8_t firstCode;      // glyphs[i] is code firstCode + i
    std::span<const StrokeGlyph> glyphs;
    std::span<const StrokePoint> points;
    uint32_t checksum;      // StrokeFontChecksum of the above, written by the generator
};

// FNV-1a over the header and every glyph and point: a table changed after generation fails it.
constexpr uint32_t StrokeFontChecksum(const StrokeFontData& font) {
    Fnv1a h;
    for (char c : font.name) h.Byte(static_cast<uint8_t>(c));
    h.Byte(static_cast<uint8_t>(font.top));
    h.Byte(static_cast<uint8_t>(font.descender));
    h.Byte(font.firstCode);
    h.Word(static_cast<uint32_t>(font.glyphs.size()));
    for (const StrokeGlyph& g : font.glyphs) {
        h.Word(g.firstPoint);
        h.Word(g.pointCount);
        h.Byte(g.advance);
    }
    for (const StrokePoint& p : font.points) {
        h.Byte(static_cast<uint8_t>(p.x));
        h.Byte(static_cast<uint8_t>(p.y));
        h.Byte(p.draw ? 1u : 0u);
    }
    return h.Value();
}

// The four fonts of the program (generated).
extern const StrokeFontData kTriplexFont;
extern const StrokeFontData kSmallFont;
extern const StrokeFontData kSansSerifFont;
extern const StrokeFontData kGothicFont;

}  // namespace graphics
