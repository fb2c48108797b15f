// The program-wide generator: a 32-bit LCG from seed 0, never re-seeded, so every run draws the
// same numbers. It lives outside the Canvas and works before graphics start.
#include "graphics/canvas.h"
#include "platform/program_wide.h"

namespace {
struct RandomRecord {
    uint32_t seed = 0;
};
platform::ProgramWide<RandomRecord> generator;
uint32_t& seed = generator.seed;
}  // namespace

uint16_t Random(uint16_t n) {
    seed = seed * 134775813u + 1u;
    if (n == 0) return 0;
    return static_cast<uint16_t>((seed >> 16) % n);
}

namespace graphics {
uint32_t RandomSeed() {
    return seed;
}
void ResetRandom() {
    generator.Reset();
}
}  // namespace graphics
