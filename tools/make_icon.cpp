// Draws the desktop icon, a blue floppy disk with the edition on its label, with the program's
// own Canvas and writes it as a 64x64 PNG:  make_icon OUTPUT.png
#include <cstdio>
#include <vector>

#include "app/program_state.h"
#include "graphics/canvas.h"
#include "platform/display.h"
#include "platform/replay/png_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.png\n");
        return 2;
    }
    constexpr int kSize = 64;
    ResetProgramState();
    graphics::OpenCanvas();

    // Body.
    SetColor(9);
    Rectangle(0, 0, kSize - 1, kSize - 1);
    SetFillStyle(1, 1);
    FloodFill(30, 40, 9);
    // Label.
    SetColor(8);
    Rectangle(8, 3, 55, 37);
    SetFillStyle(1, 11);
    FloodFill(30, 20, 8);
    SetColor(1);
    OutTextXY(20, 8, "ZEB");
    SetColor(13);
    OutTextXY(12, 24, "04/94");
    // Shutter with its window.
    SetColor(7);
    Rectangle(16, 43, 47, kSize - 1);
    SetFillStyle(1, 7);
    FloodFill(40, 50, 7);
    SetColor(1);
    Rectangle(21, 47, 28, 59);
    SetFillStyle(1, 1);
    FloodFill(24, 52, 1);

    const platform::GraphicsFrame& frame = graphics::Frame();
    std::vector<uint8_t> colours;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) colours.push_back(frame.pixels[y * platform::kGraphicsWidth + x]);
    if (!platform::WritePng(argv[1], kSize, kSize, colours, platform::GraphicsPalette(frame))) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
