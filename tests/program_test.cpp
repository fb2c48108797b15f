// The program sequence and its text screens, seen through the replay exactly as a reader sees them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "content/cast.h"
#include "content/console_texts.h"
#include "platform/cp437.h"
#include "tests/support/replay.h"

namespace {

using zebtest::Replay;
using zebtest::RunReplay;

// n copies of one UTF-8 character.
std::string Times(int n, std::string_view c) {
    std::string s;
    for (int i = 0; i < n; ++i) s += c;
    return s;
}
std::string Blanks(int n) { return std::string(n, ' '); }

std::u32string ToU32(std::string_view utf8) {
    std::u32string out;
    while (auto c = platform::DecodeUtf8(utf8)) {
        out.push_back(c->value);
        utf8.remove_prefix(c->length);
    }
    return out;
}

struct Row {
    int row;     // 1-based, as the screen tables count
    int colour;  // text colour the row is written in (background 0)
    std::string content;
};

// Every row as written: its characters from column 1, their attribute, blanks behind it.
void ExpectScreen(const zebtest::TextFrame& frame, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.row));
        const std::u32string expected = ToU32(r.content);
        ASSERT_LE(expected.size(), 80u) << "no row wraps";
        const std::u32string& actual = frame.rows[r.row - 1];
        EXPECT_EQ(actual.substr(0, expected.size()), expected);
        EXPECT_EQ(actual.substr(expected.size()), std::u32string(80 - expected.size(), U' '));
        for (std::size_t column = 0; column < expected.size(); ++column)
            ASSERT_EQ(frame.Attribute(static_cast<int>(column), r.row - 1), r.colour) << "column " << column + 1;
    }
}

const std::vector<Row>& WelcomeRows() {
    static const std::vector<Row> rows = {
        {1, 11, ""},
        {2, 11, Blanks(11) + Times(54, "▒") + Blanks(2)},
        {3, 11, Blanks(11) + "▒▒▓  - Herzlich Willkommen zur  ZEB-DISK  04/94 -  ▓▒▒█"},
        {4, 11, Blanks(11) + Times(54, "▒") + "█"},
        {5, 11, Blanks(13) + Times(53, "▀")},
        {6, 11, ""},
        {7, 9, Blanks(5) + "- Ab der ZEB-DISK 03/94 habe ich einen neuen MOD-Player eingebaut! -"},
        {8, 10, Blanks(3) + "Bitte wähle nun, ob Du auch lieber SOUND (Musik) haben willst oder nicht!"},
        {9, 13, std::string(content::kWelcomeGreetings)},
        {10, 13, ""},
        {11, 6, Blanks(6) + "╔" + Times(63, "═") + "╗"},
        {12, 6, Blanks(6) + "║ HINWEIS:  Ohne Sound ist der Bildaufbau wesentlich schneller! ║"},
        {13, 6, Blanks(6) + "║  ──> Auf einem 486er DX läuft die Grafik mit Sound gut genug! ║"},
        {14, 6, Blanks(6) + "╚" + Times(63, "═") + "╝"},
        {15, 12, ""},
        {16, 12, Blanks(20) + "Möchtest Du Sound dabei haben? (J/N)"},
        {17, 7, ""},
    };
    return rows;
}

// The frame showing the farewell screen: the text frame at the last key read.
int FarewellFrame(const Replay& replay) {
    int found = 0;
    for (int n = 1; replay.FrameAtKeyRead(n) != 0; ++n)
        if (replay.IsText(replay.FrameAtKeyRead(n))) found = replay.FrameAtKeyRead(n);
    return found;
}

std::vector<std::string> PlayerCalls(const Replay& replay) {
    std::vector<std::string> calls;
    for (const zebtest::Event& e : replay.Named("player")) calls.push_back(e.args);
    return calls;
}

