// The program sequence and its text screens, seen through the replay exactly as a reader sees them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "content/console_texts.h"
#include "platform/cp437.h"
#include "tests/support/replay.h"

namespace {

using zebtest::Replay;
using zebtest::RunReplay;

// Decodes one character at a time and drops its bytes from the front of the view until the decoder
// gives nothing. The view is a copy, so the caller's own view keeps its start.
std::u32string ToU32(std::string_view utf8) {
    std::u32string out;
    while (auto c = platform::DecodeUtf8(utf8)) {
        out.push_back(c->value);
        utf8.remove_prefix(c->length);
    }
    return out;
}

// What a text screen must show, row by row; the characters themselves are held by the golden
// frames.
struct Row {
    int row;                        // 1-based
    int colour;                     // the text colour of every character written on the row (background 0)
    int length;                     // characters written before the line end (trailing blanks included)
    platform::Cp437Text line = {};  // where the row shows one of the edition's own lines
};

// Every written character of a row has the row's colour, nothing is written past its length and
// no row wraps; the edition's lines stand in their rows.
void ExpectScreen(const zebtest::TextFrame& frame, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.row));
        // A failed assertion in this helper returns only from the helper; the calling test still
        // goes on with its own checks.
        ASSERT_LT(r.length, 80) << "a row of 80 would wrap";
        // A row of length 0 has no written character to look at, so its colour in the table is not
        // compared; only its blanks are.
        for (int column = 0; column < r.length; ++column)
            ASSERT_EQ(frame.Attribute(column, r.row - 1), r.colour) << "column " << column + 1;
        const std::u32string& shown = frame.rows[r.row - 1];
        // The tail must be blank up to column 80: a length of 73 asks for exactly 7 spaces, so one
        // stray character behind the text fails the row.
        EXPECT_EQ(shown.substr(r.length), std::u32string(80 - r.length, U' '));
        // Rows that name no line of the edition keep the default empty one and are checked for
        // colour and length only.
        if (r.line.Length() != 0) {
            EXPECT_EQ(r.line.Length(), static_cast<std::size_t>(r.length));
            EXPECT_EQ(shown.substr(0, r.length), ToU32(r.line));
        }
    }
}

// The frame showing the farewell screen: the text frame at the last key read.
int FarewellFrame(const Replay& replay) {
    // Walks the key reads from 1 until FrameAtKeyRead gives 0. The welcome screen at read 1 is a
    // text frame too, so later text frames must overwrite earlier ones. The result stays 0 when no
    // key read showed text.
    int found = 0;
    for (int n = 1; replay.FrameAtKeyRead(n) != 0; ++n)
        if (replay.IsText(replay.FrameAtKeyRead(n))) found = replay.FrameAtKeyRead(n);
    return found;
}

// Keeps the order in which the replay lists the calls, name and arguments in one string, because
// the tests count positions from the end of the list.
std::vector<std::string> PlayerCalls(const Replay& replay) {
    std::vector<std::string> calls;
    for (const zebtest::Event& e : replay.Named("player")) calls.push_back(e.args);
    return calls;
}

TEST(WelcomeScreen, RowColoursAndTheQuestionWaitingAtItsEnd) {
    // n refuses the sound, q leaves the main menu and Enter ends the farewell screen: the shortest
    // script that gets through the whole program.
    const Replay replay = RunReplay("nq{Enter}");
    ASSERT_GE(replay.FrameAtKeyRead(1), 1);
    const zebtest::TextFrame frame = replay.Text(replay.FrameAtKeyRead(1));
    ExpectScreen(frame, {
                            {1, 11, 0},
                            {2, 11, 67},
                            {3, 11, 66},
                            {4, 11, 66},
                            {5, 11, 66},
                            {6, 11, 0},
                            {7, 9, 73},
                            {8, 10, 76},
                            {9, 13, 77, content::kWelcomeGreetings},
                            {10, 13, 0},
                            {11, 6, 71},
                            {12, 6, 71},
                            {13, 6, 71},
                            {14, 6, 71},
                            {15, 12, 0},
                            {16, 12, 56},
                        });
    // Index 51 plus the five characters of the prompt gives 56, the length of row 16 in the table,
    // so nothing follows the prompt. The rows are indexed from 0, hence 15.
    EXPECT_EQ(frame.rows[15].find(U"(J/N)"), 51u);
    // The table ends at row 16, so the rest of the 25 rows has to be checked for blanks here.
    for (int row = 17; row <= 25; ++row) EXPECT_EQ(frame.rows[row - 1], std::u32string(80, U' '));
}

