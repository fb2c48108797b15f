// FloodFill: the 4-connected region around the seed that the border colour encloses, decided on
// the picture as it was before the fill, so that a pattern's own pixels (which may well be of the
// border colour) can never steer the search. Run by run with an explicit queue: no recursion,
// however large the region.
//
// Each run is painted as soon as it is claimed, while its row is still in the cache. That leaves
// the region unchanged: the search reads a pixel's colour only where it is unclaimed, and the
// painted pixels are all claimed; a scan along an unclaimed run stops at the original border pixel
// that ends it, and border pixels are never painted.
//
// A whole run is claimed at once, so an unclaimed pixel that is not of the border colour always
// lies in a run nobody has claimed yet.
#include <string.h>  // memrchr

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// ---- Painting along a row ----
//
// What a run is painted with: one colour, or (pattern not null) the pattern as laid out along
// the whole screen row the run lies in.
struct Paint {
    const uint8_t* pattern;
    uint8_t colour;
};

// The two things a fill does to a row, over and over: paint from x up to the next border pixel
// (x itself is not one), handing back the last column painted; and paint left..right.
struct RowPainter {
    int (*paintToBorder)(uint8_t* row, int x, Paint paint, uint8_t border);
    void (*paintRange)(uint8_t* row, int left, int right, Paint paint);
};

void PaintRangeAnyCpu(uint8_t* row, int left, int right, Paint paint) {
    const auto length = static_cast<std::size_t>(right - left + 1);
    if (paint.pattern)
        std::memcpy(row + left, paint.pattern + left, length);
    else
        std::memset(row + left, paint.colour, length);
}

int PaintToBorderAnyCpu(uint8_t* row, int x, Paint paint, uint8_t border) {
    const void* hit = std::memchr(row + x, border, static_cast<std::size_t>(kWidth - x));
    const int right = hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) - 1 : kWidth - 1;
    PaintRangeAnyCpu(row, x, right, paint);
    return right;
}

#if defined(__x86_64__)
// With AVX2 a run is read and painted 32 pixels at a time in one pass over the row, instead of a
// memchr and then a memset or memcpy: a full-screen fill takes about a quarter less time.
#define ZEB_AVX2 __attribute__((target("avx2"), always_inline)) inline

constexpr int kLanes = 32;
static_assert(kWidth % kLanes == 0);

ZEB_AVX2 __m256i LoadLanes(const uint8_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}
ZEB_AVX2 void StoreLanes(uint8_t* at, __m256i lanes) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), lanes);
}
// What the 32 pixels from column x are painted with. The pattern repeats every 8 columns: read
// at x's phase from the row's start, it never reaches past the row.
ZEB_AVX2 __m256i PaintLanes(Paint paint, int x) {
    return paint.pattern ? LoadLanes(paint.pattern + (x & 7))
                         : _mm256_set1_epi8(static_cast<char>(paint.colour));
}
// Lanes first <= i < end set, the others clear.
ZEB_AVX2 __m256i LanesBetween(int first, int end) {
    const __m256i index = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                           19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const __m256i belowEnd = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(end)), index);
    const __m256i belowFirst = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(first)), index);
    return _mm256_andnot_si256(belowFirst, belowEnd);
}
ZEB_AVX2 uint32_t BorderLanes(__m256i pixels, __m256i borders) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(pixels, borders)));
}

