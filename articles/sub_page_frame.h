// The frame of the extra menu's sub-pages: a title box, and a body box under it. The news and the
// PD table use both; the video tips draw the title box over a body of their own.
#pragma once

#include <cstdint>

// Clears to `background` and draws the title box (thick light red, filled with `fill`, dark-red
// inner edge top and left); leaves Triplex at 8/8 by 4/3 in `titleColour` for the title.
void SubPageHeader(uint16_t background, uint16_t fill, uint16_t titleColour);
// The thick light-red body box from y = top to bottom, light grey with a dark-red inner edge top
// and left. The line style stays thick.
void SubPageBody(int16_t top, int16_t bottom);
