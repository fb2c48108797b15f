// Placeholder until graphics start lands.
#include "graphics/graphics_start.h"

void GraphicsStart() {}
