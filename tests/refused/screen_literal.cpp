// A literal drawn or written by a screen is checked like a content line.
// stops the build with: TextHasACharacterOutsideCodePage437
#include "graphics/canvas.h"
#include "platform/console.h"
void Screen() {
    OutTextXY(10, 10, "Grüße, DFÜ ░▒▓");
    WriteLine("╔═╗");
#ifdef REFUSE
    WriteLine("Preis: 5 €");
#endif
}
