// The Canvas: one 640x480 surface of colour numbers 0-15 and one drawing state, driven by the
// drawing operations every screen is made of. Drawing is immediate; state carries over from
// screen to screen.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/display.h"

namespace graphics {

struct UserScale {
    uint16_t multX = 1, divX = 1, multY = 1, divY = 1;
    bool operator==(const UserScale&) const = default;
};

// The whole drawing state, with its values after graphics start.
struct DrawingState {
    uint8_t color = 15;
    uint8_t background = 0;    // the colour that colour number 0 shows
    uint8_t lineStyle = 0;     // 0 solid, 1 dotted, 2 centre, 3 dashed, 4 user
    uint16_t linePattern = 0;  // the user mask of style 4
    uint8_t thickness = 1;     // 1 or 3
    uint8_t fillPattern = 1;
    uint8_t fillColor = 15;
    uint8_t font = 0;  // 0 bitmap, 1 Triplex, 2 Small, 3 Sans Serif, 4 Gothic
    uint8_t direction = 0;
    uint8_t size = 1;             // 0: user scale
    UserScale userScale{};        // as last given to SetUserCharSize
    UserScale scale{3, 5, 3, 5};  // the stroked-font scale in force
    bool operator==(const DrawingState&) const = default;
};
// For test failures: "colour 8, background 0, line style 0/0 thickness 1, fill 1 in 7, ..."
std::ostream& operator<<(std::ostream& out, const DrawingState& state);

// Canvas state, for tests and the platform. Before graphics start IsOpen() is false.
bool IsOpen();
const DrawingState& State();
const platform::GraphicsFrame& Frame();
uint8_t PixelAt(int x, int y);  // colour number; 0 outside the screen

// Opens the Canvas in its start state with a black screen (graphics start does this).
void OpenCanvas();
// Forgets the Canvas (back to the state before graphics start); tests use it between cases.
void ResetCanvas();
// The ways a fill can paint its rows on this CPU, fastest first; the last, "any CPU", runs on
// every CPU. A fill uses the fastest until told otherwise (tests and benchmarks compare them).
std::vector<std::string_view> FillRowPainters();
void UseFillRowPainter(std::string_view name);
std::string_view FillRowPainterInUse();

// Draws CP437 bytes, as OutTextXY does after converting its text.
void OutTextCp437(int16_t x, int16_t y, std::span<const uint8_t> text);
// Pen travel of the text in the current font and scale, in pixels (the Canvas is not touched).
int TextWidth(std::string_view text);

}  // namespace graphics

void SetColor(uint16_t color);
void SetBkColor(uint16_t color);
void ClearDevice();
void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness);
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void Circle(int16_t x, int16_t y, uint16_t radius);
void Ellipse(int16_t x, int16_t y, uint16_t startAngle, uint16_t endAngle, uint16_t xRadius,
             uint16_t yRadius);
void PutPixel(int16_t x, int16_t y, uint16_t color);
void SetFillStyle(uint16_t pattern, uint16_t color);
void FloodFill(int16_t x, int16_t y, uint16_t border);
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size);
void SetUserCharSize(uint16_t multX, uint16_t divX, uint16_t multY, uint16_t divY);
// The text is UTF-8 in the source, checked when built, and drawn as CP437.
void OutTextXY(int16_t x, int16_t y, platform::Cp437Text text);

// The program-wide pseudo-random generator: 0 to n-1, never re-seeded.
uint16_t Random(uint16_t n);
namespace graphics {
uint32_t RandomSeed();
void ResetRandom();  // back to the start of a run
}  // namespace graphics
