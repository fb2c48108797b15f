// The terminal backend: key bytes to key codes, cells to ANSI sequences (read back by a small
// terminal model), and the real program in a pseudo-terminal, ended every way it can end.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_tty.h"

namespace {

using platform::KeyQueue;
using platform::TerminalKeyDecoder;

// Empties the queue, so the same KeyQueue can serve several checks in one test. An extended key
// comes out as two entries, 0 and then its scan code.
std::vector<int> Drain(KeyQueue& keys) {
    std::vector<int> codes;
    while (!keys.Empty()) codes.push_back(keys.Pop());
    return codes;
}

// Each string stands for one read. The decoder and queue are new on every call, so no
// half-finished sequence carries over from one case to the next.
std::vector<int> DecodeAll(const std::vector<std::string>& reads) {
    TerminalKeyDecoder decoder;
    KeyQueue keys;
    for (const std::string& bytes : reads) decoder.Feed(bytes, keys);
    // Stands for the wait running out. Without it a trailing escape would stay pending, and the
    // case of a lone "\x1b" would give nothing instead of 27.
    decoder.Flush(keys);
    return Drain(keys);
}

struct KeyCase {
    std::string bytes;
    std::vector<int> codes;
};

// Shared by the whole-read test and the split test. The NUL case is built with an explicit length
// because a string made from the bare literal would end at the zero byte.
const std::vector<KeyCase>& KeyCases() {
    // clang-format off
    static const std::vector<KeyCase> cases = {
        // Cursor and editing keys, VT220 and xterm forms.
        {"\x1b[A", {0, 72}},   {"\x1b[B", {0, 80}},   {"\x1b[D", {0, 75}},   {"\x1b[C", {0, 77}},
        {"\x1b[H", {0, 71}},   {"\x1b[1~", {0, 71}},  {"\x1b[7~", {0, 71}},  {"\x1b[F", {0, 79}},
        {"\x1b[4~", {0, 79}},  {"\x1b[8~", {0, 79}},  {"\x1b[5~", {0, 73}},  {"\x1b[6~", {0, 81}},
        {"\x1b[2~", {0, 82}},  {"\x1b[3~", {0, 83}},
        // Application cursor mode.
        {"\x1bOA", {0, 72}},   {"\x1bOB", {0, 80}},   {"\x1bOC", {0, 77}},   {"\x1bOD", {0, 75}},
        {"\x1bOH", {0, 71}},   {"\x1bOF", {0, 79}},   {"\x1bOM", {13}},
        // Function keys: SS3, VT220 numbers, the Linux console's ESC [ [.
        {"\x1bOP", {0, 59}},   {"\x1bOQ", {0, 60}},   {"\x1bOR", {0, 61}},   {"\x1bOS", {0, 62}},
        {"\x1b[15~", {0, 63}}, {"\x1b[17~", {0, 64}}, {"\x1b[18~", {0, 65}}, {"\x1b[19~", {0, 66}},
        {"\x1b[20~", {0, 67}}, {"\x1b[21~", {0, 68}}, {"\x1b[11~", {0, 59}}, {"\x1b[[A", {0, 59}},
        {"\x1b[[B", {0, 60}},  {"\x1b[[C", {0, 61}},  {"\x1b[[D", {0, 62}},  {"\x1b[[E", {0, 63}},
        // With a modifier the key is still the key.
        {"\x1b[1;5A", {0, 72}}, {"\x1b[3;2~", {0, 83}}, {"\x1b[1;2P", {0, 59}},
        // Escape: alone, twice, before another key (Alt+key).
        {"\x1b", {27}},        {"\x1b\x1b", {27, 27}}, {"\x1bx", {27, 'x'}}, {"\x1b\x1b[A", {27, 0, 72}},
        // Keys the PC lacks give nothing and do not swallow what follows.
        {"\x1b[Zq", {'q'}},    {"\x1b[23~q", {'q'}},  {"\x1b[99~q", {'q'}},  {"\x1bOxq", {'q'}},
        // Enter, Backspace and the other control keys.
        {"\r", {13}},          {"\n", {13}},          {"\r\n", {13}},        {"\n\n", {13, 13}},
        {"\r\r", {13, 13}},    {"\x7f", {8}},         {"\b", {8}},           {"\t", {9}},
        {"\x01", {1}},         {std::string("\0a", 2), {'a'}},
        // Keys mixed in one read.
        {"a\x1b[Bb", {'a', 0, 80, 'b'}}, {"j\r\x1b[6~\x1bOP", {'j', 13, 0, 81, 0, 59}},
    };
    // clang-format on
    return cases;
}

TEST(TerminalKeys, EscapeSequencesBecomeExtendedKeyPairs) {
    for (const KeyCase& c : KeyCases())
        EXPECT_EQ(DecodeAll({c.bytes}), c.codes) << testing::PrintToString(c.bytes);
}

// A sequence may arrive in pieces, so the decoder must carry its state from one Feed to the next.
// DecodeAll flushes only after the last piece; a flush in between would turn a cut-off sequence
// into a plain Escape.
TEST(TerminalKeys, AnySplitOfTheReadsGivesTheSameKeys) {
    for (const KeyCase& c : KeyCases()) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        // Both ends are included, so one of the two reads is empty at the first and last split. An
        // empty read must neither give a key nor end a pending sequence.
        for (std::size_t at = 0; at <= c.bytes.size(); ++at)
            EXPECT_EQ(DecodeAll({c.bytes.substr(0, at), c.bytes.substr(at)}), c.codes) << "split at " << at;
        std::vector<std::string> bytewise;
        for (char b : c.bytes) bytewise.emplace_back(1, b);
        EXPECT_EQ(DecodeAll(bytewise), c.codes) << "byte by byte";
    }
}