TEST(FarewellScreen, RowColoursTheBlinkingPromptAndTheMailbox) {
    const Replay replay = RunReplay("nq{Enter}");
    ASSERT_EQ(replay.exitStatus, 0);
    const int frame = FarewellFrame(replay);
    // 0 means that no text frame was found, so it must not be used to read a frame.
    ASSERT_NE(frame, 0);
    // In a text attribute the top bit means blinking: 0x8F on row 15 is 0x80 for the blink plus
    // colour 15 on background 0.
    ExpectScreen(replay.Text(frame), {
                                         {1, 10, 58},
                                         {2, 10, 0},
                                         {3, 12, 69},
                                         {4, 12, 66},
                                         {5, 9, 0},
                                         {6, 9, 77, content::kFarewellMailbox},
                                         {7, 9, 54, content::kFarewellNetwork},
                                         {8, 14, 0},
                                         {9, 14, 0},
                                         {10, 3, 65, content::kFarewellGreetings[0]},
                                         {11, 3, 65, content::kFarewellGreetings[1]},
                                         {12, 3, 66, content::kFarewellGreetings[2]},
                                         {13, 3, 0},
                                         {14, 5, 56},
                                         {15, 0x8F, 52},
                                         {16, 5, 56},
                                     });
}

TEST(FarewellScreen, TypedTextIsEchoedOnRow17AndEnterEnds) {
    const Replay typed = RunReplay("nqHallo{Backspace}{Enter}");
    ASSERT_EQ(typed.exitStatus, 0);
    // The last key read is the one that takes Enter, so its frame already holds the echo of the
    // keys typed before it.
    const zebtest::TextFrame last = typed.Text(FarewellFrame(typed));
    // Rows and columns count from 0 here: index 16 is screen row 17. The letters are plain ASCII,
    // so four bytes are four characters.
    EXPECT_EQ(last.RowUtf8(16).substr(0, 4), "Hall");
    EXPECT_EQ(last.Attribute(0, 16), 7);
}