// Four blocks a round while no border pixel is in sight, then block by block up to the border.
// Blocks 32 pixels apart meet the 8-pixel pattern at the same phase: one vector paints them all.
__attribute__((target("avx2"))) int PaintToBorderAvx2(uint8_t* row, int x, Paint paint, uint8_t border) {
    const __m256i borders = _mm256_set1_epi8(static_cast<char>(border));
    const __m256i fill = PaintLanes(paint, x);
    for (; x <= kWidth - 4 * kLanes; x += 4 * kLanes) {
        const __m256i hits =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(LoadLanes(row + x), borders),
                                            _mm256_cmpeq_epi8(LoadLanes(row + x + kLanes), borders)),
                            _mm256_or_si256(_mm256_cmpeq_epi8(LoadLanes(row + x + 2 * kLanes), borders),
                                            _mm256_cmpeq_epi8(LoadLanes(row + x + 3 * kLanes), borders)));
        if (!_mm256_testz_si256(hits, hits)) break;
        StoreLanes(row + x, fill);
        StoreLanes(row + x + kLanes, fill);
        StoreLanes(row + x + 2 * kLanes, fill);
        StoreLanes(row + x + 3 * kLanes, fill);
    }
    for (; x <= kWidth - kLanes; x += kLanes) {
        const __m256i pixels = LoadLanes(row + x);
        const uint32_t hits = BorderLanes(pixels, borders);
        if (hits) {
            const int end = std::countr_zero(hits);
            StoreLanes(row + x, _mm256_blendv_epi8(pixels, fill, LanesBetween(0, end)));
            return x + end - 1;
        }
        StoreLanes(row + x, fill);
    }
    if (x == kWidth) return kWidth - 1;
    // The row's last block, which reaches back over pixels left of x; those are stored unchanged.
    const int base = kWidth - kLanes;
    const int first = x - base;
    const __m256i pixels = LoadLanes(row + base);
    const uint32_t hits = BorderLanes(pixels, borders) & (~uint32_t{0} << first);
    const int end = hits ? std::countr_zero(hits) : kLanes;
    StoreLanes(row + base, _mm256_blendv_epi8(pixels, PaintLanes(paint, base), LanesBetween(first, end)));
    return base + end - 1;
}

__attribute__((target("avx2"))) void PaintRangeAvx2(uint8_t* row, int left, int right, Paint paint) {
    if (right - left + 1 < kLanes) {
        PaintRangeAnyCpu(row, left, right, paint);
        return;
    }
    const __m256i fill = PaintLanes(paint, left);
    const int last = right + 1 - kLanes;
    for (int x = left; x < last; x += kLanes) StoreLanes(row + x, fill);
    // The last block may overlap the one before: it stores the same values again.
    StoreLanes(row + last, PaintLanes(paint, last));
}
#undef ZEB_AVX2

// With AVX-512 the same pass takes 64 pixels a step, and the ends of a run are masked stores: a
// CPU that writes 64 bytes a cycle (as memset does there) then paints at that width too.
#define ZEB_AVX512 __attribute__((target("avx512f,avx512bw"), always_inline)) inline

constexpr int kWideLanes = 64;
static_assert(kWidth % kWideLanes == 0);

ZEB_AVX512 __m512i LoadWide(const uint8_t* at) {
    return _mm512_loadu_si512(at);
}
ZEB_AVX512 __m512i PaintWide(Paint paint, int x) {
    return paint.pattern ? LoadWide(paint.pattern + (x & 7))
                         : _mm512_set1_epi8(static_cast<char>(paint.colour));
}
// Lanes 0 <= i < n, for 0 <= n <= 64.
ZEB_AVX512 __mmask64 FirstLanes(int n) {
    return n >= kWideLanes ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
}

__attribute__((target("avx512f,avx512bw"))) int PaintToBorderAvx512(uint8_t* row, int x, Paint paint,
                                                                    uint8_t border) {
    const __m512i borders = _mm512_set1_epi8(static_cast<char>(border));
    const __m512i fill = PaintWide(paint, x);  // blocks 64 apart share the pattern's phase
    for (; x <= kWidth - 2 * kWideLanes; x += 2 * kWideLanes) {
        const __mmask64 hits = _mm512_cmpeq_epi8_mask(LoadWide(row + x), borders) |
                               _mm512_cmpeq_epi8_mask(LoadWide(row + x + kWideLanes), borders);
        if (hits) break;
        _mm512_storeu_si512(row + x, fill);
        _mm512_storeu_si512(row + x + kWideLanes, fill);
    }
    for (; x < kWidth; x += kWideLanes) {
        // The row's last block may be short: lanes past the row are neither read nor written.
        const __mmask64 inRow = FirstLanes(kWidth - x);
        const __mmask64 hits =
            _mm512_mask_cmpeq_epi8_mask(inRow, _mm512_maskz_loadu_epi8(inRow, row + x), borders);
        if (hits) {
            const int end = std::countr_zero(hits);
            _mm512_mask_storeu_epi8(row + x, FirstLanes(end), fill);
            return x + end - 1;
        }
        _mm512_mask_storeu_epi8(row + x, inRow, fill);
    }
    return kWidth - 1;
}

