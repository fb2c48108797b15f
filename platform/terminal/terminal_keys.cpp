#include "platform/terminal/terminal_keys.h"

#include "platform/cp437.h"

namespace platform {
namespace {

// A parameter string longer than this is no key a terminal sends; it is dropped, so a stray
// ESC [ followed by a flood of digits cannot grow the pending bytes without limit.
constexpr std::size_t kLongestSequence = 32;

// ESC [ n ~ : the VT220 editing and function keys (rxvt's 7 and 8 for Home and End).
uint8_t TildeKey(int number) {
    switch (number) {
        case 1: case 7: return scan::kHome;
        case 2: return scan::kInsert;
        case 3: return scan::kDelete;
        case 4: case 8: return scan::kEnd;
        case 5: return scan::kPageUp;
        case 6: return scan::kPageDown;
        case 11: case 12: case 13: case 14: case 15: return static_cast<uint8_t>(scan::kF1 + number - 11);
        case 17: case 18: case 19: case 20: case 21: return static_cast<uint8_t>(scan::kF1 + 5 + number - 17);
        default: return 0;
    }
}

// The final letter of ESC [ … X and ESC O X: cursor keys, Home, End and F1-F4.
uint8_t LetterKey(char letter) {
    switch (letter) {
        case 'A': return scan::kUp;
        case 'B': return scan::kDown;
        case 'C': return scan::kRight;
        case 'D': return scan::kLeft;
        case 'H': return scan::kHome;
        case 'F': return scan::kEnd;
        case 'P': case 'Q': case 'R': case 'S': return static_cast<uint8_t>(scan::kF1 + letter - 'P');
        default: return 0;
    }
}

}  // namespace

void TerminalKeyDecoder::Feed(std::string_view bytes, KeyQueue& keys) {
    pending_.append(bytes);
    Decode(keys, false);
}

void TerminalKeyDecoder::Flush(KeyQueue& keys) { Decode(keys, true); }

void TerminalKeyDecoder::Decode(KeyQueue& keys, bool final) {
    const std::string_view all = pending_;
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t used = DecodeOne(all.substr(at), keys, final);
        if (used == 0) break;
        at += used;
    }
    pending_.erase(0, at);
}

void TerminalKeyDecoder::Key(KeyQueue& keys, uint8_t code) {
    afterCarriageReturn_ = false;
    keys.Push(code);
}

void TerminalKeyDecoder::Extended(KeyQueue& keys, uint8_t scanCode) {
    afterCarriageReturn_ = false;
    if (scanCode != 0) keys.PushExtended(scanCode);
}

std::size_t TerminalKeyDecoder::DecodeOne(std::string_view in, KeyQueue& keys, bool final) {
    const auto byte = static_cast<uint8_t>(in[0]);
    if (byte == kEscape) return DecodeEscape(in, keys, final);
    if (byte >= 0x80) {
        const auto decoded = DecodeUtf8(in);
        if (!decoded) return final ? in.size() : 0;  // a character cut off for good is dropped
        // Broken bytes and characters CP437 lacks give no key: a wrong key would be worse.
        if (const auto code = UnicodeToCp437(decoded->value)) Key(keys, *code);
        return static_cast<std::size_t>(decoded->length);
    }
    switch (byte) {
        case 0:  // would read as the first half of an extended key
            return 1;
        case '\r':
            Key(keys, kEnter);
            afterCarriageReturn_ = true;
            return 1;
        case '\n':
            // A pipe's lines end in LF or CR LF; either is one Enter.
            if (!afterCarriageReturn_) Key(keys, kEnter);
            afterCarriageReturn_ = false;
            return 1;
        case 127:
        case 8:
            Key(keys, kBackspace);
            return 1;
        default:
            Key(keys, byte);
            return 1;
    }
}

std::size_t TerminalKeyDecoder::DecodeEscape(std::string_view in, KeyQueue& keys, bool final) {
    if (in.size() == 1) {
        if (!final) return 0;
        Key(keys, kEscape);
        return 1;
    }
    if (in[1] == '[') return DecodeCsi(in, keys, final);
    if (in[1] == 'O') {
        // SS3: application cursor keys and F1-F4.
        if (in.size() < 3) {
            if (!final) return 0;
            Key(keys, kEscape);  // Escape, then the 'O' as a key of its own
            return 1;
        }
        if (in[2] == 'M') {
            Key(keys, kEnter);  // keypad Enter in application mode
        } else {
            Extended(keys, LetterKey(in[2]));
        }
        return 3;
    }
    // ESC followed by anything else (Alt+key on most terminals, or Escape typed twice): the
    // Escape key, and the next byte is decoded on its own.
    Key(keys, kEscape);
    return 1;
}

std::size_t TerminalKeyDecoder::DecodeCsi(std::string_view in, KeyQueue& keys, bool final) {
    if (in.size() == 2) {
        if (!final) return 0;
        Key(keys, kEscape);
        return 1;
    }
    if (in[2] == '[') {
        // The Linux console's F1-F5: ESC [ [ A … E.
        if (in.size() < 4) return final ? in.size() : 0;
        if (in[3] >= 'A' && in[3] <= 'E') Extended(keys, static_cast<uint8_t>(scan::kF1 + in[3] - 'A'));
        return 4;
    }
    std::size_t at = 2;
    while (at < in.size() && in[at] >= 0x30 && in[at] <= 0x3F) ++at;  // parameters
    while (at < in.size() && in[at] >= 0x20 && in[at] <= 0x2F) ++at;  // intermediates
    if (at == in.size()) {
        if (!final && at <= kLongestSequence) return 0;
        return in.size();  // cut off for good: dropped
    }
    const char last = in[at];
    if (last < 0x40 || last > 0x7E) return at;  // broken sequence: dropped up to the odd byte
    // Only the first parameter matters; a second one (";5") is a modifier, which the PC keys lack.
    int number = 0;
    for (std::size_t i = 2; i < at && in[i] >= '0' && in[i] <= '9' && number < 1000; ++i)
        number = number * 10 + (in[i] - '0');
    if (last == '~') {
        Extended(keys, TildeKey(number));
    } else {
        Extended(keys, LetterKey(last));
    }
    return at + 1;
}

}  // namespace platform
