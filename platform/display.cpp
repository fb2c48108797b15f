#include "platform/display.h"

#include <vector>

#include "platform/backend.h"
#include "platform/choices.h"

namespace platform {

extern const uint8_t kConsoleFont8x16[256][16];

// clang-format off
const Palette kEgaPalette = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};
// clang-format on

namespace {
constexpr uint32_t Argb(Rgb c) {
    return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}
}  // namespace

Palette GraphicsPalette(const GraphicsFrame& frame) {
    Palette palette = kEgaPalette;
    palette[0] = kEgaPalette[frame.background & 0x0F];
    return palette;
}

void RenderGraphics(const GraphicsFrame& frame, std::span<uint32_t> out) {
    const Palette palette = GraphicsPalette(frame);
    std::array<uint32_t, 16> colours;
    for (int i = 0; i < 16; ++i) colours[i] = Argb(palette[i]);
    for (std::size_t i = 0; i < frame.pixels.size() && i < out.size(); ++i)
        out[i] = colours[frame.pixels[i] & 0x0F];
}

void RenderTextColours(const TextScreen& screen, bool blinkVisible, std::span<uint8_t> out) {
    if (out.size() < static_cast<std::size_t>(kTextPixelWidth * kTextPixelHeight)) return;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const Cell cell = screen.at(column, row);
            const uint8_t back = (cell.attribute >> 4) & 0x07;
            const bool hidden = (cell.attribute & 0x80) && !blinkVisible;
            const uint8_t fore = hidden ? back : cell.attribute & 0x0F;
            for (int y = 0; y < 16; ++y) {
                const uint8_t bits = kConsoleFont8x16[cell.ch][y];
                uint8_t* line = &out[(row * 16 + y) * kTextPixelWidth + column * 8];
                for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80 >> x)) ? fore : back;
            }
        }
    }
}

void RenderText(const TextScreen& screen, bool blinkVisible, std::span<uint32_t> out) {
    if (out.size() < static_cast<std::size_t>(kTextPixelWidth * kTextPixelHeight)) return;
    std::vector<uint8_t> colours(static_cast<std::size_t>(kTextPixelWidth) * kTextPixelHeight);
    RenderTextColours(screen, blinkVisible, colours);
    for (std::size_t i = 0; i < colours.size(); ++i) out[i] = Argb(kEgaPalette[colours[i]]);
}

void DrawTextCursor(const TextScreen& screen, std::span<uint32_t> out) {
    if (out.size() < static_cast<std::size_t>(kTextPixelWidth * kTextPixelHeight)) return;
    const Cell cell = screen.at(screen.cursorColumn, screen.cursorRow);
    const uint32_t colour = Argb(kEgaPalette[cell.attribute & 0x0F]);
    for (int y = 14; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            out[(screen.cursorRow * 16 + y) * kTextPixelWidth + screen.cursorColumn * 8 + x] = colour;
}

bool OpenGraphics(const GraphicsFrame& frame) {
    ClearChoices();
    return CurrentBackend().OpenGraphics(frame);
}
void GraphicsChanged() {
    CurrentBackend().GraphicsChanged();
}
void TextDrawn(const DrawnText& text) {
    CurrentBackend().TextDrawn(text);
}
void BeforeClearDevice() {
    CurrentBackend().BeforeClearDevice();
    ClearChoices();
}
void CloseGraphics() {
    ClearChoices();
    CurrentBackend().CloseGraphics();
}

}  // namespace platform
