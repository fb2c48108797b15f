// A slot without its closing brace.
// stops the build with: LineHasAnUnclosedBrace
#include "content/line.h"
inline constexpr auto kClosed = content::Line<"{editor}">;
#ifdef REFUSE
inline constexpr auto kOpen = content::Line<"{editor">;
#endif
