// Golden frames: every screen of the edition, compared pixel by pixel with a checked-in picture
// of it. The edition's own walk (zebdisk-replay --export, which visits every screen in reading
// order) gives tests/golden/edition/, one picture per exported screen under the same name; a few
// tours below add what that walk passes by (a screen in the middle of a change, typed text, the
// extra menu coming back) in tests/golden/<tour>/. The probes in the other tests say why a pixel
// matters; these catch every change that no probe looks at.
//
// `make goldens` rewrites the pictures from the program as it stands (ZEB_WRITE_GOLDENS=1). Open
// every changed picture and look at it before committing it, and say in the commit why it
// changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/replay/png_file.h"
#include "tests/support/replay.h"

namespace {

namespace fs = std::filesystem;

// One run of the program with a key script. Frame occasions are numbered as the replay writes
// them with --frames all: one at every key read, one before every screen clear that follows a
// change, one at the end. A tour names the frames it keeps.
struct Screen {
    int frame;
    std::string_view name;
};

struct Tour {
    std::string_view name;
    std::string_view keys;
    std::vector<Screen> screens;
};

// What the edition's walk does not keep: the frames numbered as in a replay with --frames all.
const Tour kTours[] = {
    {"farewell-typed", "nqHallo{Backspace}{Enter}", {{11, "farewell-hallo"}, {12, "farewell-hall"}}},
    // The extra menu turns the main menu yellow before it clears the screen; after a sub-article a
    // lower-case key shows the extra menu again.
    {"extra-menu", "neaxxqq{Enter}", {{6, "main-menu-turned-yellow"}, {12, "extra-menu-after-news"}}},
    {"video-tips", "nevxxxxxqq{Enter}", {{15, "extra-menu-after-video"}}},
};

fs::path GoldenDir(std::string_view tour) {
    return fs::path(ZEB_SOURCE_DIR) / "tests" / "golden" / tour;
}

fs::path DiffDir(std::string_view tour) {
    return zebtest::EditionDir().parent_path() / "golden-diff" / tour;
}

// "03-opening": the order of the tour, then the screen's name.
std::string GoldenStem(const Tour& tour, std::size_t index) {
    char number[8];
    std::snprintf(number, sizeof number, "%02zu-", index + 1);
    return number + std::string(tour.screens[index].name);
}

std::string Describe(uint32_t argb) {
    char rgb[16];
    std::snprintf(rgb, sizeof rgb, "#%06X", static_cast<unsigned>(argb & 0xFFFFFF));
    for (int colour = 0; colour < 16; ++colour)
        if (zebtest::EgaRgb(colour) == argb) return rgb + (" (colour " + std::to_string(colour) + ")");
    return rgb;
}

// Differing pixels light red, the rest black; the files beside it show what each side saw.
void WriteDiff(const fs::path& path, const zebtest::Image& expected, const zebtest::Image& actual) {
    std::vector<uint8_t> colours(static_cast<std::size_t>(actual.width) * actual.height, 0);
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (i >= expected.pixels.size() || expected.pixels[i] != actual.pixels[i]) colours[i] = 12;
    platform::WritePng(path.string(), actual.width, actual.height, colours, platform::kEgaPalette);
}

// Empty when the pictures agree; otherwise what a reader of the failure needs first.
std::string Compare(const zebtest::Image& expected, const zebtest::Image& actual) {
    std::ostringstream out;
    if (expected.width != actual.width || expected.height != actual.height) {
        out << "size " << actual.width << "x" << actual.height << " where the golden is " << expected.width
            << "x" << expected.height;
        return out.str();
    }
    std::size_t first = expected.pixels.size();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        if (expected.pixels[i] == actual.pixels[i]) continue;
        first = std::min(first, i);
        ++differing;
    }
    if (differing == 0) return {};
    const int x = static_cast<int>(first % actual.width);
    const int y = static_cast<int>(first / actual.width);
    out << differing << " pixels differ, the first at (" << x << ", " << y
        << "): " << Describe(actual.At(x, y)) << " where the golden has " << Describe(expected.At(x, y));
    return out.str();
}

std::string Occasions(const zebtest::Replay& replay) {
    std::string list;
    for (const zebtest::FrameEvent& frame : replay.Frames())
        list += "\n  frame " + std::to_string(frame.number) + " " + frame.occasion;
    return list;
}

