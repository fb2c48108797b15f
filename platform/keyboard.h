// Keyboard and clock as the program sees them: a FIFO of 8-bit key codes and a millisecond delay.
// An extended key (cursor, page, function keys) arrives as two codes: 0, then its PC scan code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// PC scan codes of the extended keys.
namespace scan {
constexpr uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPageDown = 81, kInsert = 82, kDelete = 83, kF1 = 59, kF10 = 68;
}

constexpr uint8_t kEnter = 13, kEscape = 27, kBackspace = 8, kTab = 9;

// Bounded FIFO of key codes. A flood of keys stops being queued when it is full, so memory
// stays fixed; an extended key is queued whole or not at all.
class KeyQueue {
public:
    static constexpr std::size_t kCapacity = 256;

    bool Push(uint8_t code);
    bool PushExtended(uint8_t scanCode);
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }
    uint8_t Pop();  // the oldest code; 0 from an empty queue, which stays empty
    void Clear() { head_ = count_ = 0; }

private:
    std::array<uint8_t, kCapacity> codes_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

KeyQueue& Keys();

}  // namespace platform

// Waits for a key and returns its code, without echo.
uint8_t WaitKey();
// A key as the menus compare it: "a"-"z" upper-cased; umlauts and every other code stay as they are.
constexpr uint8_t UpperCase(uint8_t key) {
    return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
}
// True while a code is waiting; removes nothing.
bool KeyAvailable();
// Waits at least ms milliseconds; keys pressed meanwhile stay queued.
void Delay(uint16_t ms);
