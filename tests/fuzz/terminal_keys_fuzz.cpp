// Any bytes a terminal may send, in any split: the decoder never reads outside its input, never
// grows without bound, and every key it queues is a whole key.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/terminal/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks where the stream is cut into reads.
    const std::size_t step = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    platform::TerminalKeyDecoder decoder;
    platform::KeyQueue keys;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        decoder.Feed(bytes.substr(at, step), keys);
        // Taken as they come, like the program does; a 0 is always the first half of a pair.
        while (!keys.Empty()) {
            if (keys.Pop() == 0 && (keys.Empty() || keys.Pop() == 0)) __builtin_trap();
        }
    }
    decoder.Flush(keys);
    if (decoder.Pending()) __builtin_trap();
    return 0;
}