TEST(TerminalKeys, ALoneEscapeWaitsUntilNothingMoreComes) {
    TerminalKeyDecoder decoder;
    KeyQueue keys;
    decoder.Feed("\x1b", keys);
    EXPECT_TRUE(keys.Empty());
    EXPECT_TRUE(decoder.Pending());
    decoder.Feed("[", keys);
    EXPECT_TRUE(keys.Empty());
    decoder.Feed("A", keys);  // no flush needed: the sequence is complete
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(Drain(keys), (std::vector<int>{0, 72}));

    // The same decoder goes on after a complete sequence, which also shows that nothing of the
    // arrow key is left in its state.
    decoder.Feed("\x1b", keys);
    decoder.Flush(keys);  // the wait is over
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(Drain(keys), std::vector<int>{27});
}

// The 200 digits never reach a final byte. The decoder has to give up on its own, must not hand
// the digits out as keys, and must take the "q" that follows as a key rather than as the end of
// the sequence.
TEST(TerminalKeys, AnEndlessSequenceIsDroppedNotHoarded) {
    TerminalKeyDecoder decoder;
    KeyQueue keys;
    decoder.Feed("\x1b[" + std::string(200, '1'), keys);
    EXPECT_FALSE(decoder.Pending());
    decoder.Feed("q", keys);
    EXPECT_EQ(Drain(keys), std::vector<int>{'q'});
}

// The broken pair is written as two literals, "\xC3" "A", because "\xC3A" would be read as a
// single hex escape.
TEST(TerminalKeys, Utf8BecomesCp437) {
    // clang-format off
    const KeyCase cases[] = {
        {"ä", {0x84}}, {"ö", {0x94}}, {"ü", {0x81}}, {"Ä", {0x8E}}, {"Ö", {0x99}}, {"Ü", {0x9A}},
        {"ß", {0xE1}}, {"é", {0x82}}, {"§", {0x15}}, {"½", {0xAB}}, {"▒", {0xB1}}, {"µ", {0xE6}},
        {"aäb", {'a', 0x84, 'b'}},
        // No key for what CP437 lacks, nor for broken bytes; the next key still comes.
        {"€x", {'x'}}, {"\xC3" "A", {'A'}}, {"\x80x", {'x'}}, {"\xC0\xAFx", {'x'}}, {"\xC3", {}},
    };
    // clang-format on
    for (const KeyCase& c : cases) {
        EXPECT_EQ(DecodeAll({c.bytes}), c.codes) << testing::PrintToString(c.bytes);
        // Here a split can also fall inside a character: "ä" is C3 A4, so after C3 alone the
        // decoder has to wait for the second byte instead of dropping it.
        for (std::size_t at = 0; at <= c.bytes.size(); ++at)
            EXPECT_EQ(DecodeAll({c.bytes.substr(0, at), c.bytes.substr(at)}), c.codes)
                << testing::PrintToString(c.bytes) << " split at " << at;
    }
}

