// The extra menu's key, which its sub-articles' closing keys land in.
#pragma once

#include <cstdint>

// The key read at the extra menu (upper-cased), or the key that closed a sub-article's page (as
// typed). Only "Q" from a sub-article leaves for the main menu; "q" shows the extra menu again.
extern uint8_t& ExtraMenuKey;
