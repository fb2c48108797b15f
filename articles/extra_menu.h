// The extra menu, its key, and the two frames of its sub-pages, which the video tips use too.
#pragma once

#include <cstdint>

// The key read at the extra menu (upper-cased), or the key that closed a sub-article's page (as
// typed). Only "Q" from a sub-article leaves for the main menu; "q" shows the extra menu again.
extern uint8_t ExtraMenuKey;
// True while the extra menu still stands on the screen from before the last key.
extern bool RedrawExtraMenu;

// Clears to `background` and draws the title box (thick light red, filled with `fill`, dark-red
// inner edge top and left); leaves Triplex at 8/8 by 4/3 in `titleColour` for the title.
void SubPageHeader(uint16_t background, uint16_t fill, uint16_t titleColour);
// The thick light-red body box from y = top to bottom, light grey with a dark-red inner edge top
// and left. The line style stays thick.
void SubPageBody(int16_t top, int16_t bottom);

// Key "W": the hardware shop's page in the list-page frame.
void AdvertisementPage();