// A small model of the terminal the backend writes to: cursor addressing, SGR colours, erase,
// the private modes it sets, UTF-8 text, line wrap, and a separate alternate screen.
class TerminalModel {
public:
    // Colours are kept as SGR codes rather than PC colours, so that a comparison tests the
    // painter's translation. The defaulted equality covers character, both colours and blink.
    struct Cell {
        char32_t ch = U' ';
        int fg = 39;  // the SGR code in force (39/49: the terminal's default)
        int bg = 49;
        bool blink = false;
        bool operator==(const Cell&) const = default;
    };

    TerminalModel(int columns = 80, int rows = 25)
        : columns_(columns), rows_(rows), normal_(Blank()), alternate_(Blank()) {}

    bool alternate = false;
    bool cursorVisible = true;
    bool autowrap = true;
    int column = 0, row = 0;
    // Put counts blanks as well, so a full 80 by 25 drawing counts 2000.
    int glyphsWritten = 0;  // since the last ResetCounts
    int clears = 0;
    std::vector<std::string> unknown;  // sequences the model does not know

    const Cell& At(int c, int r) const { return Screen()[r * columns_ + c]; }
    // Trailing blanks are cut but leading ones stay, so an expected row must carry its
    // indentation. Characters go through CP437 on their way to UTF-8; one that CP437 lacks shows
    // as '?'.
    std::string RowText(int r) const {
        std::u32string text;
        for (int c = 0; c < columns_; ++c) text += At(c, r).ch;
        while (!text.empty() && text.back() == U' ') text.pop_back();
        std::string out;
        for (char32_t ch : text) {
            std::string one(1, static_cast<char>(platform::UnicodeToCp437(ch).value_or('?')));
            out += platform::Cp437ToUtf8(one);
        }
        return out;
    }
    void ResetCounts() { glyphsWritten = clears = 0; }

    // Output arrives in arbitrary pieces, so a sequence or character cut off at the end stays in
    // pending_ and is tried again with the next bytes. Step returning 0 means it needs more input.
    void Feed(std::string_view bytes) {
        pending_.append(bytes);
        std::size_t at = 0;
        while (at < pending_.size()) {
            const std::size_t used = Step(std::string_view(pending_).substr(at));
            if (used == 0) break;
            at += used;
        }
        pending_.erase(0, at);
    }

private:
    std::vector<Cell> Blank() const { return std::vector<Cell>(static_cast<std::size_t>(columns_ * rows_)); }
    std::vector<Cell>& Screen() { return alternate ? alternate_ : normal_; }
    const std::vector<Cell>& Screen() const { return alternate ? alternate_ : normal_; }

    // The column is left alone; callers that want a new line's start set it themselves. On the
    // last row the picture scrolls: with 25 rows, row 24 becomes 25, goes back to 24, the top row
    // is erased and a blank one appended, so the size stays the same.
    void LineFeed() {
        if (++row < rows_) return;
        row = rows_ - 1;
        auto& screen = Screen();
        screen.erase(screen.begin(), screen.begin() + columns_);
        screen.resize(screen.size() + static_cast<std::size_t>(columns_));
    }

    // The wrap is delayed as on a real terminal: a glyph in the last column leaves the cursor
    // there, and only the next glyph moves to a new line. So filling the bottom right cell does
    // not scroll the screen. With autowrap off, further glyphs overwrite the last column.
    void Put(char32_t ch) {
        if (wrapPending_) {
            wrapPending_ = false;
            column = 0;
            LineFeed();
        }
        Screen()[row * columns_ + column] = Cell{ch, pen_.fg, pen_.bg, pen_.blink};
        ++glyphsWritten;
        if (column + 1 < columns_) {
            ++column;
        } else if (autowrap) {
            wrapPending_ = true;
        }
    }

    // Handles one character, control byte or sequence and returns the number of bytes used, or 0
    // if it is not complete yet. The input must not be empty, which the loop in Feed ensures.
    std::size_t Step(std::string_view in) {
        const auto byte = static_cast<unsigned char>(in[0]);
        if (byte == 0x1b) return Escape(in);
        if (byte == '\r') {
            column = 0;
            wrapPending_ = false;
            return 1;
        }
        if (byte == '\n') {
            wrapPending_ = false;
            LineFeed();
            return 1;
        }
        if (byte == 0x18) return 1;  // CAN outside a sequence: nothing
        if (byte < 0x20) {
            unknown.push_back("control " + std::to_string(byte));
            return 1;
        }
        const auto decoded = platform::DecodeUtf8(in);
        // No result is taken as a character whose remaining bytes are still to come, so Feed keeps
        // it for the next call.
        if (!decoded) return 0;
        Put(decoded->value);
        return static_cast<std::size_t>(decoded->length);
    }

