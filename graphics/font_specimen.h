// Specimen sheets of the stroked fonts, one PNG per font, for looking at the shapes.
#pragma once

#include <string>

namespace graphics {

// Writes DIR/<font>.png for every stroked font; false when a file cannot be written.
bool WriteFontSpecimens(const std::string& dir);

}  // namespace graphics
