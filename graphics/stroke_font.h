// The built-in stroked fonts: for each CP437 code in range a list of pen moves and strokes in
// font units (y up from the baseline) and an advance width. The generator in tools/ writes the
// tables; registration checks them before a font may be used.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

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
    uint32_t h = 2166136261u;
    auto mix = [&h](uint32_t byte) {
        h ^= byte & 0xFFu;
        h *= 16777619u;
    };
    for (char c : font.name) mix(static_cast<uint8_t>(c));
    mix(static_cast<uint8_t>(font.top));
    mix(static_cast<uint8_t>(font.descender));
    mix(font.firstCode);
    mix(static_cast<uint32_t>(font.glyphs.size()));
    mix(static_cast<uint32_t>(font.glyphs.size() >> 8));
    for (const StrokeGlyph& g : font.glyphs) {
        mix(g.firstPoint);
        mix(g.firstPoint >> 8u);
        mix(g.pointCount);
        mix(g.pointCount >> 8u);
        mix(g.advance);
    }
    for (const StrokePoint& p : font.points) {
        mix(static_cast<uint8_t>(p.x));
        mix(static_cast<uint8_t>(p.y));
        mix(p.draw ? 1u : 0u);
    }
    return h;
}

// The four fonts of the program (generated).
extern const StrokeFontData kTriplexFont;
extern const StrokeFontData kSmallFont;
extern const StrokeFontData kSansSerifFont;
extern const StrokeFontData kGothicFont;

}  // namespace graphics
