// Running the real program headless from a test: zebdisk-replay in a scratch directory, with its
// frames and events read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zebtest {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xFFRRGGBB
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
Image ReadPng(const std::filesystem::path& path);

// How a PNG file stores its pixels, from its header and palette.
struct PngFormat {
    int bitDepth = 0;
    bool indexed = false;           // colour numbers through a palette
    std::vector<uint32_t> palette;  // 0xFFRRGGBB per entry; empty without one
};
PngFormat ReadPngFormat(const std::filesystem::path& path);

// The 0xFFRRGGBB value of EGA colour number n.
uint32_t EgaRgb(int colour);

// A text-mode frame: 25 rows of 80 cells.
struct TextFrame {
    std::vector<std::u32string> rows;              // the characters as Unicode
    std::vector<std::vector<uint8_t>> attributes;  // fg + 16*bg + 128*blink
    std::string RowUtf8(int row) const;            // 0-based row
    uint8_t Attribute(int column, int row) const { return attributes[row][column]; }
};

struct Event {
    uint64_t ms;
    std::string name;  // "key", "delay", "frame", "player", "exit", "end-of-keys"
    std::string args;  // the rest of the line
};

// A frame occasion, from its "frame" line in events.log.
struct FrameEvent {
    int number = 0;
    std::string occasion;  // "key", "clear", "end"
    std::string note;      // "" written, "same NNNN" (not written, looks like frame NNNN), "skipped"
};

struct ReplayOptions {
    bool typeahead = false;
    int pollRounds = 0;             // 0: the replay's default
    std::filesystem::path workDir;  // empty: the edition directory (with zeb1.mod)
    std::vector<std::string> extraArgs;
};

struct Replay {
    int exitStatus = -1;
    std::filesystem::path out;
    std::vector<Event> events;
    std::string errorOutput;  // what the replay wrote to stderr

    // Every frame occasion, written or not, in order; they are numbered from 1 without gaps.
    std::vector<FrameEvent> Frames() const;
    int FrameCount() const;
    // The file of this frame; for a frame left out as the same as an earlier one, the earlier
    // one's file.
    std::filesystem::path FramePath(int frame, std::string_view extension) const;
    Image Png(int frame) const;
    TextFrame Text(int frame) const;
    bool IsText(int frame) const;
    // Events with this name, in order.
    std::vector<Event> Named(std::string_view name) const;
    // The frame of the n-th key read (1-based), 0 if none.
    int FrameAtKeyRead(int n) const;
};

// Runs the program with this key script (the replay's syntax).
Replay RunReplay(std::string_view keys, const ReplayOptions& options = {});

// The events of a replay that wrote into `out`.
std::vector<Event> ReadEvents(const std::filesystem::path& out);

// A fresh, empty scratch directory, removed when the test program ends (ZEB_KEEP_SCRATCH=1
// keeps it).
std::filesystem::path ScratchDir(std::string_view prefix);

std::filesystem::path EditionDir();

}  // namespace zebtest
