// Code page 437 and Unicode. The conversions are constexpr, so a text known at compile time is
// checked at compile time: Cp437Text refuses, as a build error, a character the PC cannot show.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// What each code shows on a PC screen (control codes as their graphic glyphs; 0 shows as a blank).
inline constexpr std::array<char32_t, 256> kCp437Unicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The Unicode character a CP437 code shows (control codes as their graphic glyphs: 1 is ☺).
constexpr char32_t Cp437ToUnicode(uint8_t code) {
    return kCp437Unicode[code];
}

namespace detail {
struct CodeOf {
    char32_t unicode;
    uint8_t code;
};
// Characters with a second common form that looks the same on the PC.
inline constexpr CodeOf kSecondForms[] = {
    {0x03B2, 0xE1},  // Greek beta looks like sharp s
    {0x2126, 0xEA},  // Ohm sign
    {0x2211, 0xE4},  // n-ary sum
    {0x220A, 0xEE},  // small element of
    {0x2205, 0xED},  // empty set
    {0x00F8, 0xED},  // o with stroke
    {0x03BC, 0xE6},  // Greek mu
    {0x007F, 0x7F},
};
// Every character above ASCII that has a code, sorted for a binary search. ASCII maps to itself,
// never to a control glyph.
inline constexpr auto kCodesByUnicode = [] {
    std::array<CodeOf, 31 + 129 + std::size(kSecondForms)> table{};
    std::size_t n = 0;
    for (int code = 1; code < 256; ++code) {
        if (code >= 32 && code < 127) continue;
        table[n++] = {kCp437Unicode[code], static_cast<uint8_t>(code)};
    }
    for (const CodeOf& form : kSecondForms) table[n++] = form;
    std::sort(table.begin(), table.end(), [](const CodeOf& a, const CodeOf& b) {
        return a.unicode != b.unicode ? a.unicode < b.unicode : a.code < b.code;
    });
    return table;
}();
}  // namespace detail

// The CP437 code of a Unicode character, if CP437 has it.
constexpr std::optional<uint8_t> UnicodeToCp437(char32_t c) {
    if (c < 0x80) return static_cast<uint8_t>(c);
    const auto& table = detail::kCodesByUnicode;
    const auto* found =
        std::lower_bound(table.begin(), table.end(), c,
                         [](const detail::CodeOf& entry, char32_t u) { return entry.unicode < u; });
    if (found == table.end() || found->unicode != c) return std::nullopt;
    return found->code;
}

// Decodes one UTF-8 character from the front of `text`; returns it and the bytes it used,
// or nullopt when the bytes are incomplete (need more) or 0xFFFD with 1 when they are broken.
struct Utf8Char {
    char32_t value;
    int length;
};
constexpr std::optional<Utf8Char> DecodeUtf8(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<uint8_t>(text[0]);
    if (lead < 0x80) return Utf8Char{lead, 1};
    int length = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return Utf8Char{0xFFFD, 1};
    }
    for (int i = 1; i < length; ++i) {
        if (i >= static_cast<int>(text.size())) return std::nullopt;
        const auto next = static_cast<uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) return Utf8Char{0xFFFD, 1};
        value = (value << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return Utf8Char{0xFFFD, 1};
    return Utf8Char{value, length};
}

// The UTF-8 bytes of one character, the other way round.
struct Utf8Bytes {
    std::array<char, 4> bytes{};
    std::size_t length = 0;
    constexpr std::string_view View() const { return {bytes.data(), length}; }
};
constexpr Utf8Bytes EncodeUtf8(char32_t c) {
    Utf8Bytes out;
    auto put = [&out](char32_t byte) { out.bytes[out.length++] = static_cast<char>(byte); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return out;
}

// UTF-8 text to CP437 bytes; characters CP437 lacks become '?', broken UTF-8 bytes too. This is
// for text from outside the program (device names, typed keys); the program's own texts are
// Cp437Text and cannot hold such a character.
std::string Utf8ToCp437(std::string_view utf8);
// CP437 bytes to UTF-8 (control codes as glyphs, 0 as a blank).
std::string Cp437ToUtf8(std::string_view cp437);

namespace detail {
// Not constexpr on purpose: reaching one of these while a Cp437Text is made at compile time stops
// the build, and the compiler names the function in its message.
void TextHasACharacterOutsideCodePage437();
void TextHasBrokenUtf8();
void TextIsLongerThan255Characters();
void TextLengthDiffersFromItsSlot();

// The characters of a UTF-8 text, each one CP437 code; stops the build for anything else.
consteval std::size_t CheckedLength(std::string_view utf8) {
    std::size_t characters = 0;
    while (!utf8.empty()) {
        const auto c = DecodeUtf8(utf8);
        if (!c || c->value == 0xFFFD) TextHasBrokenUtf8();
        if (!UnicodeToCp437(c->value)) TextHasACharacterOutsideCodePage437();
        utf8.remove_prefix(static_cast<std::size_t>(c->length));
        ++characters;
    }
    if (characters > 255) TextIsLongerThan255Characters();
    return characters;
}
}  // namespace detail

// A text of the program: UTF-8 in the source, every character one CP437 code on the screen, at
// most 255 of them. It can only be made at compile time, so a character that the PC cannot show
// is a build error, not a '?' on the screen.
class Cp437Text {
public:
    template <std::size_t N>
    consteval Cp437Text(const char (&literal)[N]) : Cp437Text(std::string_view(literal, N - 1)) {}
    consteval explicit Cp437Text(std::string_view utf8) : utf8_(utf8), length_(detail::CheckedLength(utf8)) {}
    constexpr Cp437Text() = default;

    constexpr std::string_view Utf8() const { return utf8_; }
    constexpr operator std::string_view() const { return utf8_; }
    // Characters on the screen.
    constexpr std::size_t Length() const { return length_; }
    constexpr bool operator==(const Cp437Text& other) const { return utf8_ == other.utf8_; }

private:
    std::string_view utf8_;
    std::size_t length_ = 0;
};

// The text, which must be exactly `length` characters long; any other length stops the build.
consteval Cp437Text Exactly(std::size_t length, Cp437Text text) {
    if (text.Length() != length) detail::TextLengthDiffersFromItsSlot();
    return text;
}

}  // namespace platform