// Compares one screen with its golden; on a difference, says where and leaves the pictures.
void ExpectLikeGolden(std::string_view tour, const std::string& stem, const fs::path& actualPath,
                      std::string_view where) {
    const fs::path golden = GoldenDir(tour) / (stem + ".png");
    if (!fs::exists(golden)) {
        ADD_FAILURE() << "no golden " << golden << " for " << where << ": run make goldens";
        return;
    }
    const zebtest::Image expected = zebtest::ReadPng(golden);
    const zebtest::Image actual = zebtest::ReadPng(actualPath);
    const std::string difference = Compare(expected, actual);
    if (difference.empty()) return;
    const fs::path diffs = DiffDir(tour);
    fs::create_directories(diffs);
    fs::copy_file(golden, diffs / (stem + "-expected.png"), fs::copy_options::overwrite_existing);
    fs::copy_file(actualPath, diffs / (stem + "-actual.png"), fs::copy_options::overwrite_existing);
    WriteDiff(diffs / (stem + "-diff.png"), expected, actual);
    ADD_FAILURE() << "screen \"" << stem << "\" (" << where << "): " << difference
                  << "\n  expected, actual and diff pictures in " << diffs.string();
}

void Rewrite(const Tour& tour, const zebtest::Replay& replay) {
    const fs::path dir = GoldenDir(tour.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (std::size_t i = 0; i < tour.screens.size(); ++i)
        fs::copy_file(replay.FramePath(tour.screens[i].frame, "png"), dir / (GoldenStem(tour, i) + ".png"));
}

TEST(GoldenFrames, EveryScreenOfTheExtraToursLooksAsItsGolden) {
    const bool rewrite = std::getenv("ZEB_WRITE_GOLDENS") != nullptr;
    for (const Tour& tour : kTours) {
        SCOPED_TRACE("tour \"" + std::string(tour.name) + "\", keys " + std::string(tour.keys));
        zebtest::ReplayOptions options;
        options.extraArgs = {"--frames", "all"};
        const zebtest::Replay replay = zebtest::RunReplay(tour.keys, options);
        ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
        const int last = tour.screens.back().frame;
        ASSERT_LE(last, replay.FrameCount())
            << "the tour names more screens than the run shows:" << Occasions(replay);

        if (rewrite) {
            Rewrite(tour, replay);
            continue;
        }
        for (std::size_t i = 0; i < tour.screens.size(); ++i) {
            const int frame = tour.screens[i].frame;
            ExpectLikeGolden(tour.name, GoldenStem(tour, i), replay.FramePath(frame, "png"),
                             "frame " + std::to_string(frame));
        }
    }
    if (rewrite) GTEST_SKIP() << "goldens rewritten; look at them before committing";
}

// The exported screens at 1:1, by name: "09-extra-menu-02-news-1".
std::vector<std::string> ExportedScreens(const fs::path& dir) {
    std::vector<std::string> stems;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "screens")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".png" && !stem.ends_with("@2x")) stems.push_back(stem);
    }
    std::sort(stems.begin(), stems.end());
    return stems;
}

TEST(GoldenFrames, EveryScreenOfTheEditionLooksAsItsGolden) {
    const fs::path dir = zebtest::ScratchDir("zebdisk-golden-export");
    const std::string command = "'" + (zebtest::EditionDir() / "zebdisk-replay").string() + "' --export '" +
                                (dir / "out").string() + "' > '" + (dir / "log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::string> exported = ExportedScreens(dir / "out");
    ASSERT_FALSE(exported.empty());

    if (std::getenv("ZEB_WRITE_GOLDENS") != nullptr) {
        fs::remove_all(GoldenDir("edition"));
        fs::create_directories(GoldenDir("edition"));
        for (const std::string& stem : exported)
            fs::copy_file(dir / "out" / "screens" / (stem + ".png"), GoldenDir("edition") / (stem + ".png"));
        GTEST_SKIP() << "goldens rewritten; look at them before committing";
    }
    for (const std::string& stem : exported)
        ExpectLikeGolden("edition", stem, dir / "out" / "screens" / (stem + ".png"), "the edition's walk");
    // A golden whose screen the walk no longer reaches is a screen lost.
    for (const fs::directory_entry& entry : fs::directory_iterator(GoldenDir("edition"))) {
        const std::string stem = entry.path().stem().string();
        EXPECT_TRUE(std::binary_search(exported.begin(), exported.end(), stem))
            << "the edition's walk no longer shows " << stem;
    }
}

}  // namespace
