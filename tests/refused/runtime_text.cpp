// Text made at run time cannot be drawn as if it were the program's own; it goes through the
// conversion that shows '?' for what the PC lacks.
// stops the build with: could not convert | no known conversion
#include <string>

#include "graphics/canvas.h"
#include "platform/console.h"
void Show(const std::string& name) {
    platform::WriteConverted(name);
#ifdef REFUSE
    OutTextXY(10, 10, name);
#endif
}
