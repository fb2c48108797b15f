// Content lines written as they appear, with the cast filled in at compile time:
//
//     inline constexpr auto kCredit = Line<"{editor} .... und ist:  FREEWARE  ;-)">;
//     inline constexpr auto kGreetings = Line<"  - Grüße an:  {greeted1}, {greeted2} -", 37>;
//
// "{slot}" is the cast member of that name (content/cast.h); "{slot.first}", "{slot.last}" and
// "{slot.initial}" are parts of it: the part before and the part after its first blank or
// hyphen (a hyphen stays with the first part), and its first character; "{slot.upper}" is it in
// capitals (a-z only). The result is a
// Cp437Text, so a character the PC cannot show stops the build; with a length given, so does a
// line of any other length. An unknown slot or an unclosed brace stops the build as well.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "content/cast.h"
#include "platform/cp437.h"
#include "platform/later_data.h"

namespace content {

namespace line_detail {

// Not constexpr on purpose: the build stops with the name of what went wrong.
void LineNamesASlotTheCastDoesNotHave();
void LineHasAnUnclosedBrace();

// A line's text as a template argument.
template <std::size_t N>
struct Template {
    char chars[N]{};
    consteval Template(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view View() const { return {chars, N - 1}; }
};

constexpr std::string_view SlotText(std::string_view slot) {
    const std::size_t dot = slot.find('.');
    const std::string_view text = CastText(slot.substr(0, dot));
    if (text.empty()) LineNamesASlotTheCastDoesNotHave();
    if (dot == std::string_view::npos) return text;
    const std::string_view part = slot.substr(dot + 1);
    const std::size_t blank = text.find(' ');
    const std::size_t split = blank != std::string_view::npos ? blank : text.find('-');
    if (part == "upper") return text;  // put in capitals where it is put in place
    if (part == "initial") return text.substr(0, 1);
    if (split == std::string_view::npos) LineNamesASlotTheCastDoesNotHave();
    const std::size_t frontEnd = blank != std::string_view::npos ? split : split + 1;
    if (part == "first") return text.substr(0, frontEnd);
    if (part == "last") return text.substr(split + 1);
    LineNamesASlotTheCastDoesNotHave();
    return {};
}

// Expands the slots of `text` into `out` (when given) and returns the expanded size in bytes.
constexpr std::size_t Expand(std::string_view text, char* out) {
    std::size_t size = 0;
    auto put = [&](std::string_view piece, bool upper = false) {
        if (out != nullptr)
            for (std::size_t i = 0; i < piece.size(); ++i)
                out[size + i] = upper && piece[i] >= 'a' && piece[i] <= 'z'
                                    ? static_cast<char>(piece[i] - 'a' + 'A')
                                    : piece[i];
        size += piece.size();
    };
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        put(text.substr(0, open));
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) LineHasAnUnclosedBrace();
        const std::string_view slot = text.substr(open + 1, close - open - 1);
        const std::size_t dot = slot.find('.');
        put(SlotText(slot), dot != std::string_view::npos && slot.substr(dot + 1) == "upper");
        text.remove_prefix(close + 1);
    }
    return size;
}

// Both work on a copy of the template text: with the undefined-behaviour sanitizer, GCC cannot
// evaluate pointer checks on the template argument object itself at compile time.
template <Template text>
consteval std::size_t ExpandedSize() {
    const Template copy = text;
    return Expand(copy.View(), nullptr);
}

template <Template text>
constexpr auto ExpandedChars() {
    const Template copy = text;
    std::array<char, ExpandedSize<text>()> chars{};
    Expand(copy.View(), chars.data());
    return chars;
}
template <Template text>
ZEB_LATER_DATA inline constexpr auto kExpanded = ExpandedChars<text>();
template <Template text>
inline constexpr auto kExpandedEarly = ExpandedChars<text>();

template <Template text, std::size_t length, bool early>
consteval platform::Cp437Text Expanded() {
    const auto& chars = early ? kExpandedEarly<text> : kExpanded<text>;
    const platform::Cp437Text line(std::string_view(chars.data(), chars.size()));
    if constexpr (length == 0) {
        return line;
    } else {
        return platform::Exactly(length, line);
    }
}

}  // namespace line_detail

// A content line with its slots filled in; with `length`, exactly that many characters. Its
// characters are ZEB_LATER_DATA (platform/later_data.h); an EarlyLine's, for a screen before the
// reader's first key, are not.
template <line_detail::Template text, std::size_t length = 0>
inline constexpr platform::Cp437Text Line = line_detail::Expanded<text, length, false>();
template <line_detail::Template text, std::size_t length = 0>
inline constexpr platform::Cp437Text EarlyLine = line_detail::Expanded<text, length, true>();

}  // namespace content