TEST(WelcomeScreen, EveryRowAndColourAsTabled) {
    const Replay replay = RunReplay("nq{Enter}");
    ASSERT_GE(replay.FrameAtKeyRead(1), 1);
    const zebtest::TextFrame frame = replay.Text(replay.FrameAtKeyRead(1));
    ExpectScreen(frame, WelcomeRows());
    EXPECT_EQ(frame.rows[15].find(U"(J/N)"), 51u);
    for (int row = 18; row <= 25; ++row) EXPECT_EQ(frame.rows[row - 1], std::u32string(80, U' '));
}

TEST(WelcomeScreen, TheEditionsOwnLinesHaveTheirLengthsAndCast) {
    EXPECT_EQ(ToU32(content::kWelcomeGreetings).size(), 77u);
    EXPECT_TRUE(content::kWelcomeGreetings.starts_with("  - Besondere Grüße gehen an:  "));
    EXPECT_TRUE(content::kWelcomeGreetings.ends_with(" -"));
    const std::string names = std::string(content::kGreetedFullNames[0]) + ", " +
                              std::string(content::kGreetedFullNames[1]) + ", " +
                              std::string(content::kGreetedFullNames[2]);
    EXPECT_NE(content::kWelcomeGreetings.find(names), std::string_view::npos);

    EXPECT_EQ(ToU32(content::kSetupGreetings).size(), 44u);
    EXPECT_TRUE(content::kSetupGreetings.starts_with("-  "));
    EXPECT_TRUE(content::kSetupGreetings.ends_with("! ;-)"));
    for (std::string_view nick : content::kGreetedNicknames)
        EXPECT_NE(content::kSetupGreetings.find(nick), std::string_view::npos) << nick;

    EXPECT_EQ(ToU32(content::kFarewellMailbox).size(), 77u);
    EXPECT_TRUE(content::kFarewellMailbox.starts_with(std::string("- ") + std::string(content::kHomeBoxName)));
    EXPECT_TRUE(content::kFarewellMailbox.ends_with(") "));
    for (std::string_view part : {content::kHomeBoxPhone, content::kAmateurNetNode})
        EXPECT_NE(content::kFarewellMailbox.find(part), std::string_view::npos) << part;
    EXPECT_EQ(ToU32(content::kFarewellNetwork).size(), 54u);
    EXPECT_TRUE(content::kFarewellNetwork.starts_with(Blanks(21) + "---  "));
    EXPECT_TRUE(content::kFarewellNetwork.ends_with("  ---"));
    for (std::string_view part : {content::kHomeNetName, content::kHomeNetNode})
        EXPECT_NE(content::kFarewellNetwork.find(part), std::string_view::npos) << part;

    const std::size_t lengths[3] = {65, 65, 66};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToU32(content::kFarewellGreetings[i]).size(), lengths[i]) << "row " << 10 + i;
        EXPECT_TRUE(content::kFarewellGreetings[i].starts_with(Blanks(9))) << "row " << 10 + i;
    }
    EXPECT_TRUE(content::kFarewellGreetings[0].starts_with(Blanks(9) + "Grüße an: "));
    EXPECT_TRUE(content::kFarewellGreetings[2].ends_with("! ;-)"));
    EXPECT_NE(content::kFarewellGreetings[2].find(" und "), std::string_view::npos);
}

TEST(FarewellScreen, EveryRowAndColourAsTabled) {
    const Replay replay = RunReplay("nq{Enter}");
    ASSERT_EQ(replay.exitStatus, 0);
    const int frame = FarewellFrame(replay);
    ASSERT_NE(frame, 0);
    std::vector<Row> rows = {
        {1, 10, Blanks(18) + "By,By... Call soon for your MAIL-BOX ..."},
        {2, 10, ""},
        {3, 12, Blanks(10) + "PS:  Ich möchte JEDEN Bitten, dem mein Programm gefaellt," + Blanks(3)},
        {4, 12, Blanks(15) + "sich bei der FOLGENDEN MAIL-BOX  zu Melden  !!!" + Blanks(4)},
        {5, 9, ""},
        {6, 9, std::string(content::kFarewellMailbox)},
        {7, 9, std::string(content::kFarewellNetwork)},
        {8, 14, ""},
        {9, 14, ""},
        {10, 3, std::string(content::kFarewellGreetings[0])},
        {11, 3, std::string(content::kFarewellGreetings[1])},
        {12, 3, std::string(content::kFarewellGreetings[2])},
        {13, 3, ""},
        {14, 5, Blanks(20) + Times(36, "▒")},
        {15, 0x8F, Blanks(24) + "-  Drücke  RETURN/ ENTER!  -"},
        {16, 5, Blanks(20) + Times(36, "▒")},
    };
    ExpectScreen(replay.Text(frame), rows);
}

