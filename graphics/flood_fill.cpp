// FloodFill: the 4-connected region around the seed that the border colour encloses, decided on
// the picture as it was before the fill, so that a pattern's own pixels (which may well be of the
// border colour) can never steer the search. Span by span with an explicit queue: no recursion,
// however large the region.
//
// Each span is painted as soon as it is claimed, while its row is still in the cache. That leaves
// the region unchanged: the search reads a pixel's colour only where it is unclaimed, and the
// painted pixels are all claimed; a scan along an unclaimed run stops at the original border pixel
// that ends it, and border pixels are never painted.
#include <string.h>  // memrchr

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/canvas_internal.h"

namespace graphics::detail {
namespace {

constexpr std::array<std::array<uint8_t, 8>, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 2 horizontal bands
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 light slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // 4 thick slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // 5 thick backslashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // 6 thin backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 7 light hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 cross-hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleaved
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // 10 wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 11 close dots
}};

constexpr int kWordsPerRow = kWidth / 64;
static_assert(kWidth % 64 == 0);

struct Span {
    int16_t y, left, right;  // inclusive
    // The span it was found from, in row y + from (from 0: the seed's span). Below that span's
    // columns the row it lies in needs no second look: those pixels are its own.
    int16_t parentLeft, parentRight;
    int8_t from;
};

// Kept between fills so that a fill allocates nothing once the largest region has been seen.
struct FillScratch {
    std::array<uint64_t, kWordsPerRow * kHeight> claimed{};  // pixels already in a found span
    std::vector<Span> spans;                                 // found spans: work queue and paint list
    std::array<uint8_t, 8 * kWidth> patternRows{};           // the pattern laid out across the screen
    int preparedPattern = -1, preparedColour = -1;           // what patternRows holds
    int top = kHeight, bottom = -1;                          // the rows spans were claimed in
};
FillScratch scratch;

const uint8_t* RowOf(int y) {
    return &canvas.frame.pixels[static_cast<std::size_t>(y) * kWidth];
}
uint64_t* ClaimedRow(int y) {
    return &scratch.claimed[static_cast<std::size_t>(y) * kWordsPerRow];
}

bool IsClaimed(const uint64_t* bits, int x) {
    return (bits[x >> 6] >> (x & 63)) & 1u;
}

template <bool kOn>
void Apply(uint64_t& word, uint64_t mask) {
    word = kOn ? word | mask : word & ~mask;
}

template <bool kOn>
void SetClaimed(uint64_t* bits, int left, int right) {
    const int first = left >> 6;
    const int last = right >> 6;
    const uint64_t head = ~uint64_t{0} << (left & 63);
    const uint64_t tail = ~uint64_t{0} >> (63 - (right & 63));
    if (first == last) {
        Apply<kOn>(bits[first], head & tail);
        return;
    }
    Apply<kOn>(bits[first], head);
    for (int w = first + 1; w < last; ++w) bits[w] = kOn ? ~uint64_t{0} : 0;
    Apply<kOn>(bits[last], tail);
}

int NextUnclaimed(const uint64_t* bits, int x, int end) {
    while (x < end) {
        const uint64_t open = ~bits[x >> 6] >> (x & 63);
        if (open) return std::min(end, x + std::countr_zero(open));
        x = (x | 63) + 1;
    }
    return end;
}

int NextNotBorder(const uint8_t* row, int x, int end, uint8_t border) {
    while (x < end && row[x] == border) ++x;
    return x;
}

// Extent of the non-border run through x in row y.
int RunRight(const uint8_t* row, int x, uint8_t border) {
    const void* hit = std::memchr(row + x, border, static_cast<std::size_t>(kWidth - x));
    return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) - 1 : kWidth - 1;
}
int RunLeft(const uint8_t* row, int x, uint8_t border) {
    if (x == 0 || row[x - 1] == border) return x;  // the usual case: the run starts here
    const void* hit = memrchr(row, border, static_cast<std::size_t>(x - 1));
    return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) + 1 : 0;
}

// Lays the pattern out along whole screen rows once per pattern and colour, so that painting a
// span is one copy from the row of its y.
void PreparePatternRows(uint8_t pattern, uint8_t colour) {
    if (scratch.preparedPattern == pattern && scratch.preparedColour == colour) return;
    for (int r = 0; r < 8; ++r) {
        uint8_t* row = &scratch.patternRows[static_cast<std::size_t>(r) * kWidth];
        for (int x = 0; x < 8; ++x) row[x] = ((kFillPatterns[pattern][r] >> (7 - x)) & 1u) ? colour : 0;
        for (int x = 8; x < kWidth; x += 8) std::memcpy(row + x, row, 8);
    }
    scratch.preparedPattern = pattern;
    scratch.preparedColour = colour;
}

