// What the window's keyboard events give the program, and where its picture goes. Kept free of
// SDL types so the tables can be checked on their own; the window backend feeds them SDL's values.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/display.h"
#include "platform/keyboard.h"

namespace platform {

struct WindowKeyMods {
    bool ctrl = false;
    bool alt = false;
    bool numLock = false;
};

// One key-down of the window: nothing for the program, one code, an extended key (0 and the scan
// code), or the window's own fullscreen toggle (Alt+Enter), which the program never sees.
struct WindowKey {
    enum class Kind : uint8_t { kNone, kCode, kExtended, kToggleFullscreen };
    Kind kind = Kind::kNone;
    uint8_t value = 0;
    bool operator==(const WindowKey&) const = default;
};

// `usage` is the physical key as a USB HID usage id (SDL's scancodes are these numbers);
// `layoutChar` the character the key carries in the keyboard layout, 0 for keys without one.
// Printable characters are not mapped here: they arrive as text (QueueTextInput), so no key is
// delivered twice.
WindowKey MapKeyDown(uint16_t usage, char32_t layoutChar, WindowKeyMods mods);

// Queues typed text (UTF-8) as CP437 codes; characters CP437 lacks (the euro sign) are dropped.
void QueueTextInput(std::string_view utf8, KeyQueue& keys);

// The largest 4:3 rectangle centred in the window's drawable area; the rest stays black.
struct PictureRect {
    int x, y, w, h;
    bool operator==(const PictureRect&) const = default;
};
PictureRect FitPicture(int outputWidth, int outputHeight);

// Copies `area` of a picture (width x height pixels) into the window's pixels, enlarged
// nearest-neighbour into `fit`: each window pixel shows the picture pixel under its centre,
// whichever area it is copied with. Returns the window pixels it wrote; `pitch` is the
// window's row length in pixels.
PictureRect ScaleArea(std::span<const uint32_t> picture, int width, int height, const FrameArea& area,
                      const PictureRect& fit, uint32_t* window, int pitch);

// Where a point of the drawable area falls in a picture of pictureWidth x pictureHeight shown in
// `fit`; false off the picture (the black bars).
bool PicturePoint(const PictureRect& fit, int pictureWidth, int pictureHeight, int x, int y, int& pictureX,
                  int& pictureY);

// The window's first size as a multiple of 640x480: 2 where the desktop has room for it
// (and a title bar), else 1.
int InitialWindowScale(int usableWidth, int usableHeight);

}  // namespace platform