TEST(FarewellScreen, TypedTextIsEchoedOnRow17AndEnterEnds) {
    const Replay typed = RunReplay("nqHallo{Backspace}{Enter}");
    ASSERT_EQ(typed.exitStatus, 0);
    const zebtest::TextFrame last = typed.Text(FarewellFrame(typed));
    EXPECT_EQ(last.RowUtf8(16).substr(0, 4), "Hall");
    EXPECT_EQ(last.Attribute(0, 16), 7);
}

TEST(SoundAnswer, OnlyJAndSmallJRunTheSetupAndStartTheModule) {
    struct Case {
        const char* key;
        bool sound;
    };
    const Case cases[] = {{"j", true}, {"J", true}, {"n", false}, {"N", false},
                          {"{Enter}", false}, {"{Esc}", false}, {"5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // With sound: device "a" in the dialog, rate "3". The menu is left with "q".
        const std::string keys = std::string(c.key) + (c.sound ? "a3" : "") + "q{Enter}";
        const Replay replay = RunReplay(keys);
        ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
        const std::vector<std::string> calls = PlayerCalls(replay);
        ASSERT_GE(calls.size(), 126u);
        // The end is always the same: 125 volume steps down from 125, each followed by 15 ms, then the stop.
        for (int v = 125; v >= 1; --v) {
            const std::string expected = "SetChannelVolumes " + std::to_string(v) + " " + std::to_string(v) + " " +
                                         std::to_string(v) + " " + std::to_string(v);
            ASSERT_EQ(calls[calls.size() - 1 - v], expected);
        }
        EXPECT_EQ(calls.back(), "StopModule");
        const std::vector<std::string> before(calls.begin(), calls.end() - 126);
        if (c.sound) {
            ASSERT_GE(before.size(), 2u);
            EXPECT_EQ(before.front(), "InitPlayer");
            bool started = false;
            for (const std::string& call : before)
                if (call.starts_with("StartModule 0 8000 0 4 zeb1.mod")) started = true;
            EXPECT_TRUE(started);
        } else {
            EXPECT_TRUE(before.empty()) << "no player call before the fade, got " << before.front();
        }
    }
}

TEST(SoundAnswer, AnExtendedKeyRefusesSoundAndLeavesItsScanCodePending) {
    const Replay replay = RunReplay("{Up}q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    const std::vector<zebtest::Event> keys = replay.Named("key");
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0].args, "0");
    EXPECT_EQ(keys[1].args, "72") << "the next read takes the scan code at once";
    for (const std::string& call : PlayerCalls(replay)) EXPECT_NE(call, "InitPlayer");
}