    std::size_t Escape(std::string_view in) {
        if (in.size() < 2) return 0;
        if (in[1] != '[') {
            unknown.push_back(std::string(in.substr(0, 2)));
            return 2;
        }
        std::size_t at = 2;
        while (at < in.size() && in[at] >= 0x30 && in[at] <= 0x3F) ++at;
        // Tested before the final byte is looked at, so a cancelled sequence is consumed without
        // any effect and without an entry in `unknown`.
        if (at < in.size() && in[at] == 0x18) return at + 1;  // CAN ends the sequence
        // The parameters have no final byte yet. Returning here also keeps in[at] below within the
        // input.
        if (at == in.size()) return 0;
        const std::string params(in.substr(2, at - 2));
        const char last = in[at];
        Sequence(params, last);
        return at + 1;
    }

    // The list starts with one 0, so callers may use element 0 unchecked: "" gives {0}, "31;44;5"
    // gives {31, 44, 5}, and ";5" gives {0, 5}. Characters other than digits and semicolons are
    // skipped.
    static std::vector<int> Numbers(const std::string& params) {
        std::vector<int> numbers{0};
        for (char c : params) {
            if (c == ';') {
                numbers.push_back(0);
            } else if (c >= '0' && c <= '9') {
                numbers.back() = numbers.back() * 10 + (c - '0');
            }
        }
        return numbers;
    }

    // Private modes, marked by '?', are handled first and return early. For them the final byte
    // 'h' switches on and any other switches off.
    void Sequence(const std::string& params, char last) {
        if (!params.empty() && params[0] == '?') {
            const int mode = Numbers(params.substr(1))[0];
            const bool on = last == 'h';
            if (mode == 25) {
                cursorVisible = on;
            } else if (mode == 7) {
                autowrap = on;
            } else if (mode == 1049) {
                // A repeated switch changes nothing. Otherwise a second "on" would overwrite the
                // saved cursor and blank a picture in use.
                if (on == alternate) return;
                if (on) {
                    savedColumn_ = column;
                    savedRow_ = row;
                    alternate_ = Blank();
                    alternate = true;
                } else {
                    alternate = false;
                    // The cursor goes back to where it stood on the normal screen, so what the
                    // program prints after leaving the alternate screen continues there.
                    column = savedColumn_;
                    row = savedRow_;
                }
            } else {
                unknown.push_back(params + last);
            }
            return;
        }
        const std::vector<int> n = Numbers(params);
        switch (last) {
            case 'H':
                // Positions count from 1 in the sequence and from 0 here, and a missing or zero
                // number means 1. "16;57" gives row 15, column 56; values beyond the screen stop
                // at its edge.
                row = std::clamp(std::max(n[0], 1) - 1, 0, rows_ - 1);
                column = std::clamp(std::max(n.size() > 1 ? n[1] : 1, 1) - 1, 0, columns_ - 1);
                wrapPending_ = false;
                return;
            case 'J':
                // Only the erase of the whole screen is modelled. Other forms break out of the
                // switch and are recorded as unknown, so they cannot pass unnoticed.
                if (n[0] != 2) break;
                Screen() = Blank();
                ++clears;
                return;
            case 'm':
                // Codes act in order, so "0;37;40" resets the pen before it sets both colours. A
                // bare "m" comes through Numbers as {0} and therefore resets too.
                for (int code : n) {
                    if (code == 0) {
                        pen_ = Cell{};
                    } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97) || code == 39) {
                        pen_.fg = code;
                    } else if ((code >= 40 && code <= 47) || code == 49) {
                        pen_.bg = code;
                    } else if (code == 5) {
                        pen_.blink = true;
                    } else {
                        unknown.push_back("SGR " + std::to_string(code));
                    }
                }
                return;
            default:
                break;
        }
        unknown.push_back(params + last);
    }

    // Must stay declared ahead of the two screens: members are initialised in order of
    // declaration, and Blank() uses both sizes.
    int columns_, rows_;
    std::vector<Cell> normal_, alternate_;
    Cell pen_;
    // Set by a glyph in the last column; a cursor move, a carriage return or a line feed cancels
    // it.
    bool wrapPending_ = false;
    int savedColumn_ = 0, savedRow_ = 0;
    std::string pending_;
};

