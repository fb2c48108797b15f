/*
 * Converts whole strings by looping over the header's single-character conversions.
 */
#include "platform/cp437.h"

namespace platform {

std::string Utf8ToCp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        auto decoded = DecodeUtf8(utf8);
        // A character cut short at the end takes all the remaining bytes as one '?', which also
        // ends the loop.
        const Utf8Char c = decoded ? *decoded : Utf8Char{0xFFFD, static_cast<int>(utf8.size())};
        out.push_back(static_cast<char>(UnicodeToCp437(c.value).value_or('?')));
        utf8.remove_prefix(c.length);
    }
    return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    for (char c : cp437) out.append(EncodeUtf8(Cp437ToUnicode(static_cast<uint8_t>(c))).View());
    return out;
}

}  // namespace platform
