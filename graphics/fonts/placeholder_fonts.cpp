// Stand-in fonts with a blank space glyph only, until the real tables are generated.
#include "graphics/stroke_font.h"

namespace graphics {
namespace {
constexpr StrokeGlyph kBlank[] = {{0, 0, 16}};
constexpr StrokePoint kNoPoints[1] = {{0, 0, false}};
constexpr StrokeFontData Make(std::string_view name, int8_t top, int8_t descender, uint8_t space) {
    StrokeFontData f{name, top, descender, 32, std::span<const StrokeGlyph>(kBlank),
                     std::span<const StrokePoint>(kNoPoints, 0), 0};
    (void)space;
    f.checksum = StrokeFontChecksum(f);
    return f;
}
}  // namespace
const StrokeFontData kTriplexFont = Make("TRIP", 24, -7, 16);
const StrokeFontData kSmallFont = Make("LITT", 7, -2, 6);
const StrokeFontData kSansSerifFont = Make("SANS", 25, -7, 16);
const StrokeFontData kGothicFont = Make("GOTH", 25, -7, 16);
}  // namespace graphics