__attribute__((target("avx512f,avx512bw"))) void PaintRangeAvx512(uint8_t* row, int left, int right,
                                                                  Paint paint) {
    const __m512i fill = PaintWide(paint, left);
    int x = left;
    for (; x + kWideLanes <= right + 1; x += kWideLanes) _mm512_storeu_si512(row + x, fill);
    if (x <= right) _mm512_mask_storeu_epi8(row + x, FirstLanes(right + 1 - x), fill);
}
#undef ZEB_AVX512
#endif

struct NamedRowPainter {
    std::string_view name;
    RowPainter painter;
};

// The row painters this CPU runs, fastest first.
std::vector<NamedRowPainter> RowPaintersOfThisCpu() {
    std::vector<NamedRowPainter> painters;
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw"))
        painters.push_back({"AVX-512", {PaintToBorderAvx512, PaintRangeAvx512}});
    if (__builtin_cpu_supports("avx2")) painters.push_back({"AVX2", {PaintToBorderAvx2, PaintRangeAvx2}});
#endif
    painters.push_back({"any CPU", {PaintToBorderAnyCpu, PaintRangeAnyCpu}});
    return painters;
}

// ---- The search ----

struct Span {
    int16_t y, left, right;  // inclusive
    // The span it was found from, in row y + from (from 0: the seed's span). Below that span's
    // columns the row it lies in needs no second look: those pixels are its own.
    int16_t parentLeft, parentRight;
    int8_t from;
};

// Kept between fills so that a fill allocates nothing once the largest region has been seen.
struct FillScratch {
    std::array<uint64_t, kWordsPerRow * kHeight> claimed{};  // pixels already in a found run
    // Rows claimed whole, by one run without a border pixel: their bits in `claimed` stay clear.
    // Large fills are mostly such rows; a flag instead of ten words each is an eighth of the time.
    std::array<uint8_t, kHeight> rowClaimed{};
    std::vector<Span> spans;                        // runs still to be looked around
    std::array<uint8_t, 8 * kWidth> patternRows{};  // the pattern laid out across the screen
    int preparedPattern = -1, preparedColour = -1;  // what patternRows holds
    int top = kHeight, bottom = -1;                 // the rows runs were claimed in
    int bitsTop = kHeight, bitsBottom = -1;         // the rows with bits set in `claimed`
};

// What the fill keeps from one fill to the next.
struct FillRecord {
    FillScratch scratch;
    RowPainter rowPainter = RowPaintersOfThisCpu().front().painter;
};
platform::ProgramWide<FillRecord> fillRecord;
FillScratch& scratch = fillRecord.scratch;
RowPainter& rowPainter = fillRecord.rowPainter;

struct Fill {
    uint8_t border;
    uint8_t colour;
    const uint8_t* patternRows;  // null for one colour
};

uint8_t* RowOf(int y) {
    return &canvas.frame.pixels[static_cast<std::size_t>(y) * kWidth];
}
uint64_t* ClaimedRow(int y) {
    return &scratch.claimed[static_cast<std::size_t>(y) * kWordsPerRow];
}

bool IsClaimed(const uint64_t* bits, int x) {
    return (bits[x >> 6] >> (x & 63)) & 1u;
}

bool IsClaimedAt(int y, int x) {
    return scratch.rowClaimed[y] || IsClaimed(ClaimedRow(y), x);
}

// A run is a whole stretch between border pixels, so a run across the whole row is the only run
// of its row: that row is claimed whole or bit by bit, never both.
void SetClaimed(int y, int left, int right) {
    if (left == 0 && right == kWidth - 1) {
        scratch.rowClaimed[y] = 1;
        return;
    }
    scratch.bitsTop = std::min(scratch.bitsTop, y);
    scratch.bitsBottom = std::max(scratch.bitsBottom, y);
    uint64_t* bits = ClaimedRow(y);
    const int first = left >> 6;
    const int last = right >> 6;
    const uint64_t head = ~uint64_t{0} << (left & 63);
    const uint64_t tail = ~uint64_t{0} >> (63 - (right & 63));
    if (first == last) {
        bits[first] |= head & tail;
        return;
    }
    bits[first] |= head;
    for (int w = first + 1; w < last; ++w) bits[w] = ~uint64_t{0};
    bits[last] |= tail;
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

// Where the non-border run through x in row y starts.
int RunLeft(const uint8_t* row, int x, uint8_t border) {
    if (x == 0 || row[x - 1] == border) return x;  // the usual case: the run starts here
    const void* hit = memrchr(row, border, static_cast<std::size_t>(x - 1));
    return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) + 1 : 0;
}