TEST(SoundAnswer, OnlyJAndSmallJRunTheSetupAndStartTheModule) {
    struct Case {
        const char* key;
        bool sound;
    };
    // Enter, Esc and a digit refuse the sound just as n does. The question is not asked again: the
    // next key, q, is already read by the main menu.
    const Case cases[] = {{"j", true},        {"J", true},      {"n", false}, {"N", false},
                          {"{Enter}", false}, {"{Esc}", false}, {"5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // With sound: device "a" in the dialog, rate "3". The menu is left with "q".
        const std::string keys = std::string(c.key) + (c.sound ? "a3" : "") + "q{Enter}";
        // For "j" the script becomes "ja3q{Enter}", for "n" it is "nq{Enter}". A refused sound
        // must leave out the two setup keys, or the main menu would read them.
        const Replay replay = RunReplay(keys);
        ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
        const std::vector<std::string> calls = PlayerCalls(replay);
        // 125 volume steps and the stop make 126 calls. With fewer, the indexes counted back from
        // the end would run out of the list.
        ASSERT_GE(calls.size(), 126u);
        // The end is always the same: 125 volume steps down from 125, each followed by 15 ms, then the stop.
        for (int v = 125; v >= 1; --v) {
            const std::string expected = "SetChannelVolumes " + std::to_string(v) + " " + std::to_string(v) +
                                         " " + std::to_string(v) + " " + std::to_string(v);
            // StopModule is at size - 1, so volume v is at size - 1 - v: 125 at size - 126, and 1
            // at size - 2, right before the stop.
            ASSERT_EQ(calls[calls.size() - 1 - v], expected);
        }
        EXPECT_EQ(calls.back(), "StopModule");
        // Cuts off the 126 closing calls, which are made with or without sound; what remains
        // depends on the answer.
        const std::vector<std::string> before(calls.begin(), calls.end() - 126);
        if (c.sound) {
            ASSERT_GE(before.size(), 2u);
            EXPECT_EQ(before.front(), "InitPlayer");
            bool started = false;
            // Only the start of the call is compared, and it may stand anywhere after InitPlayer.
            // The 8000 comes from answering the rate menu with 3.
            for (const std::string& call : before)
                if (call.starts_with("StartModule 0 8000 0 4 zeb1.mod")) started = true;
            EXPECT_TRUE(started);
        } else {
            // The message is built only when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(before.empty()) << "no player call before the fade, got " << before.front();
        }
    }
}

TEST(SoundAnswer, AnExtendedKeyRefusesSoundAndLeavesItsScanCodePending) {
    // The scan code 72 is "H" at the main menu: it opens the notes, two keys lead back.
    const Replay replay = RunReplay("{Up}  q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    const std::vector<zebtest::Event> keys = replay.Named("key");
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0].args, "0");
    EXPECT_EQ(keys[1].args, "72") << "the next read takes the scan code at once";
    // The closing fade calls the player even without sound, so the list is not empty; what must be
    // missing is the setup.
    for (const std::string& call : PlayerCalls(replay)) EXPECT_NE(call, "InitPlayer");
}

TEST(SoundSetup, HeaderDialogAndRateMenuRowColours) {
    const Replay replay = RunReplay("ja3q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    // Key read 2 is the device dialog, key read 3 the rate menu.
    const zebtest::TextFrame dialog = replay.Text(replay.FrameAtKeyRead(2));
    ExpectScreen(dialog, {
                             {1, 1, 45},
                             {2, 9, 45},
                             {3, 11, 45},
                             {4, 9, 45},
                             {5, 1, 45},
                             {6, 1, 0},
                             {7, 12, 24},
                             {8, 10, 44, content::kSetupGreetings},
                             {9, 13, 0},
                             {10, 13, 0},
                             {11, 13, 25},
                             {12, 7, 0},
                         });
    // The dialog follows in colour 7.
    EXPECT_EQ(dialog.RowUtf8(12).substr(0, 14), "a.    WAV file");
    EXPECT_EQ(dialog.Attribute(0, 12), 7);

    std::vector<Row> rates = {{1, 10, 67}, {2, 10, 66}, {3, 10, 66}, {4, 10, 66}, {5, 12, 0}, {6, 5, 57}};
    // Rows 7 to 16 have the colour and length of row 6, which makes eleven equal rows in all.
    for (int row = 7; row <= 16; ++row) rates.push_back({row, 5, 57});
    ExpectScreen(replay.Text(replay.FrameAtKeyRead(3)), rates);
}

TEST(SoundSetup, EscapeOnTheRateMenuGivesTheDefaultRate) {
    // Esc stands where other scripts answer 3. The module then starts with 10000 instead of 8000,
    // and the program goes on rather than ending.
    const Replay replay = RunReplay("ja{Esc}q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0);
    bool started = false;
    for (const std::string& call : PlayerCalls(replay))
        if (call.starts_with("StartModule 0 10000 0 4 zeb1.mod")) started = true;
    EXPECT_TRUE(started);
}

TEST(Program, EndsWithExitCodeZeroAndItsLastEvent) {
    const Replay replay = RunReplay("nq{Enter}");
    EXPECT_EQ(replay.exitStatus, 0);
    ASSERT_FALSE(replay.events.empty());
    EXPECT_EQ(replay.events.back().name, "exit");
    EXPECT_EQ(replay.events.back().args, "0");
    // Delay(10) before the farewell line, then the fade's 125 x 15 ms.
    std::vector<zebtest::Event> delays = replay.Named("delay");
    // One delay of 10 and 125 of 15 make 126. Earlier delays may come before them, so the
    // positions are counted from the end.
    ASSERT_GE(delays.size(), 126u);
    EXPECT_EQ(delays[delays.size() - 126].args, "10");
    for (std::size_t i = delays.size() - 125; i < delays.size(); ++i) ASSERT_EQ(delays[i].args, "15");
}

TEST(Program, RunningOutOfKeysEndsTheReplayWithThree) {
    // With an empty script the very first key read, at the welcome screen, finds nothing and ends
    // the run with status 3.
    const Replay replay = RunReplay("");
    EXPECT_EQ(replay.exitStatus, 3);
    ASSERT_GE(replay.events.size(), 2u);
    EXPECT_EQ(replay.Named("end-of-keys").size(), 1u);
    EXPECT_EQ(replay.events.back().args, "3");
    EXPECT_EQ(replay.FrameCount(), 2) << "the frame at the key read and the final one";
}

TEST(Replay, TheSameScriptGivesTheSameOutput) {
    const std::string keys = "ja3q{Enter}";
    const Replay first = RunReplay(keys);
    const Replay second = RunReplay(keys);
    ASSERT_EQ(first.exitStatus, 0);
    // Must stop the test when the counts differ, since the loop uses the first run's size to index
    // both lists.
    ASSERT_EQ(first.events.size(), second.events.size());
    for (std::size_t i = 0; i < first.events.size(); ++i) {
        // The times can be compared exactly because they come from the replay's own clock, not
        // from real time.
        EXPECT_EQ(first.events[i].ms, second.events[i].ms);
        EXPECT_EQ(first.events[i].name + " " + first.events[i].args,
                  second.events[i].name + " " + second.events[i].args);
    }
    for (const auto& entry : std::filesystem::directory_iterator(first.out)) {
        std::ifstream a(entry.path(), std::ios::binary),
            b(second.out / entry.path().filename(), std::ios::binary);
        ASSERT_TRUE(b) << entry.path().filename();
        // Given both ends, std::equal also compares the lengths, so a file that is merely a
        // shorter beginning of the other counts as different.
        EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}))
            << entry.path().filename();
    }
}

