// The graphics surface as the platform shows it: 640x480 colour numbers seen through the EGA
// palette, whose entry 0 is the background colour. The Canvas owns the frame and tells the
// platform when it changed; the platform decides when to present it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/console.h"

namespace platform {

constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 480;
constexpr int kTextPixelWidth = kTextColumns * 8;  // 640
constexpr int kTextPixelHeight = kTextRows * 16;   // 400

struct GraphicsFrame {
    // colour numbers 0-15; every row starts on a cache line, so that drawing code touching a
    // row touches no line more than it must
    alignas(64) std::array<uint8_t, kGraphicsWidth * kGraphicsHeight> pixels{};
    uint8_t background = 0;  // the colour that colour number 0 shows
};

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
// The 16 colours that colour numbers 0-15 show.
using Palette = std::array<Rgb, 16>;
extern const Palette kEgaPalette;

// The EGA palette with entry 0 showing the frame's background colour.
Palette GraphicsPalette(const GraphicsFrame& frame);

// A text screen as colour numbers: each glyph pixel the cell's foreground, the others its
// background; blinking foregrounds show only while blinkVisible.
void RenderTextColours(const TextScreen& screen, bool blinkVisible, std::span<uint8_t> out);  // 640*400

// 0xAARRGGBB pixels, as presented in the window.
void RenderGraphics(const GraphicsFrame& frame, std::span<uint32_t> out);               // 640*480
void RenderText(const TextScreen& screen, bool blinkVisible, std::span<uint32_t> out);  // 640*400
// The blinking underline of the text cursor, over a rendered text screen.
void DrawTextCursor(const TextScreen& screen, std::span<uint32_t> out);

// A text as OutTextXY drew it: where it starts, how wide it came out, its CP437 codes.
struct DrawnText {
    int16_t x, y;
    int width;
    std::span<const uint8_t> codes;
};

// Display mode switches and change notices, forwarded to the backend in use.
bool OpenGraphics(const GraphicsFrame& frame);  // false: no graphics display here
void GraphicsChanged();
void TextDrawn(const DrawnText& text);
void BeforeClearDevice();
void CloseGraphics();

}  // namespace platform
