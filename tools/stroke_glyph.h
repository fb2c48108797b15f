// Glyph geometry for the stroked-font generator: integer points in font units, x from the left
// edge of the advance, y up from the baseline.
#pragma once

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fontgen {

struct Pt {
    int x, y;
};
using Stroke = std::vector<Pt>;  // a pen move to the first point, then lines through the rest

struct Glyph {
    std::vector<Stroke> strokes;
    int advance = 0;
};

// Parses "x,y x,y; x,y x,y ...": the points of a stroke are separated by blanks, strokes by ';'.
// A stroke of one point is a dot.
inline Glyph ParseStrokes(std::string_view path, int advance) {
    Glyph g;
    g.advance = advance;
    Stroke current;
    std::size_t i = 0;
    auto number = [&]() {
        std::size_t start = i;
        if (i < path.size() && path[i] == '-') ++i;
        while (i < path.size() && path[i] >= '0' && path[i] <= '9') ++i;
        if (start == i) std::abort();  // a typo in a design table
        return std::atoi(std::string(path.substr(start, i - start)).c_str());
    };
    while (i < path.size()) {
        char c = path[i];
        if (c == ' ') {
            ++i;
        } else if (c == ';') {
            if (!current.empty()) g.strokes.push_back(current);
            current.clear();
            ++i;
        } else {
            int x = number();
            if (i >= path.size() || path[i] != ',') std::abort();
            ++i;
            int y = number();
            current.push_back({x, y});
        }
    }
    if (!current.empty()) g.strokes.push_back(current);
    return g;
}

// One hand-drawn glyph: a character (as Unicode), its advance and its strokes.
struct Design {
    char32_t ch;
    int advance;
    std::string_view path;
};

// The Small font's own shapes (T 7, D -2, capitals 6 high) on its integer grid.
std::span<const Design> SmallFontDesign();

}  // namespace fontgen
