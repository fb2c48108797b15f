// The frame of a list page: the mailbox list pages and the advertisement draw it.
#pragma once

#include <cstdint>

#include "platform/cp437.h"

// Black screen, blue title bar with the yellow heading at (headingX, 10), light-grey body and the
// empty info box. Leaves colour 1, Triplex at 4/7 by 3/5 and thin solid lines for the two lines
// of the info box.
void ListPageFrame(int16_t headingX, platform::Cp437Text heading);
