// The program-wide text-size variables that the size loops of the screens step
// (for s = 1 up to N: TextSizeCounter := s; SetTextStyle(font, 0, s)).
#pragma once

#include <cstdint>

extern int16_t TextSizeCounter;
extern int16_t TextSizeCounter2;