TEST(Replay, FramesHaveTheirFormats) {
    const Replay replay = RunReplay("nq{Enter}");
    const int frame = replay.FrameAtKeyRead(1);
    const zebtest::TextFrame text = replay.Text(frame);
    EXPECT_EQ(text.rows.size(), 25u);
    EXPECT_EQ(text.attributes.size(), 25u);
    for (const auto& row : text.attributes) EXPECT_EQ(row.size(), 80u);
    const zebtest::Image png = replay.Png(frame);
    // A character cell is 8 by 16 pixels: 80 columns give 640 and 25 rows give 400.
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 400);
    // Row 16 (y 240-255) holds the light red question from column 21 (x 160).
    bool lightRed = false;
    // Looks through the single cell at column 21. One pixel in colour 12 is enough, so the test
    // does not depend on the shape of the letter.
    for (int y = 240; y < 256; ++y)
        for (int x = 160; x < 168; ++x) lightRed |= png.At(x, y) == zebtest::EgaRgb(12);
    EXPECT_TRUE(lightRed);
}

TEST(Replay, UsageErrorsExitWithTwo) {
    // The first set gives a known option a value that is not a number, the second an unknown
    // option.
    for (auto args : std::vector<std::vector<std::string>>{{"--poll-rounds", "x"}, {"--bogus"}}) {
        zebtest::ReplayOptions options;
        options.extraArgs = args;
        EXPECT_EQ(RunReplay("n", options).exitStatus, 2) << args[0];
    }
    // An unknown key name in the script is a usage error as well, kept apart from status 3 for a
    // script that runs out of keys.
    EXPECT_EQ(RunReplay("{Nope}").exitStatus, 2);
}

}  // namespace
