// Terminal input bytes to the program's key codes: escape sequences become the extended-key pairs
// (0, scan code), UTF-8 becomes CP437. Pure, so it can be fed any split of the byte stream.
#pragma once

#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

class TerminalKeyDecoder {
public:
    // How long a started escape sequence may wait for its next byte before it is taken as it
    // stands; a lone ESC then is the Escape key.
    static constexpr int kEscapeWaitMs = 30;

    // Decodes what has arrived; a sequence cut off at the end waits for the next Feed.
    void Feed(std::string_view bytes, KeyQueue& keys);
    // No more bytes came in time (or the input ended): the pending bytes are taken as they stand.
    void Flush(KeyQueue& keys);
    // True while a cut-off sequence waits for more bytes.
    bool Pending() const { return !pending_.empty(); }

private:
    void Decode(KeyQueue& keys, bool final);
    // Decodes one key (or one ignored sequence) from the front of `in`; returns the bytes used,
    // 0 when they are incomplete and `final` is false.
    std::size_t DecodeOne(std::string_view in, KeyQueue& keys, bool final);
    std::size_t DecodeEscape(std::string_view in, KeyQueue& keys, bool final);
    std::size_t DecodeCsi(std::string_view in, KeyQueue& keys, bool final);
    void Key(KeyQueue& keys, uint8_t code);
    void Extended(KeyQueue& keys, uint8_t scanCode);

    std::string pending_;
    bool afterCarriageReturn_ = false;
};

}  // namespace platform
