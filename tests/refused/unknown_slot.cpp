// A slot that the cast does not have.
// stops the build with: LineNamesASlotTheCastDoesNotHave
#include "content/line.h"
inline constexpr auto kKnown = content::Line<"Hallo {nick2}!">;
#ifdef REFUSE
inline constexpr auto kUnknown = content::Line<"Hallo {nobody}!">;
#endif
