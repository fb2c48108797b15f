#include "platform/live/live_window.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "platform/display.h"

namespace platform {
namespace {

// USB HID keyboard usage ids.
namespace usage {
constexpr uint16_t kReturn = 0x28, kEscape = 0x29, kBackspace = 0x2A, kTab = 0x2B;
constexpr uint16_t kF1 = 0x3A, kF10 = 0x43, kF11 = 0x44, kF12 = 0x45;
constexpr uint16_t kInsert = 0x49, kHome = 0x4A, kPageUp = 0x4B, kDelete = 0x4C, kEnd = 0x4D,
                   kPageDown = 0x4E, kRight = 0x4F, kLeft = 0x50, kDown = 0x51, kUp = 0x52;
constexpr uint16_t kKeypadEnter = 0x58, kKeypad1 = 0x59, kKeypadPeriod = 0x63;
}  // namespace usage

struct ExtendedKey {
    uint16_t usage;
    uint8_t scanCode;
};

constexpr ExtendedKey kNavigationKeys[] = {
    {usage::kInsert, scan::kInsert}, {usage::kHome, scan::kHome},   {usage::kPageUp, scan::kPageUp},
    {usage::kDelete, scan::kDelete}, {usage::kEnd, scan::kEnd},     {usage::kPageDown, scan::kPageDown},
    {usage::kRight, scan::kRight},   {usage::kLeft, scan::kLeft},   {usage::kDown, scan::kDown},
    {usage::kUp, scan::kUp},
};

// Keypad 1-9, 0 and the period without NumLock: the PC's cursor block (5 gives nothing).
constexpr uint8_t kKeypadScanCodes[] = {scan::kEnd,  scan::kDown, scan::kPageDown, scan::kLeft,
                                        0,           scan::kRight, scan::kHome,    scan::kUp,
                                        scan::kPageUp, scan::kInsert, scan::kDelete};

// F11 and F12 as the PC's enhanced keyboard BIOS reports them.
constexpr uint8_t kScanF11 = 133, kScanF12 = 134;

constexpr WindowKey Code(uint8_t code) { return {WindowKey::Kind::kCode, code}; }
constexpr WindowKey Extended(uint8_t scanCode) { return {WindowKey::Kind::kExtended, scanCode}; }

}  // namespace

WindowKey MapKeyDown(uint16_t key, char32_t layoutChar, WindowKeyMods mods) {
    switch (key) {
        case usage::kReturn:
        case usage::kKeypadEnter:
            if (mods.alt) return {WindowKey::Kind::kToggleFullscreen, 0};
            return Code(kEnter);
        case usage::kEscape: return Code(kEscape);
        case usage::kBackspace: return Code(kBackspace);
        case usage::kTab: return Code(kTab);
        case usage::kF11: return Extended(kScanF11);
        case usage::kF12: return Extended(kScanF12);
        default: break;
    }
    if (key >= usage::kF1 && key <= usage::kF10) return Extended(static_cast<uint8_t>(scan::kF1 + key - usage::kF1));
    for (const ExtendedKey& k : kNavigationKeys)
        if (k.usage == key) return Extended(k.scanCode);
    if (key >= usage::kKeypad1 && key <= usage::kKeypadPeriod && !mods.numLock) {
        const uint8_t scanCode = kKeypadScanCodes[key - usage::kKeypad1];
        return scanCode ? Extended(scanCode) : WindowKey{};
    }
    // Ctrl+letter types no text; the PC gave its control code (Ctrl+A 1 ... Ctrl+Z 26). With Alt
    // as well it is AltGr on some systems, which types text of its own.
    if (mods.ctrl && !mods.alt) {
        char32_t c = layoutChar;
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c >= 'a' && c <= 'z') return Code(static_cast<uint8_t>(c - 'a' + 1));
    }
    return {};
}

void QueueTextInput(std::string_view utf8, KeyQueue& keys) {
    while (!utf8.empty()) {
        const auto decoded = DecodeUtf8(utf8);
        if (!decoded) return;  // cut off: nothing more to take
        utf8.remove_prefix(static_cast<std::size_t>(decoded->length));
        if (decoded->value < 0x20 || decoded->value == 0x7F || decoded->value == 0xFFFD) continue;
        if (const auto code = UnicodeToCp437(decoded->value)) keys.Push(*code);
    }
}

PictureRect FitPicture(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
    // Width limited unless the area is wider than 4:3; compare in integers to stay exact.
    int w = outputWidth;
    int h = outputWidth * 3 / 4;
    if (h > outputHeight) {
        h = outputHeight;
        w = outputHeight * 4 / 3;
    }
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

namespace {
// The picture pixel that window pixel `at` of `size` across the fit shows: the one under its centre.
int Showing(int at, int pictureSize, int size) {
    return static_cast<int>((2LL * at + 1) * pictureSize / (2LL * size));
}
// The first window pixel that shows picture pixel `at` or one after it.
int FirstShowing(int at, int pictureSize, int size) {
    const long long twice = 2LL * at * size - pictureSize;  // 2 * size * (centre of the window pixel)
    return twice <= 0 ? 0 : static_cast<int>((twice + 2LL * pictureSize - 1) / (2LL * pictureSize));
}
}  // namespace

PictureRect ScaleArea(std::span<const uint32_t> picture, int width, int height, const FrameArea& area,
                      const PictureRect& fit, uint32_t* window, int pitch) {
    if (fit.w <= 0 || fit.h <= 0 || picture.size() < static_cast<std::size_t>(width) * height) return {};
    const int left = FirstShowing(area.x, width, fit.w), right = FirstShowing(area.x + area.w, width, fit.w);
    const int top = FirstShowing(area.y, height, fit.h), bottom = FirstShowing(area.y + area.h, height, fit.h);
    std::vector<int> columns(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x)
        columns[static_cast<std::size_t>(x - left)] = Showing(x, width, fit.w);
    int lastSource = -1;
    for (int y = top; y < bottom; ++y) {
        const int source = Showing(y, height, fit.h);
        uint32_t* out = window + static_cast<std::ptrdiff_t>(fit.y + y) * pitch + fit.x + left;
        if (source == lastSource) {
            std::copy(out - pitch, out - pitch + (right - left), out);
            continue;
        }
        const uint32_t* in = &picture[static_cast<std::size_t>(source) * width];
        for (std::size_t i = 0; i < columns.size(); ++i) out[i] = in[columns[i]];
        lastSource = source;
    }
    return {fit.x + left, fit.y + top, right - left, bottom - top};
}

int InitialWindowScale(int usableWidth, int usableHeight) {
    constexpr int kTitleBarAllowance = 32;
    return usableWidth >= 2 * kGraphicsWidth && usableHeight >= 2 * kGraphicsHeight + kTitleBarAllowance ? 2 : 1;
}

bool PicturePoint(const PictureRect& fit, int pictureWidth, int pictureHeight, int x, int y, int& pictureX,
                  int& pictureY) {
    if (fit.w <= 0 || fit.h <= 0 || x < fit.x || y < fit.y || x >= fit.x + fit.w || y >= fit.y + fit.h) return false;
    pictureX = static_cast<int>(static_cast<long long>(x - fit.x) * pictureWidth / fit.w);
    pictureY = static_cast<int>(static_cast<long long>(y - fit.y) * pictureHeight / fit.h);
    return true;
}

}  // namespace platform
