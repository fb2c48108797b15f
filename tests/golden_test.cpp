// Golden frames: every screen the replay reaches, compared pixel by pixel with a checked-in
// picture of it (tests/golden/<tour>/NN-<screen>.png). The probes in the other tests say why a
// pixel matters; these catch every change that no probe looks at.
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
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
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

// Pages read one after the other, each on the frame after the one before.
std::vector<Screen> Pages(int first, std::initializer_list<std::string_view> names) {
    std::vector<Screen> screens;
    for (std::string_view name : names) screens.push_back({first++, name});
    return screens;
}

// "n" and a section letter at the main menu: the welcome screen, the blank screen graphics start
// with, the opening and title pictures and the main menu come first (kept by the "edition" tour);
// a section's first page is frame 6.
constexpr int kFirstPageFrame = 6;

const Tour kTours[] = {
    {"edition", "nq{Enter}",
     Pages(1, {"welcome", "graphics-start", "opening", "title", "main-menu", "farewell"})},
    {"sound-setup", "ja3q{Enter}", Pages(2, {"device-dialog", "rate-menu"})},
    {"farewell-typed", "nqHallo{Backspace}{Enter}", Pages(11, {"farewell-hallo", "farewell-hall"})},
    {"mailbox-contacts", "nkxxxxxq{Enter}",
     Pages(kFirstPageFrame, {"contact", "list-1", "list-2", "list-3", "list-4"})},
    // The extra menu turns the main menu yellow before it clears the screen; each sub-article
    // clears once more before its first page.
    {"extra-menu",
     "neaxxqq{Enter}",
     {{6, "main-menu-turned-yellow"},
      {7, "extra-menu"},
      {9, "news-1"},
      {10, "news-2"},
      {12, "extra-menu-after-news"}}},
    {"extra-pd", "nemxqq{Enter}", {{9, "pd-table"}}},
    {"extra-advertisement", "newxqq{Enter}", {{9, "advertisement"}}},
    {"video-tips",
     "nevxxxxxqq{Enter}",
     {{9, "video-1"},
      {10, "video-2"},
      {11, "video-3"},
      {12, "video-4"},
      {13, "video-5"},
      {15, "extra-menu-after-video"}}},
    {"net-info", "nixxxxxxq{Enter}",
     Pages(kFirstPageFrame, {"page-1", "page-2", "page-3", "page-4", "page-5", "page-6"})},
    {"player-tips", "nuxxxq{Enter}", Pages(kFirstPageFrame, {"page-1", "page-2", "page-3"})},
    {"pd-tip", "npxq{Enter}", Pages(kFirstPageFrame, {"sheet"})},
    // The stars as they stand after the replay's default of 1000 rounds.
    {"notes", "nh  q{Enter}", Pages(kFirstPageFrame, {"rules", "information"})},
    {"top-tips", "nt                      q{Enter}",
     Pages(kFirstPageFrame,
           {"overview", "sheet-01", "sheet-02", "sheet-03", "sheet-04", "sheet-05", "sheet-06", "sheet-07",
            "sheet-08", "sheet-09", "sheet-10", "sheet-11", "sheet-12", "sheet-13", "sheet-14", "sheet-15",
            "sheet-16", "sheet-17", "sheet-18", "sheet-19", "sheet-20", "afterword"})},
    {"adventure", "naxxxxxxxxxxq{Enter}",
     Pages(kFirstPageFrame, {"burg-nebelstein", "kolonie-ganymed", "runenklinge", "burgherr", "festung-orion",
                             "schienenkoenig", "weltenlenker", "feldherr-1813", "sternbastion-borealis",
                             "schatz-der-sternbucht"})},
    {"action-simulation", "nbxxxxq{Enter}",
     Pages(kFirstPageFrame, {"gerstensaft-gmbh", "asphaltfieber", "sturmfalke", "sternenjaeger-zeta"})},
    {"jump-run", "njxxq{Enter}", Pages(kFirstPageFrame, {"pixelhuepfer-extrem", "knobelturm-trilogie"})},
};

fs::path GoldenDir(const Tour& tour) {
    return fs::path(ZEB_SOURCE_DIR) / "tests" / "golden" / tour.name;
}

fs::path DiffDir(const Tour& tour) {
    return zebtest::EditionDir().parent_path() / "golden-diff" / tour.name;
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

void Rewrite(const Tour& tour, const zebtest::Replay& replay) {
    const fs::path dir = GoldenDir(tour);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (std::size_t i = 0; i < tour.screens.size(); ++i)
        fs::copy_file(replay.FramePath(tour.screens[i].frame, "png"), dir / (GoldenStem(tour, i) + ".png"));
}

TEST(GoldenFrames, EveryScreenOfEveryTourLooksAsItsGolden) {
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
            const fs::path golden = GoldenDir(tour) / (GoldenStem(tour, i) + ".png");
            if (!fs::exists(golden)) {
                ADD_FAILURE() << "no golden " << golden << " for frame " << frame << ": run make goldens";
                continue;
            }
            const zebtest::Image expected = zebtest::ReadPng(golden);
            const zebtest::Image actual = replay.Png(frame);
            const std::string difference = Compare(expected, actual);
            if (difference.empty()) continue;

            const fs::path diffs = DiffDir(tour);
            fs::create_directories(diffs);
            const std::string stem = GoldenStem(tour, i);
            fs::copy_file(golden, diffs / (stem + "-expected.png"), fs::copy_options::overwrite_existing);
            fs::copy_file(replay.FramePath(frame, "png"), diffs / (stem + "-actual.png"),
                          fs::copy_options::overwrite_existing);
            WriteDiff(diffs / (stem + "-diff.png"), expected, actual);
            ADD_FAILURE() << "screen \"" << tour.screens[i].name << "\" (frame " << frame
                          << "): " << difference << "\n  expected, actual and diff pictures in "
                          << diffs.string();
        }
    }
    if (rewrite) GTEST_SKIP() << "goldens rewritten; look at them before committing";
}

}  // namespace
