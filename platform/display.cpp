#include "platform/display.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/backend.h"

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

namespace {

// libpng's error and write hooks: the first failing write keeps the system's reason, and no
// message is printed; the caller names the file.
struct PngSink {
    FILE* file;
    int error = 0;
};

[[noreturn]] void PngFailed(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, sink->file) != length) {
        sink->error = errno ? errno : EIO;
        png_error(png, "write");
    }
}

void PngFlush(png_structp png) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (std::fflush(sink->file) != 0 && !sink->error) sink->error = errno ? errno : EIO;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> colours,
              const Palette& palette) {
    if (width <= 0 || height <= 0 || colours.size() < static_cast<std::size_t>(width) * height) {
        errno = EINVAL;
        return false;
    }
    PngSink sink{std::fopen(path.c_str(), "wb")};
    if (!sink.file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row((static_cast<std::size_t>(width) + 1) / 2);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(sink.file);
        errno = sink.error ? sink.error : ENOMEM;
        return false;
    }
    png_set_write_fn(png, &sink, PngWrite, PngFlush);
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 16> entries;
    for (int i = 0; i < 16; ++i) entries[i] = {palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, entries.data(), 16);
    // Row filters only make colour numbers longer to pack. zlib level 1 writes a menu picture in
    // less than half the time of the default level, into 13 KB instead of 10 KB.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = &colours[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; x += 2) {
            const uint8_t right = x + 1 < width ? line[x + 1] & 0x0F : 0;
            row[x / 2] = static_cast<png_byte>((line[x] & 0x0F) << 4 | right);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last bytes reach the disk only now; a full disk may say so here.
    errno = 0;
    if (std::fclose(sink.file) != 0) {
        if (!errno) errno = EIO;
        return false;
    }
    return true;
}

bool OpenGraphics(const GraphicsFrame& frame) {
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
}
void CloseGraphics() {
    CurrentBackend().CloseGraphics();
}

}  // namespace platform