// Lays the pattern out along whole screen rows once per pattern and colour, so that painting a
// run is one copy from the row of its y.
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

struct Run {
    int left, right;
    bool Empty() const { return left > right; }
};

// Claims and paints the whole run through x, a pixel of row y that is unclaimed and not of the
// border colour.
Paint PaintOf(const Fill& fill, int y) {
    return {fill.patternRows ? &fill.patternRows[static_cast<std::size_t>(y & 7) * kWidth] : nullptr,
            fill.colour};
}

Run ClaimRun(const Fill& fill, int y, int x) {
    uint8_t* row = RowOf(y);
    const Paint paint = PaintOf(fill, y);
    const int right = rowPainter.paintToBorder(row, x, paint, fill.border);
    const int left = RunLeft(row, x, fill.border);  // left of x nothing is painted yet
    if (left < x) rowPainter.paintRange(row, left, x - 1, paint);
    SetClaimed(y, left, right);
    return {left, right};
}

// The span a run is found from. Passed as plain integers: spans are read back soon after they
// are stored, and copying them as whole structs makes the loads wait for the stores.
struct Parent {
    int y, left, right;
};

void Queue(int y, Run run, const Parent& parent) {
    scratch.spans.push_back({static_cast<int16_t>(y), static_cast<int16_t>(run.left),
                             static_cast<int16_t>(run.right), static_cast<int16_t>(parent.left),
                             static_cast<int16_t>(parent.right), static_cast<int8_t>(parent.y - y)});
}

// Claims every unclaimed run of row y that touches columns left..right. A run that starts at
// `left` may reach further left; any later run starts right after a border pixel. The first run
// found is handed back for the caller to go on with, unless `queueAll`; the others are queued.
Run ClaimRunsAlong(const Fill& fill, int y, int left, int right, const Parent& parent, bool queueAll) {
    Run first{0, -1};
    if (y < 0 || y >= kHeight || left > right || scratch.rowClaimed[y]) return first;
    const uint8_t* row = RowOf(y);
    const uint64_t* bits = ClaimedRow(y);
    for (int x = left; x <= right;) {
        if (IsClaimed(bits, x)) {
            x = NextUnclaimed(bits, x, right + 1);
        } else if (row[x] == fill.border) {
            x = NextNotBorder(row, x, right + 1, fill.border);
        } else {
            const Run run = ClaimRun(fill, y, x);
            if (queueAll || !first.Empty())
                Queue(y, run, parent);
            else
                first = run;
            x = run.right + 1;
        }
    }
    return first;
}

// From the whole row y, claims and paints the runs that start at the left edge of the rows that
// follow it in direction `ahead`, for as long as each is a whole row; returns the last whole row.
// The run that ends the chain short of the right edge is claimed and painted too and handed back
// in `shorter` (empty when the chain ends at the screen's edge, a claimed row or a border pixel
// at the left edge).
int FollowWholeRows(const Fill& fill, int y, int ahead, Run& shorter) {
    shorter = {0, -1};
    for (int next = y + ahead; next >= 0 && next < kHeight; next += ahead) {
        uint8_t* row = RowOf(next);
        if (scratch.rowClaimed[next] || row[0] == fill.border) break;
        const int right = rowPainter.paintToBorder(row, 0, PaintOf(fill, next), fill.border);
        SetClaimed(next, 0, right);
        if (right < kWidth - 1) {
            shorter = {0, right};
            break;
        }
        y = next;
    }
    return y;
}

