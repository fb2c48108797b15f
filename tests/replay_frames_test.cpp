// The replay's frames as files: 4-bit indexed PNGs through the palette the reader sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "tests/support/replay.h"

namespace {

uint32_t Argb(platform::Rgb c) {
    return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

std::vector<uint32_t> Argb(const platform::Palette& palette) {
    std::vector<uint32_t> colours;
    for (const platform::Rgb& c : palette) colours.push_back(Argb(c));
    return colours;
}

TEST(ReplayPng, EveryColourNumberComesBackAsItsPaletteColour) {
    // Two pixels share a byte; with an odd width the last one of a row has the byte to itself.
    constexpr int kWidth = 17, kHeight = 3;
    platform::Palette palette = platform::kEgaPalette;
    palette[0] = platform::kEgaPalette[9];
    std::vector<uint8_t> colours(kWidth * kHeight);
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint8_t>(i * 7 % 16);
    const std::filesystem::path path = zebtest::ScratchDir("png") / "colours.png";
    ASSERT_TRUE(platform::WritePng(path.string(), kWidth, kHeight, colours, palette));

    const zebtest::PngFormat format = zebtest::ReadPngFormat(path);
    EXPECT_TRUE(format.indexed);
    EXPECT_EQ(format.bitDepth, 4);
    EXPECT_EQ(format.palette, Argb(palette));
    const zebtest::Image image = zebtest::ReadPng(path);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(image.At(x, y), Argb(palette[colours[y * kWidth + x]])) << "(" << x << ", " << y << ")";
}

// Text frames show the plain EGA colours; a graphics frame's entry 0 is the background colour
// it shows (the opening picture's dark grey), so the file alone shows the frame as seen.
TEST(ReplayPng, FramesCarryThePaletteTheyAreSeenThrough) {
    const zebtest::Replay replay = zebtest::RunReplay("nq{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    const int menu = replay.FrameAtKeyRead(2);
    platform::Palette opening = platform::kEgaPalette;
    opening[0] = platform::kEgaPalette[8];
    struct Case {
        const char* what;
        int frame;
        platform::Palette palette;
    };
    const Case cases[] = {
        {"welcome screen", replay.FrameAtKeyRead(1), platform::kEgaPalette},
        {"opening picture", menu - 2, opening},
        {"main menu", menu, platform::kEgaPalette},
        {"farewell screen", replay.FrameAtKeyRead(3), platform::kEgaPalette},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zebtest::PngFormat format = zebtest::ReadPngFormat(replay.FramePath(c.frame, "png"));
        EXPECT_TRUE(format.indexed);
        EXPECT_EQ(format.bitDepth, 4);
        EXPECT_EQ(format.palette, Argb(c.palette));
    }
}

}  // namespace
