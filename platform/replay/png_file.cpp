// Writing colour numbers as an indexed PNG (libpng), for the replay's frames and the export.
#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/replay/png_file.h"
#include "platform/replay/whole_file.h"

namespace platform {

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
    PngSink sink{std::fopen(PartName(path).c_str(), "wb")};
    if (!sink.file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row((static_cast<std::size_t>(width) + 1) / 2);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(sink.file);
        errno = sink.error ? sink.error : ENOMEM;
        DropPart(path);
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
        DropPart(path);
        return false;
    }
    return FinishPart(path);
}

}  // namespace platform