// The SGR codes a PC colour must become, written out by colour name.
constexpr int kForegroundSgr[16] = {
    30,  // black
    34,  // blue
    32,  // green
    36,  // cyan
    31,  // red
    35,  // magenta
    33,  // brown
    37,  // light grey
    90,  // dark grey
    94,  // light blue
    92,  // light green
    96,  // light cyan
    91,  // light red
    95,  // light magenta
    93,  // yellow
    97,  // white
};

// Compares the top left columns by rows cells and stops at the first difference, since one
// misplaced glyph could otherwise produce hundreds of failures.
void ExpectShows(const TerminalModel& terminal, const platform::TextScreen& screen, int columns = 80,
                 int rows = 25) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const platform::Cell& cell = screen.at(c, r);
            const TerminalModel::Cell& shown = terminal.At(c, r);
            // The low four bits of the attribute are the foreground, the next three the background
            // and the top bit blink. 0x8C is colour 12 on 0, blinking: SGR 91 on 30 + 10 = 40.
            // Background codes lie 10 above the foreground ones.
            const TerminalModel::Cell expected{
                platform::Cp437ToUnicode(cell.ch), kForegroundSgr[cell.attribute & 15],
                kForegroundSgr[(cell.attribute >> 4) & 7] + 10, (cell.attribute & 0x80) != 0};
            if (!(shown == expected)) {
                ADD_FAILURE() << "cell " << c << "," << r << " code " << int(cell.ch) << " attribute "
                              << int(cell.attribute) << ": shows U+" << std::hex << uint32_t(shown.ch)
                              << std::dec << " fg " << shown.fg << " bg " << shown.bg << " blink "
                              << shown.blink;
                return;
            }
        }
    }
}

// Every character and every attribute somewhere on the screen.
platform::TextScreen Everything() {
    platform::TextScreen screen;
    // Characters repeat every 256 cells. As 7 is odd, 7 * i also runs through all 256 attributes
    // in that span, and i / 256 shifts the pairing each time: character 0 has attribute 0 at cell
    // 0 and attribute 1 at cell 256.
    for (int i = 0; i < platform::kTextColumns * platform::kTextRows; ++i)
        screen.cells[i] =
            platform::Cell{static_cast<uint8_t>(i % 256), static_cast<uint8_t>((i * 7 + i / 256) % 256)};
    screen.cursorColumn = 56;
    screen.cursorRow = 15;
    return screen;
}

TEST(TerminalScreen, EveryCharacterAndColourShowsAsTheConsoleHasIt) {
    TerminalModel terminal;
    terminal.Feed("\x1b[31;44;5mX");  // whatever was in force before must not leak in
    platform::TerminalPainter painter;
    const platform::TextScreen screen = Everything();
    terminal.Feed(painter.Update(screen));
    EXPECT_TRUE(terminal.unknown.empty()) << testing::PrintToString(terminal.unknown);
    EXPECT_EQ(terminal.clears, 1);
    ExpectShows(terminal, screen);
    EXPECT_EQ(terminal.column, 56);
    EXPECT_EQ(terminal.row, 15);
    EXPECT_TRUE(terminal.cursorVisible);
}