struct Paint {
    bool uniform;
    uint8_t colour;
};
Paint paint;

void PaintSpan(int y, int left, int right) {
    uint8_t* target = &canvas.frame.pixels[static_cast<std::size_t>(y) * kWidth + left];
    const auto length = static_cast<std::size_t>(right - left + 1);
    if (paint.uniform)
        std::memset(target, paint.colour, length);
    else
        std::memcpy(target, &scratch.patternRows[static_cast<std::size_t>(y & 7) * kWidth + left], length);
}

// The span a run is found from. Passed as plain integers: spans are read back right after they
// are stored, and copying them as whole structs makes the loads wait for the stores.
struct Parent {
    int y, left, right;
};

void Claim(int y, int left, int right, const Parent& parent) {
    scratch.top = std::min(scratch.top, y);
    scratch.bottom = std::max(scratch.bottom, y);
    SetClaimed<true>(ClaimedRow(y), left, right);
    PaintSpan(y, left, right);
    scratch.spans.push_back({static_cast<int16_t>(y), static_cast<int16_t>(left), static_cast<int16_t>(right),
                             static_cast<int16_t>(parent.left), static_cast<int16_t>(parent.right),
                             static_cast<int8_t>(parent.y - y)});
}

// Claims every unclaimed run of row y that touches columns left..right. A run that starts at
// `left` may reach further left; any later run starts right after a border pixel.
void ClaimRunsAlong(int y, int left, int right, uint8_t border, int parentY, int parentLeft,
                    int parentRight) {
    if (y < 0 || y >= kHeight || left > right) return;
    const uint8_t* row = RowOf(y);
    const uint64_t* bits = ClaimedRow(y);
    for (int x = left; x <= right;) {
        if (IsClaimed(bits, x)) {
            x = NextUnclaimed(bits, x, right + 1);
        } else if (row[x] == border) {
            x = NextNotBorder(row, x, right + 1, border);
        } else {
            const int runLeft = x == left ? RunLeft(row, x, border) : x;
            const int runRight = RunRight(row, x, border);
            Claim(y, runLeft, runRight, Parent{parentY, parentLeft, parentRight});
            x = runRight + 1;
        }
    }
}

void FindRegion(int x, int y, uint8_t border) {
    scratch.spans.clear();
    const uint8_t* row = RowOf(y);
    Claim(y, RunLeft(row, x, border), RunRight(row, x, border), Parent{y, 0, -1});
    for (std::size_t next = 0; next < scratch.spans.size(); ++next) {
        const Span& found = scratch.spans[next];
        const int sy = found.y, left = found.left, right = found.right;
        const int from = found.from, parentLeft = found.parentLeft, parentRight = found.parentRight;
        for (int side : {-1, 1}) {
            if (from != side) {
                ClaimRunsAlong(sy + side, left, right, border, sy, left, right);
                continue;
            }
            // Towards the parent only what reaches past it can be new.
            ClaimRunsAlong(sy + side, left, std::min(right, parentLeft - 1), border, sy, left, right);
            ClaimRunsAlong(sy + side, std::max(left, parentRight + 1), right, border, sy, left, right);
        }
    }
}

void FillRegion(int x, int y, uint8_t border, uint8_t pattern, uint8_t colour) {
    paint = {pattern <= 1, pattern == 0 ? uint8_t{0} : colour};
    if (!paint.uniform) PreparePatternRows(pattern, colour);
    FindRegion(x, y, border);
    // Releasing the claimed rows whole is cheaper than span by span.
    std::memset(ClaimedRow(scratch.top), 0,
                static_cast<std::size_t>(scratch.bottom - scratch.top + 1) * kWordsPerRow * sizeof(uint64_t));
    scratch.top = kHeight;
    scratch.bottom = -1;
}

}  // namespace
}  // namespace graphics::detail

void FloodFill(int16_t x, int16_t y, uint16_t border) {
    using namespace graphics::detail;
    RequireOpen();
    const uint8_t borderColour = ColourNumber(border);
    if (!OnScreen(x, y) || RowOf(y)[x] == borderColour) return;
    FillRegion(x, y, borderColour, canvas.state.fillPattern, canvas.state.fillColor);
    platform::GraphicsChanged();
}
