// Notes and information: the rules page with its notice sign, the facts page with its bands of
// twinkling stars, the key that ends them and the generator draws they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "articles/articles.h"
#include "content/notes_texts.h"
#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"
#include "platform/program_wide.h"
#include "tests/support/fake_backend.h"
#include "tests/support/replay.h"

namespace {

using zebtest::Image;
using zebtest::Replay;

bool SamePixels(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// Whether a frame shows a star or anything else but black at (x, y).
bool Lit(const Image& image, int x, int y) {
    return image.At(x, y) != zebtest::EgaRgb(0);
}

TEST(NotesArticle, TwoKeysLeadFromThePageOfRulesBackToTheMainMenu) {
    // Keys: n (no music), h, one key on page 1, one to end the twinkling, q at the main menu.
    const Replay replay = zebtest::RunReplay("nh  q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    const Image menu = replay.Png(replay.FrameAtKeyRead(2));
    EXPECT_FALSE(SamePixels(replay.Png(replay.FrameAtKeyRead(3)), menu));
    EXPECT_FALSE(SamePixels(replay.Png(replay.FrameAtKeyRead(4)), menu));
    EXPECT_TRUE(SamePixels(replay.Png(replay.FrameAtKeyRead(5)), menu))
        << "the fifth key is read at the main menu";
}

TEST(NotesArticle, TheNoticeSignsPlateStaysWhiteAroundTheCards) {
    const Replay replay = zebtest::RunReplay("nh  q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    const Image page = replay.Png(replay.FrameAtKeyRead(3));
    struct Point {
        const char* what;
        int x, y, colour;
    };
    const Point points[] = {
        {"plate outline", 5, 40, 15},
        {"plate, where its fill starts", 7, 8, 15},
        {"plate left of the front card", 7, 45, 15},
        {"plate above the card behind", 50, 7, 15},
        {"plate left of the card behind", 15, 15, 15},
        {"plate right of the card behind", 105, 40, 15},
        {"plate below the card behind, right of the front card", 95, 65, 15},
        {"plate below the front card", 50, 73, 15},
        {"plate, lower right corner", 108, 73, 15},
        {"front card, blue outline", 10, 45, 1},
        {"front card, cyan inner outline", 11, 45, 3},
        {"front card face", 86, 40, 7},
        {"front card face, bottom right", 85, 66, 7},
        {"card behind, top edge", 60, 10, 1},
        {"card behind, right edge", 100, 30, 1},
        {"strip of the card behind, top", 80, 12, 0},
        {"strip of the card behind, top left", 22, 15, 0},
        {"strip of the card behind, right", 95, 40, 0},
        {"strip of the card behind, lowest row", 95, 59, 0},
        {"black screen right of the plate", 112, 40, 0},
    };
    for (const Point& p : points)
        EXPECT_EQ(page.At(p.x, p.y), zebtest::EgaRgb(p.colour))
            << p.what << " at (" << p.x << ", " << p.y << ") should show colour " << p.colour;
}

// Three visits: an extended key on page 1 (its second code ends the twinkling after one round),
// then two visits of 20000 rounds each.
struct Visits {
    Replay replay;
    Image oneRound, first, second;
};

Visits ReplayThreeVisits() {
    zebtest::ReplayOptions options;
    options.pollRounds = 20000;
    Visits visits{zebtest::RunReplay("nh{Up}h  h  q{Enter}", options), {}, {}, {}};
    EXPECT_EQ(visits.replay.exitStatus, 0) << visits.replay.errorOutput;
    // Key reads: n, h, 0, scan code, h, page 1, stars, h, page 1, stars, q, Enter.
    visits.oneRound = visits.replay.Png(visits.replay.FrameAtKeyRead(4));
    visits.first = visits.replay.Png(visits.replay.FrameAtKeyRead(7));
    visits.second = visits.replay.Png(visits.replay.FrameAtKeyRead(10));
    return visits;
}

const Visits& Replayed() {
    static const Visits visits = ReplayThreeVisits();
    return visits;
}

TEST(NotesArticle, StarsOnlyInTheTwoBands) {
    const Visits& v = Replayed();
    for (const Image* stars : {&v.first, &v.second}) {
        int lit = 0;
        for (int x = 0; x < 640; ++x) {
            EXPECT_FALSE(Lit(*stars, x, 0)) << "row 0, x = " << x;
            EXPECT_FALSE(Lit(*stars, x, 479)) << "row 479, x = " << x;
            for (int y = 1; y <= 100; ++y) lit += Lit(*stars, x, y);
            for (int y = 379; y <= 478; ++y) lit += Lit(*stars, x, y);
        }
        for (int y = 0; y < 480; ++y) EXPECT_FALSE(Lit(*stars, 0, y)) << "column 0, y = " << y;
        // Between the bands the page is as it was after the first round.
        for (int y = 101; y <= 378; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(stars->At(x, y), v.oneRound.At(x, y)) << "a star at (" << x << ", " << y << ")";
        // 20000 rounds light about a quarter of the bands' 127800 pixels.
        EXPECT_GT(lit, 20000);
        EXPECT_LT(lit, 45000);
    }
    // One round lights at most two stars.
    int lit = 0;
    for (int y : {1, 100, 379, 478})
        for (int x = 1; x < 640; ++x) lit += Lit(v.oneRound, x, y);
    EXPECT_LE(lit, 2);
}

TEST(NotesArticle, StarsDifferFromVisitToVisitAndRepeatFromRunToRun) {
    const Visits& v = Replayed();
    EXPECT_FALSE(SamePixels(v.first, v.second)) << "the generator goes on where it stopped";
    const Visits again = ReplayThreeVisits();
    EXPECT_TRUE(SamePixels(v.first, again.first));
    EXPECT_TRUE(SamePixels(v.second, again.second));
}

TEST(NotesArticle, TheWindowsPaceIsTheReplaysClock) {
    // 20000 rounds of stars take 100 pauses of 40 ms on the replay's clock, as in the window.
    const Replay& replay = Replayed().replay;
    int pauses = 0;
    for (const zebtest::Event& e : replay.Named("pause")) pauses += e.args == "40";
    EXPECT_EQ(pauses, 2 * 100);
    EXPECT_EQ(replay.Named("pause").size(), 2u * 100);
}

// In-process: keys for the waits from a list; while the stars twinkle a key arrives after a
// given number of polls.
class CountingBackend : public zebtest::FakeBackend {
public:
    int polls = 0;
    int keyAfterPolls = 0;  // 0: none arrives
    void PollInput(platform::KeyQueue& keys) override {
        if (++polls == keyAfterPolls) keys.Push(' ');
    }
};

class NotesInProcess : public ::testing::Test {
protected:
    CountingBackend* backend = nullptr;
    void SetUp() override {
        platform::ResetProgramWide();
        auto owned = std::make_unique<CountingBackend>();
        backend = owned.get();
        platform::InstallBackend(std::move(owned));
        GraphicsStart();
        ASSERT_TRUE(graphics::IsOpen());
    }
    void TearDown() override { platform::ResetProgramWide(); }
};

// The generator after `draws` calls from the start of a run.
uint32_t SeedAfter(int draws) {
    graphics::ResetRandom();
    for (int i = 0; i < draws; ++i) Random(2);
    return graphics::RandomSeed();
}

TEST_F(NotesInProcess, NineDrawsARoundAndTheStateLeftBehind) {
    struct Case {
        const char* what;
        bool extendedKeyOnPage1;
        int keyAfterPolls;
        int rounds;
    };
    const Case cases[] = {
        {"a key after 500 rounds", false, 500, 500},
        {"a key after the first round", false, 1, 1},
        // The extended key ends page 1 with its 0; its scan code is waiting when the stars start.
        {"an extended key on page 1", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // State that the article does not touch, set apart from its start values.
        SetLineStyle(3, 0, 1);
        SetUserCharSize(2, 3, 4, 5);
        TextSizeCounter = 2;
        TextSizeCounter2 = 7;
        if (c.extendedKeyOnPage1) {
            platform::Keys().PushExtended(platform::scan::kUp);
        } else {
            backend->pendingKeys = {' '};
        }
        backend->keyAfterPolls = c.keyAfterPolls;
        graphics::DrawingState expected = graphics::State();

        NotesArticle();

        EXPECT_EQ(backend->polls, c.rounds);
        EXPECT_TRUE(platform::Keys().Empty());
        const uint32_t seed = graphics::RandomSeed();
        EXPECT_EQ(seed, SeedAfter(9 * c.rounds));
        expected.color = 10;
        expected.background = 0;
        expected.fillPattern = 1;
        expected.fillColor = 0;
        expected.font = 0;
        expected.direction = 0;
        expected.size = 1;
        expected.userScale = {6, 6, 3, 4};
        expected.scale = {3, 5, 3, 5};
        EXPECT_EQ(graphics::State(), expected);
        EXPECT_EQ(TextSizeCounter, 1);
        EXPECT_EQ(TextSizeCounter2, 7);
    }
}

TEST(NotesContent, TheRulesPageHasItsLinesInTheirRowsAndColours) {
    struct Row {
        int y, colour;
    };
    const Row rows[] = {{120, 3},  {130, 3},  {140, 3},  {150, 3},  {160, 3}, {180, 12}, {188, 12},
                        {200, 7},  {210, 7},  {220, 7},  {230, 7},  {240, 7}, {250, 7},  {260, 7},
                        {270, 7},  {290, 13}, {300, 13}, {310, 13}, {330, 9}, {340, 9},  {355, 15},
                        {380, 10}, {390, 10}, {420, 12}, {430, 12}};
    ASSERT_EQ(std::size(content::kNotesRules), std::size(rows));
    std::size_t longest = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const content::TextLine& line = content::kNotesRules[i];
        EXPECT_EQ(line.x, 10);
        EXPECT_EQ(line.y, rows[i].y);
        EXPECT_EQ(line.colour, rows[i].colour) << "row at y = " << rows[i].y;
        longest = std::max(longest, line.text.Length());
    }
    EXPECT_EQ(longest, 76u) << "the longest line ends at x = 618";
    const auto only = [](std::string_view text, char mark) {
        const std::size_t start = text.find_first_not_of(' ');
        return start != std::string_view::npos &&
               text.find_first_not_of(mark, start) == std::string_view::npos;
    };
    EXPECT_EQ(content::kNotesRules[13].text.Length(), 0u) << "the row at y = 260 is blank";
    EXPECT_TRUE(only(content::kNotesRules[6].text, '-')) << "the sub-heading's underline";
    EXPECT_TRUE(only(content::kNotesRules[22].text, '=')) << "the underline at y = 390";

    const int factRows[] = {170, 195, 220, 245, 270, 295};
    const int factColours[] = {10, 10, 11, 11, 13, 13};
    ASSERT_EQ(std::size(content::kNotesFacts), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(content::kNotesFacts[i].x, 46);
        EXPECT_EQ(content::kNotesFacts[i].y, factRows[i]);
        EXPECT_EQ(content::kNotesFacts[i].colour, factColours[i]);
    }
}

}  // namespace
