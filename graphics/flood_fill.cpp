// FloodFill: the 4-connected region around the seed that the border colour encloses, found on
// the picture as it is and only then painted, so a pattern's own pixels can never steer the
// search. Span by span with an explicit queue: no recursion, however large the region.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string.h>  // memrchr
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
};

// Kept between fills so that a fill allocates nothing once the largest region has been seen.
struct FillScratch {
    std::array<uint64_t, kWordsPerRow * kHeight> claimed{};  // pixels already in a found span
    std::vector<Span> spans;                                  // found spans: work queue and paint list
    std::array<uint8_t, 8 * kWidth> patternRows{};            // the pattern laid out across the screen
};
FillScratch scratch;

const uint8_t* RowOf(int y) { return &canvas.frame.pixels[static_cast<std::size_t>(y) * kWidth]; }
uint64_t* ClaimedRow(int y) { return &scratch.claimed[static_cast<std::size_t>(y) * kWordsPerRow]; }

bool IsClaimed(const uint64_t* bits, int x) { return (bits[x >> 6] >> (x & 63)) & 1u; }

void SetClaimed(uint64_t* bits, int left, int right, bool on) {
    for (int x = left; x <= right;) {
        const int word = x >> 6;
        const int last = std::min(right, word * 64 + 63);
        const int count = last - x + 1;
        const uint64_t mask = (count == 64 ? ~uint64_t{0} : ((uint64_t{1} << count) - 1)) << (x & 63);
        bits[word] = on ? bits[word] | mask : bits[word] & ~mask;
        x = last + 1;
    }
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
    const void* hit = memrchr(row, border, static_cast<std::size_t>(x));
    return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) + 1 : 0;
}

void Claim(int y, int left, int right) {
    SetClaimed(ClaimedRow(y), left, right, true);
    scratch.spans.push_back({static_cast<int16_t>(y), static_cast<int16_t>(left), static_cast<int16_t>(right)});
}

// Claims every unclaimed run of row y that touches columns left..right. A run that starts at
// `left` may reach further left; any later run starts right after a border pixel.
void ClaimRunsAlong(int y, int left, int right, uint8_t border) {
    if (y < 0 || y >= kHeight) return;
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
            Claim(y, runLeft, runRight);
            x = runRight + 1;
        }
    }
}

void FindRegion(int x, int y, uint8_t border) {
    scratch.spans.clear();
    const uint8_t* row = RowOf(y);
    Claim(y, RunLeft(row, x, border), RunRight(row, x, border));
    for (std::size_t next = 0; next < scratch.spans.size(); ++next) {
        const Span span = scratch.spans[next];
        ClaimRunsAlong(span.y - 1, span.left, span.right, border);
        ClaimRunsAlong(span.y + 1, span.left, span.right, border);
    }
}

void PaintRegion(uint8_t pattern, uint8_t colour) {
    const auto& rows = kFillPatterns[pattern];
    const bool uniform = pattern <= 1;
    const uint8_t uniformColour = pattern == 0 ? 0 : colour;
    if (!uniform) {
        for (int r = 0; r < 8; ++r)
            for (int x = 0; x < kWidth; ++x)
                scratch.patternRows[r * kWidth + x] = ((rows[r] >> (7 - (x & 7))) & 1u) ? colour : 0;
    }
    for (const Span& span : scratch.spans) {
        uint8_t* target = &canvas.frame.pixels[static_cast<std::size_t>(span.y) * kWidth + span.left];
        const auto length = static_cast<std::size_t>(span.right - span.left + 1);
        if (uniform)
            std::memset(target, uniformColour, length);
        else
            std::memcpy(target, &scratch.patternRows[(span.y & 7) * kWidth + span.left], length);
        SetClaimed(ClaimedRow(span.y), span.left, span.right, false);
    }
}

}  // namespace
}  // namespace graphics::detail

void FloodFill(int16_t x, int16_t y, uint16_t border) {
    using namespace graphics::detail;
    RequireOpen();
    const uint8_t borderColour = ColourNumber(border);
    if (!OnScreen(x, y) || RowOf(y)[x] == borderColour) return;
    FindRegion(x, y, borderColour);
    PaintRegion(canvas.state.fillPattern, canvas.state.fillColor);
    platform::GraphicsChanged();
}
