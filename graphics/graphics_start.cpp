// Entering graphics mode: the built-in fonts and driver are checked as font and driver files
// would be, then InitGraph opens the Canvas on whatever display the platform has.
#include "graphics/graphics_start.h"

#include <array>
#include <optional>

#include "graphics/canvas.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/program_end.h"
#include "platform/program_wide.h"

namespace graphics {
namespace {

// InitGraph accepts this number as well as 0, and writes it back to the caller's driver variable
// on success.
constexpr int16_t kVga = 9;
constexpr int16_t kVgaHi = 2;  // 640x480, 16 colours

constexpr DriverData MakeEgaVgaDriver() {
    DriverData driver{"EGAVGA", 640, 480, 16, 0};
    // DriverChecksum reads the name, size and colours but not the checksum field, so the
    // placeholder 0 above does not affect the result.
    driver.checksum = DriverChecksum(driver);
    return driver;
}

struct Registry {
    // The pointers are not owned: a registered font's data must outlive its registration.
    std::array<const StrokeFontData*, 5> fonts{};  // by font number; 0 is the bitmap font
    bool driver = false;
    int16_t result = grOk;
};
platform::ProgramWide<Registry> registry;

// Records the code for GraphResult and hands it back, so a caller can return it in the same
// statement. A second failure overwrites one that has not been read yet.
int16_t Fail(int16_t code) {
    registry.result = code;
    return code;
}

std::optional<uint8_t> FontNumberOf(std::string_view name) {
    constexpr std::pair<std::string_view, uint8_t> kNames[] = {
        {"TRIP", 1}, {"LITT", 2}, {"SANS", 3}, {"GOTH", 4}};
    for (const auto& [known, number] : kNames)
        if (name == known) return number;
    return std::nullopt;
}

// Checks that the table can be indexed before accepting its checksum. The later drawing code does
// no bounds checks of its own on a glyph's points, so it relies on these tests.
bool IsSaneFont(const StrokeFontData& font) {
    if (font.top <= 0 || font.descender > 0 || font.glyphs.empty()) return false;
    // Codes are one byte: a font starting at 32 may hold 224 glyphs, since 32 + 224 = 256, but not
    // 225.
    if (font.firstCode + font.glyphs.size() > 256) return false;
    for (const StrokeGlyph& glyph : font.glyphs)
        if (std::size_t{glyph.firstPoint} + glyph.pointCount > font.points.size()) return false;
    return font.checksum == StrokeFontChecksum(font);
}

bool IsValidDriver(const DriverData& driver) {
    return driver.name == "EGAVGA" && driver.width == 640 && driver.height == 480 && driver.colours == 16 &&
           driver.checksum == DriverChecksum(driver);
}

}  // namespace

const DriverData kEgaVgaDriver = MakeEgaVgaDriver();

void ResetGraphicsStart() {
    registry.Reset();
}

// Slot 0 is never filled, so the bitmap font's number gives null just as an unregistered or too
// large number does.
const StrokeFontData* RegisteredFont(uint8_t number) {
    return number < registry.fonts.size() ? registry.fonts[number] : nullptr;
}

void GraphicsStartWith(const StrokeFontData& gothic, const StrokeFontData& triplex,
                       const StrokeFontData& sansSerif, const StrokeFontData& small,
                       const DriverData& driver) {
    // Fonts and driver are registered before InitGraph, which refuses to start without a
    // registered driver. The first bad font ends the program.
    for (const StrokeFontData* font : {&gothic, &triplex, &sansSerif, &small}) {
        if (RegisterBGIfont(*font) < 0) {
            WriteText("Error registering font: ");
            // GraphResult clears the recorded code as it returns it, so it is called once here and
            // its value goes straight into the message.
            platform::WriteConverted(GraphErrorMsg(GraphResult()));
            WriteLine();
            platform::EndProgram(1);
        }
    }
    if (RegisterBGIdriver(driver) < 0) {
        WriteText("Fehler: ");
        platform::WriteConverted(GraphErrorMsg(GraphResult()));
        WriteLine();
        platform::EndProgram(0);
    }
    int16_t graphDriver = 0;  // detect
    // InitGraph does not read the mode; on success it replaces this value with kVgaHi.
    int16_t graphMode = 9;
    InitGraph(graphDriver, graphMode, "");
}

}  // namespace graphics

// Returns the font number, 1 to 4, or a negative code, so callers test for less than 0.
// Registering a name again replaces the earlier pointer.
int16_t RegisterBGIfont(const graphics::StrokeFontData& font) {
    const auto number = graphics::FontNumberOf(font.name);
    if (!number || !graphics::IsSaneFont(font)) return graphics::Fail(graphics::grInvalidFont);
    graphics::registry.fonts[*number] = &font;
    return *number;
}

int16_t RegisterBGIdriver(const graphics::DriverData& driver) {
    // Tested before the data, so even an invalid driver gives grError while the Canvas is open.
    if (graphics::IsOpen()) return graphics::Fail(graphics::grError);
    if (!graphics::IsValidDriver(driver)) return graphics::Fail(graphics::grInvalidDriver);
    graphics::registry.driver = true;
    return graphics::kVga;
}

int16_t GraphResult() {
    const int16_t result = graphics::registry.result;
    graphics::registry.result = graphics::grOk;
    return result;
}

std::string GraphErrorMsg(int16_t code) {
    switch (code) {
        case graphics::grOk:
            return "No error";
        case graphics::grNotDetected:
            return "Graphics hardware not detected";
        case graphics::grFileNotFound:
            return "Device driver file not found (EGAVGA.BGI)";
        case graphics::grInvalidDriver:
            return "Invalid device driver file ()";
        case graphics::grError:
            return "Graphics error";
        case graphics::grInvalidFont:
            return "Invalid font file ()";
        default:
            return "Graphics error #" + std::to_string(code);
    }
}

void InitGraph(int16_t& driver, int16_t& mode, std::string_view /*path: drivers are built in*/) {
    // Only the registered built-in driver can be loaded; there are no driver files.
    if (!graphics::registry.driver || (driver != 0 && driver != graphics::kVga)) {
        // The driver variable doubles as the error report: it receives the negative code, while
        // mode is left as it was.
        driver = graphics::Fail(graphics::grFileNotFound);
        return;
    }
    graphics::OpenCanvas();
    // Detection: there is a graphics display when the platform can open one.
    if (!platform::OpenGraphics(graphics::Frame())) {
        // The Canvas had to be opened first because its frame is passed to the platform, so a
        // refused display means undoing that step.
        graphics::ResetCanvas();
        driver = graphics::Fail(graphics::grNotDetected);
        return;
    }
    driver = graphics::kVga;
    mode = graphics::kVgaHi;
}

void GraphicsStart() {
    graphics::GraphicsStartWith(graphics::kGothicFont, graphics::kTriplexFont, graphics::kSansSerifFont,
                                graphics::kSmallFont, graphics::kEgaVgaDriver);
}