TEST(TerminalScreen, OnlyChangedCellsAreRedrawn) {
    struct Case {
        const char* what;
        std::function<void(platform::TextScreen&)> change;
        int glyphs;
    };
    // The last member is the number of glyphs the update may write, one per changed cell: the
    // word's five cells and the far one make 6. Moving the cursor alone writes none.
    const Case cases[] = {
        {"nothing", [](platform::TextScreen&) {}, 0},
        {"one character", [](platform::TextScreen& s) { s.at(10, 3).ch = 'Z'; }, 1},
        {"one colour", [](platform::TextScreen& s) { s.at(79, 24).attribute ^= 0x80; }, 1},
        {"a word and a far cell",
         [](platform::TextScreen& s) {
             for (int c = 20; c < 25; ++c) s.at(c, 7).ch = 'w';
             s.at(0, 24).ch = 'e';
         },
         6},
        {"the cursor only",
         [](platform::TextScreen& s) {
             s.cursorColumn = 3;
             s.cursorRow = 20;
         },
         0},
        {"the last column of each row",
         [](platform::TextScreen& s) {
             // After a glyph in column 79 the model has a wrap pending, so the painter must
             // address each row anew. If it relied on the cursor having moved on, later glyphs
             // would land in the wrong cells.
             for (int r = 0; r < platform::kTextRows; ++r) s.at(79, r).ch = '|';
         },
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalModel terminal;
        platform::TerminalPainter painter;
        platform::TextScreen screen = Everything();
        terminal.Feed(painter.Update(screen));
        // Drops the count of the first full drawing, so that only the update's own glyphs and
        // clears are checked.
        terminal.ResetCounts();
        c.change(screen);
        const std::string update = painter.Update(screen);
        terminal.Feed(update);
        EXPECT_EQ(terminal.glyphsWritten, c.glyphs);
        EXPECT_EQ(terminal.clears, 0);
        ExpectShows(terminal, screen);
        EXPECT_EQ(terminal.column, screen.cursorColumn);
        EXPECT_EQ(terminal.row, screen.cursorRow);
        EXPECT_TRUE(painter.Update(screen).empty()) << "a second update with no change writes nothing";
    }
}

TEST(TerminalScreen, AfterInvalidateEverythingIsDrawnAnew) {
    TerminalModel terminal;
    platform::TerminalPainter painter;
    const platform::TextScreen screen = Everything();
    terminal.Feed(painter.Update(screen));
    // The model is wiped without the painter knowing. As an unchanged screen makes Update return
    // nothing, only Invalidate brings the picture back.
    terminal.Feed("\x1b[2J");  // the picture is lost
    terminal.ResetCounts();
    painter.Invalidate();
    terminal.Feed(painter.Update(screen));
    EXPECT_EQ(terminal.glyphsWritten, platform::kTextColumns * platform::kTextRows);
    ExpectShows(terminal, screen);
}

TEST(TerminalScreen, ASmallTerminalShowsTheTopLeftPart) {
    TerminalModel terminal(40, 10);
    platform::TerminalPainter painter;
    painter.SetSize(40, 10);
    const platform::TextScreen screen = Everything();
    terminal.Feed(painter.Update(screen));
    EXPECT_EQ(terminal.glyphsWritten, 400);
    EXPECT_TRUE(terminal.unknown.empty());
    ExpectShows(terminal, screen, 40, 10);
    EXPECT_EQ(terminal.column, 39);  // the console's cursor (56, 15) lies outside
    EXPECT_EQ(terminal.row, 9);
}

TEST(TerminalScreen, TranscriptKeepsTextAndDropsTrailingBlanks) {
    platform::TextScreen screen;
    for (platform::Cell& cell : screen.cells) cell = {' ', 0x07};
    // CP437 has one byte per character, so the five letters are five bytes here and can be copied
    // cell by cell; in UTF-8 they are seven.
    const std::string grusse = platform::Utf8ToCp437("Grüße");
    for (int i = 0; i < 5; ++i) screen.at(2 + i, 0) = {static_cast<uint8_t>(grusse[i]), 0x0E};
    // Attribute 0x17 has background 1, blue, so this blank counts as visible and row 2 keeps it.
    // The blanks with 0x07 at the end of a row are dropped, and so are the empty rows after the
    // last one in use.
    screen.at(0, 2) = {' ', 0x17};  // a blank on blue shows
    screen.at(79, 3) = {'>', 0x8C};
    EXPECT_EQ(platform::ScreenTranscript(screen, false), "  Grüße\n\n \n" + std::string(79, ' ') + ">\n");
    EXPECT_EQ(platform::ScreenTranscript(screen, true),
              "\x1b[0;37;40m  \x1b[0;93;40mGrüße\x1b[0m\n\n\x1b[0;37;44m \x1b[0m\n\x1b[0;37;40m" +
                  std::string(79, ' ') + "\x1b[0;91;40;5m>\x1b[0m\n");
    EXPECT_EQ(platform::ScreenTranscript(platform::TextScreen{}, false), "");
}

// ---- The real program on a pseudo-terminal and on pipes.

std::string ZebDisk() { return std::string(ZEB_EDITION_DIR) + "/zebdisk"; }

// No display for the child, so the terminal serves.
void ChildWithoutDisplay() {
    // Called in the child after the fork, so neither the environment nor the working directory of
    // the test itself changes.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    if (chdir(ZEB_EDITION_DIR) != 0) _exit(126);
}

struct Ending {
    bool signalled;
    int code;  // exit status or signal number
};

// Blocks until the child ends and reaps it, so it may be called only once per child.
Ending WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

// The constructor starts the program; ReadUntil feeds its output to the model until a condition
// holds; End reaps it; ExpectTerminalRestored comes last. The parent keeps the slave side open so
// that the line settings can still be read once the program is gone.
class PtyProgram {
public:
    PtyProgram() {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        // On failure pid_ stays -1 and Started() is false, which the tests assert before anything
        // else.
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        // Has to happen before the fork, while the program cannot have changed the settings yet.
        platform::tty::ReadLineSettings(slave_, before_);
        pid_ = fork();
        if (pid_ == 0) {
            // Only a session leader without a controlling terminal can take one, so setsid must
            // precede the TIOCSCTTY call.
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, 0);
            // Descriptor 2 is left as it was, so messages to stderr do not get into the model's
            // picture.
            dup2(slave_, 1);
            close(master_);
            close(slave_);
            ChildWithoutDisplay();
            const std::string path = ZebDisk();
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // ReadAvailable reads until nothing is left; on a blocking descriptor it would hang there
        // once the output pauses.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtyProgram() {
        // Cleans up after a test that stopped at a failed assertion. Once End has reaped the child
        // its pid may belong to another process, so it must not be signalled.
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            WaitFor(pid_);
        }
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    TerminalModel terminal;

    // Reads the program's output until `done` holds; false after a generous guard time.
    bool ReadUntil(const std::function<bool()>& done) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > guard) return false;
            pollfd in{master_, POLLIN, 0};
            // The short timeout makes the loop test `done` again even when no output comes, which
            // End needs because it waits for the child's exit and not for text.
            poll(&in, 1, 100);
            ReadAvailable();
        }
        return true;
    }

    void Type(std::string_view bytes) { (void)!write(master_, bytes.data(), bytes.size()); }

    Ending End() {
        int status = 0;
        // Output is read while waiting, since a program blocked on a full terminal buffer could
        // never end. The waitpid call that succeeds also reaps the child and fills in the status.
        EXPECT_TRUE(ReadUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }))
            << "the program did not end";
        ended_ = true;
        // ReadUntil tests its condition before it reads, so the last bytes, among them those that
        // restore the screen, may still be unread at this point.
        ReadAvailable();
        if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
        return {false, WEXITSTATUS(status)};
    }

    void ExpectTerminalRestored() {
        platform::tty::LineSettings after;
        ASSERT_TRUE(platform::tty::ReadLineSettings(slave_, after));
        EXPECT_EQ(after.localFlags, before_.localFlags);
        EXPECT_EQ(after.inputFlags, before_.inputFlags);
        EXPECT_EQ(after.outputFlags, before_.outputFlags);
        EXPECT_EQ(after.minimumBytes, before_.minimumBytes);
        EXPECT_EQ(after.timeout, before_.timeout);
        EXPECT_FALSE(terminal.alternate);
        EXPECT_TRUE(terminal.cursorVisible);
        EXPECT_TRUE(terminal.autowrap);
    }

