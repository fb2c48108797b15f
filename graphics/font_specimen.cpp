// Placeholder until the specimen sheets land.
#include "graphics/font_specimen.h"

namespace graphics {
bool WriteFontSpecimens(const std::string&) { return false; }
}  // namespace graphics
