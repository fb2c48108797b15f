// A content line one character short of its slot.
// stops the build with: TextLengthDiffersFromItsSlot
#include "content/line.h"
inline constexpr auto kFits = content::Line<"{nick1}!", 6>;
#ifdef REFUSE
inline constexpr auto kShort = content::Line<"{nick1}", 6>;
#endif
