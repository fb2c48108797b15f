// A content line with a character the PC cannot show.
// stops the build with: TextHasACharacterOutsideCodePage437
#include "content/line.h"
inline constexpr auto kPrice = content::Line<"ca. 399,- DM">;
#ifdef REFUSE
inline constexpr auto kEuro = content::Line<"ca. 199 €">;
#endif