private:
    void ReadAvailable() {
        char bytes[4096];
        for (;;) {
            const ssize_t count = read(master_, bytes, sizeof bytes);
            if (count <= 0) return;
            terminal.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
        }
    }

    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    platform::tty::LineSettings before_;
};

constexpr const char* kQuestion = "                    Möchtest Du Sound dabei haben? (J/N)";

TEST(TerminalProgram, TheWelcomeScreenReadsRightInColour) {
    PtyProgram program;
    ASSERT_TRUE(program.Started());
    TerminalModel& t = program.terminal;
    // The lambda sees the model change because ReadUntil feeds it between calls. The question in
    // row 15 is the sign that the welcome screen has been drawn.
    ASSERT_TRUE(program.ReadUntil([&] { return t.alternate && t.RowText(15) == kQuestion; }));
    EXPECT_EQ(t.RowText(2), "           ▒▒▓  - Herzlich Willkommen zur  ZEB-DISK  04/94 -  ▓▒▒█");
    EXPECT_EQ(t.RowText(6), "     - Ab der ZEB-DISK 03/94 habe ich einen neuen MOD-Player eingebaut! -");
    struct Case {
        int column, row, fg;
    };
    const Case colours[] = {
        {11, 1, 96}, {14, 2, 96}, {5, 6, 94}, {3, 7, 92}, {2, 8, 95}, {6, 10, 33}, {20, 15, 91},
    };
    for (const Case& c : colours) {
        EXPECT_EQ(t.At(c.column, c.row).fg, c.fg) << c.column << "," << c.row;
        EXPECT_EQ(t.At(c.column, c.row).bg, 40) << c.column << "," << c.row;
    }
    // The cursor waits right behind the question.
    EXPECT_TRUE(t.cursorVisible);
    EXPECT_EQ(t.row, 15);
    // The question has 20 leading blanks and 36 characters, so the column behind it is 56.
    EXPECT_EQ(t.column, 56);
    EXPECT_TRUE(t.unknown.empty()) << testing::PrintToString(t.unknown);
}

