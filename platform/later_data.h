// Data the program reads only after the reader's first key on the welcome screen: the stroked
// fonts' tables and the lines of graphics mode. A build that loads such data after the program
// has started (the browser edition, whose second module carries it) names the section that
// holds it in ZEB_LATER_SECTION; elsewhere ZEB_LATER_DATA is nothing.
#pragma once

#ifdef ZEB_LATER_SECTION
#define ZEB_LATER_DATA [[gnu::section(ZEB_LATER_SECTION)]]
#else
#define ZEB_LATER_DATA
#endif
