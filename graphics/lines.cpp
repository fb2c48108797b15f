// Lines, rectangles and elliptical arcs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>

#include "graphics/canvas.h"
#include "graphics/canvas_internal.h"

namespace graphics::detail {

void ThinLine(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t mask) {
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 == y2 && mask == 0xFFFF) {
        // The common solid horizontal edge: one clipped run.
        if (y1 < 0 || y1 >= kHeight) return;
        const int left = std::max(std::min(x1, x2), 0);
        const int right = std::min(std::max(x1, x2), kWidth - 1);
        if (left <= right)
            std::memset(&canvas.frame.pixels[static_cast<std::size_t>(y1) * kWidth + left], colour,
                        static_cast<std::size_t>(right - left + 1));
        return;
    }
    const int dx = std::abs(x2 - x1);
    const int dy = y2 - y1;
    const int stepX = x1 < x2 ? 1 : -1;
    int error = dx - dy;
    int x = x1;
    int y = y1;
    for (unsigned bit = 0;; ++bit) {
        if (mask & (1u << (bit & 15u))) Plot(x, y, colour);
        if (x == x2 && y == y2) break;
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += stepX;
        }
        if (twice < dx) {
            error += dx;
            ++y;
        }
    }
}

void StyledLine(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t mask, bool thick) {
    const int margin = thick ? 1 : 0;
    Touched(std::min(x1, x2) - margin, std::min(y1, y2) - margin, std::max(x1, x2) + margin,
            std::max(y1, y2) + margin);
    ThinLine(x1, y1, x2, y2, colour, mask);
    if (!thick) return;
    const bool shiftVertically = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const int ox = shiftVertically ? 0 : 1;
    const int oy = shiftVertically ? 1 : 0;
    ThinLine(x1 - ox, y1 - oy, x2 - ox, y2 - oy, colour, mask);
    ThinLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, colour, mask);
}

namespace {

bool Touching(int ax, int ay, int bx, int by) {
    return std::abs(ax - bx) <= 1 && std::abs(ay - by) <= 1;
}

// Turns the rounded points of an arc, in order, into a one-pixel 8-connected curve: repeated
// points are dropped, a jump of more than one pixel is bridged with a line, and a corner pixel
// whose neighbours along the curve already touch each other is left out, so the curve has no
// thick steps. Only the last two pixels are held back, so arcs of any size need no buffer.
class PixelChain {
public:
    explicit PixelChain(uint8_t colour) : colour_(colour) {}

    void Add(int x, int y) {
        if (!hasPending_) {
            pendingX_ = x;
            pendingY_ = y;
            hasPending_ = true;
            return;
        }
        if (x == pendingX_ && y == pendingY_) return;
        if (!Touching(x, y, pendingX_, pendingY_)) {
            Bridge(x, y);
            return;
        }
        AddNeighbour(x, y);
    }

    void Finish() {
        if (hasPending_) Plot(pendingX_, pendingY_, colour_);
    }

private:
    void AddNeighbour(int x, int y) {
        const bool backtrack = hasPlotted_ && x == plottedX_ && y == plottedY_;
        if (hasPlotted_ && !backtrack && Touching(x, y, plottedX_, plottedY_)) {
            // The pending pixel is a corner between two touching pixels: not needed.
            pendingX_ = x;
            pendingY_ = y;
            return;
        }
        Plot(pendingX_, pendingY_, colour_);
        plottedX_ = pendingX_;
        plottedY_ = pendingY_;
        hasPlotted_ = true;
        pendingX_ = x;
        pendingY_ = y;
    }

    // The pixels of the digital line from the pending pixel to (x, y), each a neighbour of the last.
    void Bridge(int x, int y) {
        const int x0 = pendingX_;
        const int y0 = pendingY_;
        const int dx = std::abs(x - x0);
        const int dy = -std::abs(y - y0);
        const int stepX = x0 < x ? 1 : -1;
        const int stepY = y0 < y ? 1 : -1;
        int error = dx + dy;
        int cx = x0;
        int cy = y0;
        while (cx != x || cy != y) {
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                cx += stepX;
            }
            if (twice <= dx) {
                error += dx;
                cy += stepY;
            }
            AddNeighbour(cx, cy);
        }
    }

    uint8_t colour_;
    bool hasPending_ = false;
    bool hasPlotted_ = false;
    int pendingX_ = 0, pendingY_ = 0;
    int plottedX_ = 0, plottedY_ = 0;
};

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

