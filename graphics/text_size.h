// The program-wide text-size variables, and the size loop of the screens that steps them.
#pragma once

#include <cstdint>

extern int16_t& TextSizeCounter;
extern int16_t& TextSizeCounter2;

// For s = 1 up to lastSize: counter := s, SetTextStyle(font, 0, s). Only the last call shows; the
// counter is left at lastSize.
void SizeLoop(uint16_t font, int16_t lastSize, int16_t& counter);
// The same loop where a screen steps a counter of its own.
void SizeLoop(uint16_t font, int16_t lastSize);
