// A part of a name that has no blank or hyphen to split at.
// stops the build with: LineNamesASlotTheCastDoesNotHave
#include "content/line.h"
inline constexpr auto kWhole = content::Line<"Hallo {nick2.initial}!">;
#ifdef REFUSE
inline constexpr auto kNoPart = content::Line<"Hallo {nick2.last}!">;
#endif
