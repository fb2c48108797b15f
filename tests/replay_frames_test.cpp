// The replay's frames as files: 4-bit indexed PNGs through the palette the reader sees, and
// which frame occasions become files with --frames all, changed and none.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/program_wide.h"
#include "platform/replay/png_file.h"
#include "platform/replay/scripted_backend.h"
#include "platform/run.h"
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

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files a frame occasion may have: a PNG always, the cells too for a text frame.
constexpr const char* kFrameFiles[] = {"png", "txt", "attr"};

// Frame occasions of "nxxq{Enter}": the welcome screen (key), graphics start, the opening and the
// title (each before a screen clear), the main menu at three key reads, the farewell screen (key)
// and the end, after Enter moved the cursor only.
TEST(ReplayFrames, EveryModeLogsTheSameOccasionsAndWritesItsShareOfThem) {
    const std::string keys = "nxxq{Enter}";
    zebtest::ReplayOptions allOptions;
    allOptions.extraArgs = {"--frames", "all"};
    const zebtest::Replay all = zebtest::RunReplay(keys, allOptions);
    ASSERT_EQ(all.exitStatus, 0) << all.errorOutput;
    const std::vector<zebtest::FrameEvent> occasions = all.Frames();
    ASSERT_EQ(occasions.size(), 9u);

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> notes;  // per frame occasion
    };
    const std::vector<std::string> written(9, "");
    const Case cases[] = {
        {"default", {}, written},
        {"all", {"--frames", "all"}, written},
        {"changed", {"--frames", "changed"}, {"", "", "", "", "", "same 0005", "same 0005", "", "same 0008"}},
        {"none", {"--frames", "none"}, std::vector<std::string>(9, "skipped")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zebtest::ReplayOptions options;
        options.extraArgs = c.args;
        const zebtest::Replay replay = zebtest::RunReplay(keys, options);
        ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
        const std::vector<zebtest::FrameEvent> frames = replay.Frames();
        ASSERT_EQ(frames.size(), occasions.size());
        std::set<std::string> expectedFiles = {"events.log"};
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const zebtest::FrameEvent& f = frames[i];
            SCOPED_TRACE("frame " + std::to_string(f.number));
            EXPECT_EQ(f.number, static_cast<int>(i) + 1);
            EXPECT_EQ(f.occasion, occasions[i].occasion);
            EXPECT_EQ(f.note, c.notes[i]);
            for (const char* extension : kFrameFiles) {
                const std::filesystem::path own = replay.out / all.FramePath(f.number, extension).filename();
                const std::string wanted = Bytes(all.FramePath(f.number, extension));
                if (f.note.empty()) {
                    // Written: the very files the default mode writes.
                    EXPECT_EQ(Bytes(own), wanted) << own.filename();
                    if (!wanted.empty()) expectedFiles.insert(own.filename().string());
                } else if (f.note.starts_with("same ")) {
                    // Left out: the frame it names would have had the same files.
                    EXPECT_EQ(Bytes(replay.FramePath(f.number, extension)), wanted) << extension;
                }
            }
        }
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(replay.out))
            files.insert(entry.path().filename().string());
        EXPECT_EQ(files, expectedFiles);
    }
}

// What counts as a change for --frames changed: whatever any of a frame's files would show.
TEST(ReplayFrames, ChangedWritesAFrameWhenAnyOfItsFilesWouldDiffer) {
    struct Case {
        const char* what;
        std::function<void()> program;
        std::vector<std::string> notes;  // per frame occasion
    };
    const Case cases[] = {
        {"a picture drawn again the same",
         [] {
             GraphicsStart();
             Rectangle(10, 10, 100, 100);
             WaitKey();
             ClearDevice();
             Rectangle(10, 10, 100, 100);
             WaitKey();
         },
         {"", "same 0001"}},
        {"one pixel",
         [] {
             GraphicsStart();
             WaitKey();
             PutPixel(639, 479, 1);
             WaitKey();
         },
         {"", ""}},
        {"the background colour alone",
         [] {
             GraphicsStart();
             WaitKey();
             SetBkColor(9);
             WaitKey();
         },
         {"", ""}},
        {"the blink bit alone, which the picture does not show",
         [] {
             SetTextColor(7);
             WriteText("A");
             WaitKey();
             ClearScreen();
             SetTextColor(7 + 128);
             WriteText("A");
             WaitKey();
         },
         {"", ""}},
        {"the text cursor, which no file shows",
         [] {
             WriteText("A");
             WaitKey();
             WriteLine();
             WaitKey();
         },
         {"", "same 0001"}},
        {"a blank text screen, then black graphics, then the blank text screen",
         [] {
             WaitKey();
             GraphicsStart();
             WaitKey();
             SetColorTextMode();
             WaitKey();
         },
         {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ResetProgramWide();
        zebtest::Replay replay;
        replay.out = zebtest::ScratchDir("frames-changed");
        platform::ReplayOptions options;
        std::string error;
        options.keys = *platform::ParseKeyScript("xxx", error);
        options.outDir = replay.out.string();
        options.frames = platform::FrameFiles::kChanged;
        replay.exitStatus = platform::RunOnBackend(platform::MakeScriptedBackend(options), [&] {
            c.program();
            return 0;
        });
        ASSERT_EQ(replay.exitStatus, 0);
        replay.events = zebtest::ReadEvents(replay.out);
        std::vector<std::string> notes;
        for (const zebtest::FrameEvent& f : replay.Frames()) notes.push_back(f.note);
        EXPECT_EQ(notes, c.notes);
    }
    platform::ResetProgramWide();
}

TEST(ReplayFrames, AnUnknownModeIsAUsageError) {
    for (auto args : std::vector<std::vector<std::string>>{{"--frames", "some"}, {"--frames"}}) {
        zebtest::ReplayOptions options;
        options.extraArgs = args;
        const zebtest::Replay replay = zebtest::RunReplay("nq{Enter}", options);
        EXPECT_EQ(replay.exitStatus, 2) << args.back();
        EXPECT_NE(replay.errorOutput.find("--frames needs all, changed or none"), std::string::npos);
    }
}

}  // namespace
