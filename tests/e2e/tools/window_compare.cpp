// Compares a screenshot of the magazine's window (xwd, 32-bit TrueColor) with a picture the
// replay wrote: the window's picture area (the largest 4:3 rectangle, centred) is sampled back
// at the centre of every picture pixel, so each window pixel block gives the colour it shows.
//
//   window_compare SHOT.xwd PICTURE.png [--twinkles] [--top ROWS]
//   window_compare --which SHOT.xwd SCREENS_DIR   # which of the export's screens it shows
//   window_compare --save SHOT.xwd OUT.png        # the picture area as a 640x480 PNG
//
// Identical means every pixel, with two allowances that the window draws and the replay does not:
// on a text screen the blinking cursor (rows 14-15 of one cell), and with --twinkles the changing
// stars of rows 1-100 and 379-478. --top compares only the picture rows above ROWS.
// --which names every screen of the directory (its 1:1 PNGs) that the shot shows, else the
// closest one and how many pixels differ from it; it is for a failing test to say what it saw.
// Exit status: 0 identical (--which: one matched; --save: written), 1 different, 2 unreadable input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/replay/png_file.h"
#include "tests/support/replay.h"

namespace {

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// A window screenshot, read as the colours its picture area shows.
class Shot {
public:
    bool Read(const char* path) {
        std::ifstream in(path, std::ios::binary);
        xwd_.assign(std::istreambuf_iterator<char>(in), {});
        if (xwd_.size() < 100) {
            std::cerr << "window_compare: " << path << " is no screenshot\n";
            return false;
        }
        const uint32_t header = BigEndian32(xwd_, 0), width = BigEndian32(xwd_, 16), height = BigEndian32(xwd_, 20);
        const uint32_t order = BigEndian32(xwd_, 28), bpp = BigEndian32(xwd_, 44);
        line_ = BigEndian32(xwd_, 48);
        data_ = header + BigEndian32(xwd_, 76) * 12;
        if (order != 0 || bpp != 32 || data_ + std::size_t{line_} * height > xwd_.size()) {
            std::cerr << "window_compare: screenshot not 32-bit LSB first\n";
            return false;
        }
        pictureW_ = static_cast<int>(width);
        pictureH_ = static_cast<int>(width) * 3 / 4;
        if (pictureH_ > static_cast<int>(height)) {
            pictureH_ = static_cast<int>(height);
            pictureW_ = pictureH_ * 4 / 3;
        }
        left_ = (static_cast<int>(width) - pictureW_) / 2;
        upper_ = (static_cast<int>(height) - pictureH_) / 2;
        return true;
    }

    // 0xFFRRGGBB at pixel (x, y) of a picture of width x height shown in the window.
    uint32_t At(int x, int y, int width, int height) const {
        const int sy = upper_ + (2 * y + 1) * pictureH_ / (2 * height);
        const int sx = left_ + (2 * x + 1) * pictureW_ / (2 * width);
        const std::size_t at = data_ + static_cast<std::size_t>(sy) * line_ + static_cast<std::size_t>(sx) * 4;
        return 0xFF000000u | uint32_t{xwd_[at + 2]} << 16 | uint32_t{xwd_[at + 1]} << 8 | xwd_[at];
    }

private:
    std::vector<uint8_t> xwd_;
    std::size_t data_ = 0;
    uint32_t line_ = 0;
    int pictureW_ = 0, pictureH_ = 0, left_ = 0, upper_ = 0;
};

struct Difference {
    int pixels = 0;
    int x = -1, y = -1;
    uint32_t seen = 0;
};

Difference Compare(const Shot& shot, const zebtest::Image& picture, bool twinkles, int top) {
    const bool text = picture.height == 400;
    const int rows = top > 0 ? std::min(top, picture.height) : picture.height;
    Difference difference;
    int cursorCell = -1;
    bool cursorOnly = true;
    for (int y = 0; y < rows; ++y) {
        if (twinkles && ((y >= 1 && y <= 100) || (y >= 379 && y <= 478))) continue;
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t seen = shot.At(x, y, picture.width, picture.height);
            if (seen == picture.At(x, y)) continue;
            const int cell = (y / 16) * 80 + x / 8;
            if (!(text && y % 16 >= 14 && (cursorCell < 0 || cursorCell == cell))) cursorOnly = false;
            if (text && y % 16 >= 14 && cursorCell < 0) cursorCell = cell;
            if (difference.pixels++ == 0) {
                difference.x = x;
                difference.y = y;
                difference.seen = seen;
            }
        }
    }
    if (text && cursorOnly) difference.pixels = 0;
    return difference;
}