struct ArcPoint {
    int x, y;
};

// The nearest whole offset from the centre, a tie going towards the centre (with room for the
// sine's rounding error: cos 60 degrees is not quite one half). The screens' outlines rely on it
// where an arc ends half a pixel from the arc it meets.
int NearestTowardsCentre(double offset) {
    const double magnitude = std::floor(std::fabs(offset) + 0.5 - 1e-9);
    return static_cast<int>(offset < 0 ? -magnitude : magnitude);
}

ArcPoint PointAt(int cx, int cy, double xr, double yr, double degrees) {
    const double t = degrees * kRadiansPerDegree;
    return {cx + NearestTowardsCentre(xr * std::cos(t)), cy - NearestTowardsCentre(yr * std::sin(t))};
}

void ThinArc(int cx, int cy, int start, int sweep, int xr, int yr, uint8_t colour) {
    // Steps short enough that neither coordinate moves a whole pixel between samples.
    const double sweepRadians = sweep * kRadiansPerDegree;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweepRadians * std::max(xr, yr) / 0.75)));
    const double step = sweepRadians / steps;
    // The angle advances by rotation, which is exact enough over any arc and needs no sin/cos per step.
    const double stepCos = std::cos(step);
    const double stepSin = std::sin(step);
    double c = std::cos(start * kRadiansPerDegree);
    double s = std::sin(start * kRadiansPerDegree);
    PixelChain chain(colour);
    for (int i = 0; i < steps; ++i) {
        chain.Add(cx + NearestTowardsCentre(xr * c), cy - NearestTowardsCentre(yr * s));
        const double nc = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nc;
    }
    const ArcPoint end = PointAt(cx, cy, xr, yr, start + sweep);
    chain.Add(end.x, end.y);
    chain.Finish();
}

void ThickArc(int cx, int cy, int start, int sweep, int xr, int yr, uint8_t colour) {
    ArcPoint from = PointAt(cx, cy, xr, yr, start);
    if (sweep == 0) StyledLine(from.x, from.y, from.x, from.y, colour, 0xFFFF, true);
    for (int degree = 1; degree <= sweep; ++degree) {
        const ArcPoint to = PointAt(cx, cy, xr, yr, start + degree);
        StyledLine(from.x, from.y, to.x, to.y, colour, 0xFFFF, true);
        from = to;
    }
}

}  // namespace
}  // namespace graphics::detail

using graphics::detail::canvas;

void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    graphics::detail::RequireOpen();
    graphics::detail::StyledLine(x1, y1, x2, y2, canvas.state.color, graphics::detail::CurrentLineMask(),
                                 canvas.state.thickness == 3);
    platform::GraphicsChanged();
}

void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    graphics::detail::RequireOpen();
    const uint8_t colour = canvas.state.color;
    const uint16_t mask = graphics::detail::CurrentLineMask();
    const bool thick = canvas.state.thickness == 3;
    graphics::detail::StyledLine(x1, y1, x2, y1, colour, mask, thick);
    graphics::detail::StyledLine(x2, y1, x2, y2, colour, mask, thick);
    graphics::detail::StyledLine(x2, y2, x1, y2, colour, mask, thick);
    graphics::detail::StyledLine(x1, y2, x1, y1, colour, mask, thick);
    platform::GraphicsChanged();
}

void Ellipse(int16_t x, int16_t y, uint16_t startAngle, uint16_t endAngle, uint16_t xRadius,
             uint16_t yRadius) {
    graphics::detail::RequireOpen();
    // Angles count modulo 360; an end below the start means the arc runs on through 0 degrees.
    const int start = startAngle % 360;
    int sweep = static_cast<int>(endAngle) - static_cast<int>(startAngle);
    if (sweep < 0) sweep = (sweep % 360 + 360) % 360;
    sweep = std::min(sweep, 360);
    // Arcs are always solid: only the thickness of the line style applies.
    if (canvas.state.thickness == 3) {
        graphics::detail::ThickArc(x, y, start, sweep, xRadius, yRadius, canvas.state.color);
    } else {
        // Every point of the arc lies within its radii of the centre.
        graphics::detail::Touched(x - xRadius, y - yRadius, x + xRadius, y + yRadius);
        graphics::detail::ThinArc(x, y, start, sweep, xRadius, yRadius, canvas.state.color);
    }
    platform::GraphicsChanged();
}

void Circle(int16_t x, int16_t y, uint16_t radius) {
    Ellipse(x, y, 0, 360, radius, radius);
}