TEST(SoundSetup, HeaderDialogAndRateMenuAsTabled) {
    const Replay replay = RunReplay("ja3q{Enter}");
    ASSERT_EQ(replay.exitStatus, 0) << replay.errorOutput;
    // Key read 2 is the device dialog, key read 3 the rate menu.
    const zebtest::TextFrame dialog = replay.Text(replay.FrameAtKeyRead(2));
    const std::string shade = "║" + Blanks(1) + Times(41, "▒") + Blanks(1) + "║";
    ExpectScreen(dialog, {
                             {1, 1, "╔" + Times(43, "═") + "╗"},
                             {2, 9, shade},
                             {3, 11, "║ ▒▒▓  ZEB-DISK  04/1994   (FREEWARE!)  ▓▒▒ ║"},
                             {4, 9, shade},
                             {5, 1, "╚" + Times(43, "═") + "╝"},
                             {6, 1, ""},
                             {7, 12, "   SPECIAL greetings to:"},
                             {8, 10, std::string(content::kSetupGreetings)},
                             {9, 13, ""},
                             {10, 13, ""},
                             {11, 13, " - Treffe eine AUSWAHL! -"},
                             {12, 7, ""},
                             {13, 7, "a.    WAV file"},
                         });

    const zebtest::TextFrame rates = replay.Text(replay.FrameAtKeyRead(3));
    std::vector<Row> rows = {
        {1, 10, Blanks(11) + Times(54, "▒") + Blanks(2)},
        {2, 10, Blanks(11) + "▒▒▓ Was fuer eine Sample Rate möchtest Du haben ?? ▓▒▒█"},
        {3, 10, Blanks(11) + Times(54, "▒") + "█"},
        {4, 10, Blanks(13) + Times(53, "▀")},
        {5, 12, ""},
        {6, 5, Blanks(21) + "╔" + Times(33, "═") + "╗" + Blanks(1)},
        {16, 5, Blanks(21) + "╚" + Times(33, "═") + "╝" + Blanks(1)},
        {17, 5, ""},
    };
    const char* machines[] = {"(286/ 386SX )", "(386SX-16MHz)", "(386DX-25MHz)", "(386DX-33MHz)", "(386DX-33MHz)",
                              "(386DX-40MHz)", "(486DX-25MHz)", "(486DX-33MHz)", "(486DX-66MHz)"};
    const char* hz[] = {"5000 ", "6000 ", "8000 ", "9000 ", "10000", "12000", "14000", "16000", "18000"};
    for (int i = 0; i < 9; ++i)
        rows.push_back({7 + i, 5,
                        Blanks(21) + "║   (" + std::to_string(i + 1) + ") " + hz[i] + " Khz  " + machines[i] + "  ║" +
                            Blanks(1)});
    ExpectScreen(rates, rows);
}

TEST(SoundSetup, EscapeOnTheRateMenuGivesTheDefaultRate) {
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
    ASSERT_GE(delays.size(), 126u);
    EXPECT_EQ(delays[delays.size() - 126].args, "10");
    for (std::size_t i = delays.size() - 125; i < delays.size(); ++i) ASSERT_EQ(delays[i].args, "15");
}

TEST(Program, RunningOutOfKeysEndsTheReplayWithThree) {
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
    ASSERT_EQ(first.events.size(), second.events.size());
    for (std::size_t i = 0; i < first.events.size(); ++i) {
        EXPECT_EQ(first.events[i].ms, second.events[i].ms);
        EXPECT_EQ(first.events[i].name + " " + first.events[i].args, second.events[i].name + " " + second.events[i].args);
    }
    for (const auto& entry : std::filesystem::directory_iterator(first.out)) {
        std::ifstream a(entry.path(), std::ios::binary), b(second.out / entry.path().filename(), std::ios::binary);
        ASSERT_TRUE(b) << entry.path().filename();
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
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 400);
    // Row 16 (y 240-255) holds the light red question from column 21 (x 160).
    bool lightRed = false;
    for (int y = 240; y < 256; ++y)
        for (int x = 160; x < 168; ++x) lightRed |= png.At(x, y) == zebtest::EgaRgb(12);
    EXPECT_TRUE(lightRed);
}

TEST(Replay, UsageErrorsExitWithTwo) {
    for (auto args : std::vector<std::vector<std::string>>{{"--poll-rounds", "x"}, {"--bogus"}}) {
        zebtest::ReplayOptions options;
        options.extraArgs = args;
        EXPECT_EQ(RunReplay("n", options).exitStatus, 2) << args[0];
    }
    EXPECT_EQ(RunReplay("{Nope}").exitStatus, 2);
}

}  // namespace
