// Code page 437 and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character a CP437 code shows (control codes as their graphic glyphs: 1 is ☺).
char32_t Cp437ToUnicode(uint8_t code);
// The CP437 code of a Unicode character, if CP437 has it.
std::optional<uint8_t> UnicodeToCp437(char32_t c);

// UTF-8 text to CP437 bytes; characters CP437 lacks become '?', broken UTF-8 bytes too.
std::string Utf8ToCp437(std::string_view utf8);
// CP437 bytes to UTF-8 (control codes as glyphs, 0 as a blank).
std::string Cp437ToUtf8(std::string_view cp437);

// Decodes one UTF-8 character from the front of `text`; returns it and the bytes it used,
// or nullopt when the bytes are incomplete (need more) or 0xFFFD with 1 when they are broken.
struct Utf8Char {
    char32_t value;
    int length;
};
std::optional<Utf8Char> DecodeUtf8(std::string_view text);

}  // namespace platform