// Looks around a claimed run and goes on with one run it finds in the row ahead, row after row,
// for as long as there is one; whatever else turns up, in either direction, is queued. Most
// regions are a few long chains of runs, which this follows without a round trip through the
// queue.
void Follow(const Fill& fill, Span at) {
    int y = at.y, left = at.left, right = at.right, from = at.from;
    int parentLeft = at.parentLeft, parentRight = at.parentRight;
    const int firstY = y;
    for (;;) {
        Parent parent{y, left, right};
        int ahead = -from;
        if (from == 0) {
            ClaimRunsAlong(fill, y - 1, left, right, parent, true);
            ahead = 1;
        } else {
            // Towards the parent only what reaches past it can be new.
            if (left < parentLeft) ClaimRunsAlong(fill, y + from, left, parentLeft - 1, parent, true);
            if (right > parentRight) ClaimRunsAlong(fill, y + from, parentRight + 1, right, parent, true);
        }
        Run shorter{0, -1};
        if (left == 0 && right == kWidth - 1 && from != 0) {
            // Whole rows one after another, the inside of a large region: towards the parent
            // nothing can be new, and ahead is either the next whole row or what ends the chain.
            const int start = y;
            y = FollowWholeRows(fill, y, ahead, shorter);
            if (y != start) {
                parentLeft = 0;
                parentRight = kWidth - 1;
                parent.y = y;
            }
        }
        const int nextY = y + ahead;
        if (nextY < 0 || nextY >= kHeight) break;
        Run next;
        if (!shorter.Empty()) {
            next = shorter;
            ClaimRunsAlong(fill, nextY, next.right + 1, right, parent, true);
        } else if (!IsClaimedAt(nextY, left) && RowOf(nextY)[left] != fill.border) {
            // The usual case: the run ahead starts below or before this one.
            next = ClaimRun(fill, nextY, left);
            if (next.right < right) ClaimRunsAlong(fill, nextY, next.right + 1, right, parent, true);
        } else {
            next = ClaimRunsAlong(fill, nextY, left, right, parent, false);
            if (next.Empty()) break;
        }
        y = nextY;
        from = -ahead;
        parentLeft = left;
        parentRight = right;
        left = next.left;
        right = next.right;
    }
    // Every claimed run is walked through here or queued and walked later.
    scratch.top = std::min({scratch.top, firstY, y});
    scratch.bottom = std::max({scratch.bottom, firstY, y});
}

void FillRegion(int x, int y, const Fill& fill) {
    scratch.spans.clear();
    const Run seed = ClaimRun(fill, y, x);
    Follow(fill, {static_cast<int16_t>(y), static_cast<int16_t>(seed.left), static_cast<int16_t>(seed.right),
                  0, -1, 0});
    for (std::size_t next = 0; next < scratch.spans.size(); ++next) Follow(fill, scratch.spans[next]);
    // Every painted pixel lies in a claimed row.
    Touched(0, std::min(scratch.top, scratch.bitsTop), kWidth - 1, std::max(scratch.bottom, scratch.bitsBottom));
    // Releasing the claimed rows whole is cheaper than run by run.
    std::memset(&scratch.rowClaimed[scratch.top], 0,
                static_cast<std::size_t>(scratch.bottom - scratch.top + 1));
    if (scratch.bitsTop <= scratch.bitsBottom)
        std::memset(ClaimedRow(scratch.bitsTop), 0,
                    static_cast<std::size_t>(scratch.bitsBottom - scratch.bitsTop + 1) * kWordsPerRow *
                        sizeof(uint64_t));
    scratch.top = kHeight;
    scratch.bottom = -1;
    scratch.bitsTop = kHeight;
    scratch.bitsBottom = -1;
}

}  // namespace
}  // namespace graphics::detail

std::vector<std::string_view> graphics::FillRowPainters() {
    std::vector<std::string_view> names;
    for (const detail::NamedRowPainter& painter : detail::RowPaintersOfThisCpu())
        names.push_back(painter.name);
    return names;
}

std::string_view graphics::FillRowPainterInUse() {
    for (const detail::NamedRowPainter& painter : detail::RowPaintersOfThisCpu())
        if (painter.painter.paintToBorder == detail::rowPainter.paintToBorder) return painter.name;
    return {};
}

void graphics::UseFillRowPainter(std::string_view name) {
    for (const detail::NamedRowPainter& painter : detail::RowPaintersOfThisCpu())
        if (painter.name == name) detail::rowPainter = painter.painter;
}

void FloodFill(int16_t x, int16_t y, uint16_t border) {
    using namespace graphics::detail;
    RequireOpen();
    const uint8_t borderColour = ColourNumber(border);
    if (!OnScreen(x, y) || RowOf(y)[x] == borderColour) return;
    const uint8_t pattern = canvas.state.fillPattern;
    const uint8_t colour = pattern == 0 ? uint8_t{0} : canvas.state.fillColor;
    if (pattern > 1) PreparePatternRows(pattern, colour);
    FillRegion(x, y, Fill{borderColour, colour, pattern > 1 ? scratch.patternRows.data() : nullptr});
    platform::GraphicsChanged();
}
