// Entering graphics mode with the driver and fonts built into the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/checksum.h"
#include "graphics/stroke_font.h"

namespace graphics {

// The built-in display driver, checked like a driver file would be.
struct DriverData {
    std::string_view name;  // "EGAVGA"
    uint16_t width, height, colours;
    uint32_t checksum;
};
extern const DriverData kEgaVgaDriver;

// FNV-1a over the driver's name and mode: a changed table fails registration.
constexpr uint32_t DriverChecksum(const DriverData& driver) {
    Fnv1a h;
    for (char c : driver.name) h.Byte(static_cast<uint8_t>(c));
    for (uint16_t v : {driver.width, driver.height, driver.colours}) h.Word(v);
    return h.Value();
}

constexpr int16_t grOk = 0;
constexpr int16_t grNotDetected = -2;
constexpr int16_t grFileNotFound = -3;
constexpr int16_t grInvalidDriver = -4;
constexpr int16_t grError = -11;
constexpr int16_t grInvalidFont = -13;

// Forgets registrations and the recorded result (tests).
void ResetGraphicsStart();

// The stroked font registered under this number (1-4), or null.
const StrokeFontData* RegisteredFont(uint8_t number);

// GraphicsStart with the given data in place of the built-in tables (tests inject bad data).
void GraphicsStartWith(const StrokeFontData& gothic, const StrokeFontData& triplex,
                       const StrokeFontData& sansSerif, const StrokeFontData& small,
                       const DriverData& driver);

}  // namespace graphics

int16_t RegisterBGIfont(const graphics::StrokeFontData& font);
int16_t RegisterBGIdriver(const graphics::DriverData& driver);
int16_t GraphResult();
std::string GraphErrorMsg(int16_t code);
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);

// Registers the four fonts and the driver, then opens the Canvas; ends the program with the
// start-up messages when a registration fails.
void GraphicsStart();