// The text picture as it looks in the blink's dark half: every cell whose attribute blinks shows
// only its background. ATTR is a replay frame's attribute file, a line of hex pairs a row.
bool HideBlinkingCells(const std::string& path, zebtest::Image& picture) {
    std::ifstream attributes(path);
    if (!attributes || picture.height != 400) {
        std::cerr << "window_compare: cannot read " << path << " for a text picture\n";
        return false;
    }
    std::string line;
    for (int row = 0; row < 25 && std::getline(attributes, line); ++row)
        for (int column = 0; column < 80 && 2 * column + 1 < static_cast<int>(line.size()); ++column) {
            const int attribute = std::stoi(line.substr(2 * column, 2), nullptr, 16);
            if (!(attribute & 0x80)) continue;
            const uint32_t background = zebtest::EgaRgb((attribute >> 4) & 7);
            for (int y = row * 16; y < row * 16 + 16; ++y)
                for (int x = column * 8; x < column * 8 + 8; ++x)
                    picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = background;
        }
    return true;
}

bool ReadPicture(const std::string& path, zebtest::Image& picture) {
    try {
        picture = zebtest::ReadPng(path);
    } catch (...) {
        std::cerr << "window_compare: cannot read " << path << "\n";
        return false;
    }
    return picture.width > 0;
}

int Which(const Shot& shot, const std::filesystem::path& screens) {
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(screens)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".png" && name.find('@') == std::string::npos) pictures.push_back(entry.path());
    }
    std::sort(pictures.begin(), pictures.end());
    std::string closest;
    int fewest = -1, matched = 0;
    for (const auto& path : pictures) {
        zebtest::Image picture;
        if (!ReadPicture(path.string(), picture)) return 2;
        const int pixels = Compare(shot, picture, false, -1).pixels;
        if (pixels == 0) {
            std::printf("%s%s", matched++ ? " " : "the window shows ", path.stem().c_str());
        } else if (fewest < 0 || pixels < fewest) {
            fewest = pixels;
            closest = path.stem().string();
        }
    }
    if (matched) {
        std::printf("\n");
        return 0;
    }
    std::printf("the window shows none of the export's screens; the closest is %s, %d pixels apart\n",
                closest.c_str(), fewest);
    return 1;
}

int Save(const Shot& shot, const char* out) {
    std::vector<uint8_t> colours(static_cast<std::size_t>(platform::kGraphicsWidth) * platform::kGraphicsHeight);
    for (int y = 0; y < platform::kGraphicsHeight; ++y)
        for (int x = 0; x < platform::kGraphicsWidth; ++x) {
            const uint32_t seen = shot.At(x, y, platform::kGraphicsWidth, platform::kGraphicsHeight);
            // The nearest of the 16 colours: the window shows no others.
            int best = 0;
            long bestDistance = -1;
            for (int colour = 0; colour < 16; ++colour) {
                const uint32_t ega = zebtest::EgaRgb(colour);
                long distance = 0;
                for (int shift : {0, 8, 16}) {
                    const long d = static_cast<long>((seen >> shift) & 0xFF) - static_cast<long>((ega >> shift) & 0xFF);
                    distance += d * d;
                }
                if (bestDistance < 0 || distance < bestDistance) {
                    bestDistance = distance;
                    best = colour;
                }
            }
            colours[static_cast<std::size_t>(y) * platform::kGraphicsWidth + x] = static_cast<uint8_t>(best);
        }
    if (!platform::WritePng(out, platform::kGraphicsWidth, platform::kGraphicsHeight, colours, platform::kEgaPalette)) {
        std::cerr << "window_compare: cannot write " << out << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "--which" || mode == "--save") && argc == 4) {
        Shot shot;
        if (!shot.Read(argv[2])) return 2;
        return mode == "--which" ? Which(shot, argv[3]) : Save(shot, argv[3]);
    }
    if (argc < 3 || mode.starts_with("--")) {
        std::cerr << "usage: window_compare SHOT.xwd PICTURE.png [--twinkles] [--top ROWS] [--blink-hidden ATTR]\n"
                     "       window_compare --which SHOT.xwd SCREENS_DIR\n"
                     "       window_compare --save SHOT.xwd OUT.png\n";
        return 2;
    }
    bool twinkles = false;
    int top = -1;
    std::string blinkHidden;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--twinkles") twinkles = true;
        if (arg == "--top" && i + 1 < argc) top = std::atoi(argv[++i]);
        if (arg == "--blink-hidden" && i + 1 < argc) blinkHidden = argv[++i];
    }
    Shot shot;
    zebtest::Image picture;
    if (!shot.Read(argv[1]) || !ReadPicture(argv[2], picture)) return 2;
    if (!blinkHidden.empty() && !HideBlinkingCells(blinkHidden, picture)) return 2;
    const Difference difference = Compare(shot, picture, twinkles, top);
    if (difference.pixels == 0) return 0;
    std::printf("%d pixels differ, the first at (%d, %d): the window shows #%06X, the replay #%06X\n",
                difference.pixels, difference.x, difference.y, difference.seen & 0xFFFFFF,
                picture.At(difference.x, difference.y) & 0xFFFFFF);
    return 1;
}
