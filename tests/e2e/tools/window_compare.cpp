// Compares a screenshot of the magazine's window (xwd, 32-bit TrueColor) with a picture the
// replay wrote: the window's picture area (the largest 4:3 rectangle, centred) is sampled back
// at the centre of every picture pixel, so each window pixel block gives the colour it shows.
//
//   window_compare SHOT.xwd PICTURE.png [--twinkles] [--top ROWS]
//
// Identical means every pixel, with two allowances that the window draws and the replay does not:
// on a text screen the blinking cursor (rows 14-15 of one cell), and with --twinkles the changing
// stars of rows 1-100 and 379-478. --top compares only the picture rows above ROWS.
// Exit status: 0 identical, 1 different (what differs on stdout), 2 unreadable input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/replay.h"

namespace {

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: window_compare SHOT.xwd PICTURE.png [--twinkles] [--top ROWS]\n";
        return 2;
    }
    bool twinkles = false;
    int top = -1;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--twinkles") twinkles = true;
        if (arg == "--top" && i + 1 < argc) top = std::atoi(argv[++i]);
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> xwd(std::istreambuf_iterator<char>(in), {});
    if (xwd.size() < 100) {
        std::cerr << "window_compare: " << argv[1] << " is no screenshot\n";
        return 2;
    }
    const uint32_t header = BigEndian32(xwd, 0), width = BigEndian32(xwd, 16), height = BigEndian32(xwd, 20);
    const uint32_t order = BigEndian32(xwd, 28), bpp = BigEndian32(xwd, 44), line = BigEndian32(xwd, 48);
    const uint32_t colours = BigEndian32(xwd, 76);
    const std::size_t data = header + colours * 12;
    if (order != 0 || bpp != 32 || data + std::size_t{line} * height > xwd.size()) {
        std::cerr << "window_compare: screenshot not 32-bit LSB first\n";
        return 2;
    }
    zebtest::Image picture;
    try {
        picture = zebtest::ReadPng(argv[2]);
    } catch (...) {
        std::cerr << "window_compare: cannot read " << argv[2] << "\n";
        return 2;
    }
    if (picture.width == 0) return 2;

    int pictureW = static_cast<int>(width), pictureH = static_cast<int>(width) * 3 / 4;
    if (pictureH > static_cast<int>(height)) {
        pictureH = static_cast<int>(height);
        pictureW = pictureH * 4 / 3;
    }
    const int left = (static_cast<int>(width) - pictureW) / 2, upper = (static_cast<int>(height) - pictureH) / 2;
    const bool text = picture.height == 400;
    const int rows = top > 0 ? std::min(top, picture.height) : picture.height;

    int differing = 0, firstX = -1, firstY = -1, cursorCell = -1;
    bool cursorOnly = true;
    uint32_t firstSeen = 0;
    for (int y = 0; y < rows; ++y) {
        if (twinkles && ((y >= 1 && y <= 100) || (y >= 379 && y <= 478))) continue;
        const int sy = upper + (2 * y + 1) * pictureH / (2 * picture.height);
        for (int x = 0; x < picture.width; ++x) {
            const int sx = left + (2 * x + 1) * pictureW / (2 * picture.width);
            const std::size_t at = data + static_cast<std::size_t>(sy) * line + static_cast<std::size_t>(sx) * 4;
            const uint32_t seen = 0xFF000000u | uint32_t{xwd[at + 2]} << 16 | uint32_t{xwd[at + 1]} << 8 | xwd[at];
            if (seen == picture.At(x, y)) continue;
            const int cell = (y / 16) * 80 + x / 8;
            if (!(text && y % 16 >= 14 && (cursorCell < 0 || cursorCell == cell))) cursorOnly = false;
            if (text && y % 16 >= 14 && cursorCell < 0) cursorCell = cell;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
                firstSeen = seen;
            }
        }
    }
    if (differing == 0 || (text && cursorOnly)) return 0;
    std::printf("%d pixels differ, the first at (%d, %d): the window shows #%06X, the replay #%06X\n", differing,
                firstX, firstY, firstSeen & 0xFFFFFF, picture.At(firstX, firstY) & 0xFFFFFF);
    return 1;
}
