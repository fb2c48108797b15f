#include "platform/display.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/backend.h"

namespace platform {

extern const uint8_t kConsoleFont8x16[256][16];

const std::array<Rgb, 16> kEgaPalette = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

namespace {
constexpr uint32_t Argb(Rgb c) { return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }
}  // namespace

void RenderGraphics(const GraphicsFrame& frame, std::span<uint32_t> out) {
    std::array<uint32_t, 16> colours;
    for (int i = 0; i < 16; ++i) colours[i] = Argb(kEgaPalette[i]);
    colours[0] = Argb(kEgaPalette[frame.background & 0x0F]);
    for (std::size_t i = 0; i < frame.pixels.size() && i < out.size(); ++i) out[i] = colours[frame.pixels[i] & 0x0F];
}

void RenderText(const TextScreen& screen, bool blinkVisible, std::span<uint32_t> out) {
    if (out.size() < static_cast<std::size_t>(kTextPixelWidth * kTextPixelHeight)) return;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const Cell cell = screen.at(column, row);
            const uint32_t back = Argb(kEgaPalette[(cell.attribute >> 4) & 0x07]);
            const bool hidden = (cell.attribute & 0x80) && !blinkVisible;
            const uint32_t fore = hidden ? back : Argb(kEgaPalette[cell.attribute & 0x0F]);
            for (int y = 0; y < 16; ++y) {
                const uint8_t bits = kConsoleFont8x16[cell.ch][y];
                uint32_t* line = &out[(row * 16 + y) * kTextPixelWidth + column * 8];
                for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80 >> x)) ? fore : back;
            }
        }
    }
}

void DrawTextCursor(const TextScreen& screen, std::span<uint32_t> out) {
    if (out.size() < static_cast<std::size_t>(kTextPixelWidth * kTextPixelHeight)) return;
    const Cell cell = screen.at(screen.cursorColumn, screen.cursorRow);
    const uint32_t colour = Argb(kEgaPalette[cell.attribute & 0x0F]);
    for (int y = 14; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            out[(screen.cursorRow * 16 + y) * kTextPixelWidth + screen.cursorColumn * 8 + x] = colour;
}

bool WritePng(const std::string& path, int width, int height, std::span<const uint32_t> pixels) {
    if (pixels.size() < static_cast<std::size_t>(width * height)) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[y * width + x];
            row[x * 3] = static_cast<png_byte>(p >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool OpenGraphics(const GraphicsFrame& frame) { return CurrentBackend().OpenGraphics(frame); }
void GraphicsChanged() { CurrentBackend().GraphicsChanged(); }
void BeforeClearDevice() { CurrentBackend().BeforeClearDevice(); }
void CloseGraphics() { CurrentBackend().CloseGraphics(); }

}  // namespace platform
