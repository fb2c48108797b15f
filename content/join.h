// Texts joined at compile time from the cast and fixed words, so the screens draw constants and
// every name stands in one place only.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace content {

namespace join {
// The characters of several named texts laid end to end, as one constant.
template <const std::string_view&... parts>
inline constexpr auto kChars = [] {
    std::array<char, (parts.size() + ... + 0)> chars{};
    auto out = chars.begin();
    ((out = std::copy(parts.begin(), parts.end(), out)), ...);
    return chars;
}();
template <const std::string_view&... parts>
inline constexpr std::string_view kText{kChars<parts...>.data(), kChars<parts...>.size()};

inline constexpr std::string_view Before(std::string_view text, char mark) {
    return text.substr(0, text.find(mark));
}
inline constexpr std::string_view After(std::string_view text, char mark) {
    return text.substr(text.find(mark) + 1);
}
}  // namespace join

}  // namespace content
