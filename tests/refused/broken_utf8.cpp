// A text whose bytes are not UTF-8.
// stops the build with: TextHasBrokenUtf8
#include "platform/cp437.h"
constexpr platform::Cp437Text kWhole =
    "Gr\xC3\xBC\xC3\x9F"
    "e";
#ifdef REFUSE
constexpr platform::Cp437Text kBroken = "Gr\xC3(e";
#endif
