// Writing colour numbers as an indexed PNG, for the replay's frames, the export and the icon.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/display.h"

namespace platform {

// Colour numbers 0-15 as a 4-bit indexed PNG with this palette, compressed for speed: a screen
// of large single-colour areas packs into a few KB even so. False when the file could not be
// written whole (nothing is left of it then, see whole_file.h); errno holds the system's reason.
bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> colours,
              const Palette& palette);

}  // namespace platform
