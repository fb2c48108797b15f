// The Canvas's frame and drawing state, and the operations that only set state or single pixels.
#include "graphics/canvas.h"

#include <algorithm>
#include <ostream>

#include "graphics/canvas_internal.h"
#include "platform/console.h"
#include "platform/program_end.h"

namespace graphics {
namespace detail {

// The one store behind these functions: the pixels with their record of changes, the drawing state
// and the open flag.
platform::ProgramWide<CanvasStore> canvas;

// Comes first in each drawing call below, before any state is touched. The callers go straight on
// afterwards, so they count on EndProgram not coming back.
void RequireOpen() {
    if (canvas.open) return;
    WriteLine("BGI Error: Graphics not initialized (use InitGraph)");
    platform::EndProgram(1);
}

// Styles 0 to 3 have fixed 16-bit masks, such as two pixels on and two off for 0xCCCC. Style 4
// takes the pattern last stored by SetLineStyle.
uint16_t CurrentLineMask() {
    switch (canvas.state.lineStyle) {
        case 0:
            return 0xFFFF;
        case 1:
            return 0xCCCC;
        case 2:
            return 0xFC78;
        case 3:
            return 0xF8F8;
        default:
            return canvas.state.linePattern;
    }
}

}  // namespace detail

using detail::canvas;

bool IsOpen() {
    return canvas.open;
}
const DrawingState& State() {
    return canvas.state;
}
const platform::GraphicsFrame& Frame() {
    return canvas.frame;
}

// Off the screen the answer is 0, the same as for a pixel of colour number 0. The check comes
// before the cast, so a negative y never becomes a huge index.
uint8_t PixelAt(int x, int y) {
    return detail::OnScreen(x, y) ? canvas.frame.pixels[static_cast<std::size_t>(y) * detail::kWidth + x] : 0;
}

void OpenCanvas() {
    canvas.frame.pixels.fill(0);
    canvas.state = DrawingState{};
    // The frame keeps its own copy of the background, so it must follow each change of the
    // state's.
    canvas.frame.background = canvas.state.background;
    canvas.frame.changes.MarkAll();
    canvas.open = true;
}

void ResetCanvas() {
    canvas.Reset();
}

std::ostream& operator<<(std::ostream& out, const DrawingState& s) {
    auto scale = [&](const UserScale& f) -> std::ostream& {
        return out << f.multX << '/' << f.divX << " x " << f.multY << '/' << f.divY;
    };
    // The int{} casts make byte-sized fields print as numbers, not as characters.
    out << "colour " << int{s.color} << ", background " << int{s.background} << ", line style "
        << int{s.lineStyle} << '/' << s.linePattern << " thickness " << int{s.thickness} << ", fill "
        << int{s.fillPattern} << " in " << int{s.fillColor} << ", font " << int{s.font} << " direction "
        << int{s.direction} << " size " << int{s.size} << " at ";
    scale(s.scale) << " (user ";
    return scale(s.userScale) << ')';
}

}  // namespace graphics

using graphics::detail::canvas;
using graphics::detail::ColourNumber;
using graphics::detail::RequireOpen;

void SetColor(uint16_t color) {
    RequireOpen();
    canvas.state.color = ColourNumber(color);
}

void SetBkColor(uint16_t color) {
    RequireOpen();
    if (color > 15) return;
    // Compared before the frame's copy is overwritten below; afterwards the two would always
    // match.
    const bool shownChanges = canvas.frame.background != color;
    canvas.state.background = static_cast<uint8_t>(color);
    canvas.frame.background = canvas.state.background;  // what the screen shows for colour number 0
    // The same colour again changes nothing on the screen (every page starts with SetBkColor(0)).
    if (!shownChanges) return;
    canvas.frame.changes.MarkAll();
    platform::GraphicsChanged();
}

void ClearDevice() {
    RequireOpen();
    // Called while the old picture is still in the frame.
    platform::BeforeClearDevice();
    canvas.frame.pixels.fill(0);
    canvas.frame.changes.MarkAll();
    platform::GraphicsChanged();
}

void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness) {
    RequireOpen();
    // One bad argument drops the whole call: style 1 with thickness 4 leaves the old style,
    // pattern and thickness.
    if (style > 4 || thickness > 3) return;
    canvas.state.lineStyle = static_cast<uint8_t>(style);
    canvas.state.linePattern = pattern;
    canvas.state.thickness = static_cast<uint8_t>(thickness);
}

void PutPixel(int16_t x, int16_t y, uint16_t color) {
    RequireOpen();
    graphics::detail::Plot(x, y, ColourNumber(color));
    graphics::detail::Touched(x, y, x, y);
    platform::GraphicsChanged();
}

void SetFillStyle(uint16_t pattern, uint16_t color) {
    RequireOpen();
    // A pattern above 11 leaves the fill colour unchanged too.
    if (pattern > 11) return;
    canvas.state.fillPattern = static_cast<uint8_t>(pattern);
    canvas.state.fillColor = ColourNumber(color);
}