TEST(TerminalProgram, EveryWayOutRestoresTheTerminal) {
    struct Case {
        const char* what;
        std::function<void(PtyProgram&)> end;
        Ending ending;
    };
    const Case cases[] = {
        // No graphics in a terminal: the program ends at its first drawing, with 1.
        {"answer n", [](PtyProgram& p) { p.Type("n"); }, {false, 1}},
        {"Ctrl+C", [](PtyProgram& p) { p.Type("\x03"); }, {true, SIGINT}},
        {"SIGINT", [](PtyProgram& p) { kill(p.Pid(), SIGINT); }, {true, SIGINT}},
        {"SIGTERM", [](PtyProgram& p) { kill(p.Pid(), SIGTERM); }, {true, SIGTERM}},
        {"SIGHUP", [](PtyProgram& p) { kill(p.Pid(), SIGHUP); }, {true, SIGHUP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyProgram program;
        ASSERT_TRUE(program.Started());
        TerminalModel& t = program.terminal;
        ASSERT_TRUE(program.ReadUntil([&] { return t.alternate && t.RowText(15) == kQuestion; }));
        c.end(program);
        const Ending ending = program.End();
        // A signal case must end by the signal itself. A program that caught it, tidied up and
        // then exited normally would fail here even with the terminal restored.
        EXPECT_EQ(ending.signalled, c.ending.signalled);
        EXPECT_EQ(ending.code, c.ending.code);
        program.ExpectTerminalRestored();
    }
}

TEST(TerminalProgram, TheLastScreenStaysOnTheNormalScreen) {
    PtyProgram program;
    ASSERT_TRUE(program.Started());
    TerminalModel& t = program.terminal;
    ASSERT_TRUE(program.ReadUntil([&] { return t.alternate && t.RowText(15) == kQuestion; }));
    program.Type("N");
    program.End();
    EXPECT_FALSE(t.alternate);
    EXPECT_EQ(t.RowText(0), "BGI Error: Graphics not initialized (use InitGraph)");
}

// stdin and stdout as pipes: keys come from the pipe, each screen is written as plain text.
TEST(TerminalProgram, OnPipesTheKeysComeFromThePipe) {
    struct Case {
        const char* what;
        std::string keys;
        int exitCode;
    };
    const Case cases[] = {
        {"a key, then graphics fail", "n", 1},
        {"no keys at all: ends instead of waiting for ever", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int in[2], out[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The child must also drop its copy of in[1]. While it held the write end of its own
            // input open, it would never see the end of the keys.
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            ChildWithoutDisplay();
            const std::string path = ZebDisk();
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        // The read loop below ends only when no write end of this pipe is left open, so the parent
        // gives up its own.
        close(out[1]);
        (void)!write(in[1], c.keys.data(), c.keys.size());
        // Tells the program that no more keys will come; with no keys at all it meets the end of
        // its input at once and is expected to exit with 3.
        close(in[1]);
        std::string output;
        char bytes[4096];
        for (ssize_t n; (n = read(out[0], bytes, sizeof bytes)) > 0;)
            output.append(bytes, static_cast<std::size_t>(n));
        close(out[0]);
        // Waited for only after the output has been read to its end. The other way round, a
        // program that filled the pipe would block in its write while the test blocked here.
        const Ending ending = WaitFor(pid);
        EXPECT_FALSE(ending.signalled);
        EXPECT_EQ(ending.code, c.exitCode);
        // The line breaks on both sides require the question to stand as a whole line, with its
        // indentation and without trailing blanks.
        EXPECT_NE(output.find("\n" + std::string(kQuestion) + "\n"), std::string::npos) << output;
        EXPECT_EQ(output.find('\x1b'), std::string::npos) << "no escape sequences into a pipe";
    }
}

}  // namespace
