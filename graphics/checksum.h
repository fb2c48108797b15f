// FNV-1a, byte by byte: the checksum the built-in font and driver tables carry, so a table
// changed after it was generated fails registration.
#pragma once

#include <cstdint>

namespace graphics {

class Fnv1a {
public:
    constexpr void Byte(uint32_t byte) {
        hash_ ^= byte & 0xFFu;
        hash_ *= 16777619u;
    }
    constexpr void Word(uint32_t word) {  // the low 16 bits, low byte first
        Byte(word);
        Byte(word >> 8u);
    }
    constexpr uint32_t Value() const { return hash_; }

private:
    uint32_t hash_ = 2166136261u;
};

}  // namespace graphics
