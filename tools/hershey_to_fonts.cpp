// Builds the program's four stroked fonts and writes them as C++ tables, so no font file is read
// at run time:
//   hershey_to_fonts HERSHEY_DIR OUTPUT.cpp
// Triplex, Sans Serif and Gothic take their letters from the public-domain Hershey sets
// (Roman triplex, Roman simplex, Gothic English; Greek and maths signs from the Hershey Greek and
// maths sets). Their advances are the Hershey widths trimmed per font to the widths the screens
// are laid out for, with the advances of space, 0, A, M, a, i and m set exactly. Small is drawn
// on its own grid (small_font_design.cpp). Everything else code page 437 holds (accented letters,
// box drawing, blocks, shades, signs) is composed here from the letters and from our own strokes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/stroke_font.h"
#include "platform/cp437.h"
#include "tools/stroke_glyph.h"

namespace fontgen {
namespace {

[[noreturn]] void Fail(const std::string& why) {
    std::cerr << "hershey_to_fonts: " << why << "\n";
    std::exit(1);
}

int Round(double v) {
    return v < 0 ? -static_cast<int>(std::floor(-v + 0.5)) : static_cast<int>(std::floor(v + 0.5));
}

uint8_t CodeOf(char32_t c) {
    std::optional<uint8_t> code = platform::UnicodeToCp437(c);
    if (!code) Fail("no code page 437 code for U+" + std::to_string(static_cast<uint32_t>(c)));
    return *code;
}

// ---------------------------------------------------------------------------------------------
// Geometry

struct Box {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool empty = true;
    int CentreX() const { return (minX + maxX + 1) / 2; }
};

Box Bounds(const Glyph& g) {
    Box b;
    for (const Stroke& s : g.strokes)
        for (Pt p : s) {
            if (b.empty) {
                b = {p.x, p.x, p.y, p.y, false};
            } else {
                b.minX = std::min(b.minX, p.x);
                b.maxX = std::max(b.maxX, p.x);
                b.minY = std::min(b.minY, p.y);
                b.maxY = std::max(b.maxY, p.y);
            }
        }
    return b;
}

Glyph Mapped(Glyph g, const std::function<Pt(Pt)>& f) {
    for (Stroke& s : g.strokes)
        for (Pt& p : s) p = f(p);
    return g;
}

Glyph Moved(Glyph g, int dx, int dy) {
    return Mapped(std::move(g), [=](Pt p) { return Pt{p.x + dx, p.y + dy}; });
}

// Scaled about `origin`, every point rounded back onto the grid.
Glyph Scaled(Glyph g, double sx, double sy, Pt origin = {0, 0}) {
    return Mapped(std::move(g), [=](Pt p) {
        return Pt{origin.x + Round((p.x - origin.x) * sx), origin.y + Round((p.y - origin.y) * sy)};
    });
}

void Append(Glyph& to, const Glyph& from) {
    to.strokes.insert(to.strokes.end(), from.strokes.begin(), from.strokes.end());
}

// The strokes again, `copies - 1` more times, each one unit further right: a heavier pen.
Glyph Thickened(const Glyph& g, int copies) {
    Glyph out = g;
    for (int i = 1; i < copies; ++i) Append(out, Moved(g, i, 0));
    return out;
}

Glyph Path(std::string_view path, int advance = 0) {
    return ParseStrokes(path, advance);
}

// Points around an ellipse arc, counter-clockwise from `from` to `to` degrees.
Stroke Arc(double cx, double cy, double rx, double ry, double from = 0, double to = 360, int steps = 24) {
    Stroke s;
    for (int i = 0; i <= steps; ++i) {
        double a = (from + (to - from) * i / steps) * 3.14159265358979 / 180.0;
        Pt p{Round(cx + rx * std::cos(a)), Round(cy + ry * std::sin(a))};
        if (s.empty() || s.back().x != p.x || s.back().y != p.y) s.push_back(p);
    }
    return s;
}

// Horizontal strokes, one per unit row, over every row where `span` gives a range.
Glyph FilledRows(int y0, int y1, const std::function<std::vector<std::pair<int, int>>(int)>& span) {
    Glyph g;
    for (int y = y0; y <= y1; ++y)
        for (auto [a, b] : span(y)) g.strokes.push_back({{a, y}, {b, y}});
    return g;
}

Glyph FilledRect(int x0, int y0, int x1, int y1) {
    return FilledRows(y0, y1, [=](int) { return std::vector<std::pair<int, int>>{{x0, x1}}; });
}

Glyph FilledDisc(double cx, double cy, double r) {
    Glyph g;
    for (double k = r; k > 0.4; k -= 1.0) g.strokes.push_back(Arc(cx, cy, k, k, 0, 360, 16));
    g.strokes.push_back({{Round(cx), Round(cy)}});
    return g;
}

// A triangle filled with strokes parallel to one side: `apex` and the side a-b.
Glyph FilledTriangle(Pt apex, Pt a, Pt b) {
    Glyph g;
    int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (int i = 0; i <= steps; ++i) {
        Pt p{a.x + Round((b.x - a.x) * static_cast<double>(i) / steps),
             a.y + Round((b.y - a.y) * static_cast<double>(i) / steps)};
        g.strokes.push_back({apex, p});
    }
    g.strokes.push_back({a, b, apex, a});
    return g;
}

// The ink again, centred in a new advance.
Glyph Recentred(Glyph g, int advance) {
    Box b = Bounds(g);
    if (!b.empty) g = Moved(std::move(g), Round((advance - (b.minX + b.maxX)) / 2.0), 0);
    g.advance = advance;
    return g;
}

// Ink wider than `limit` is narrowed about its centre to that width (the trimmed advances of
// some signs are narrower than their Hershey ink), then centred in the advance.
Glyph Narrowed(Glyph g, int limit) {
    Box b = Bounds(g);
    if (b.empty || b.maxX - b.minX <= limit) return g;
    double k = static_cast<double>(limit) / (b.maxX - b.minX);
    int advance = g.advance;
    g = Mapped(std::move(g), [&](Pt p) { return Pt{Round((p.x - b.minX) * k), p.y}; });
    return Recentred(std::move(g), advance);
}

// Scaled uniformly so that the ink spans y0 to y1, then centred in `advance`.
Glyph FittedInto(Glyph g, int y0, int y1, int advance) {
    Box b = Bounds(g);
    double k = static_cast<double>(y1 - y0) / std::max(1, b.maxY - b.minY);
    g = Mapped(std::move(g), [&](Pt p) {
        return Pt{Round((p.x - b.minX) * k), y0 + Round((p.y - b.minY) * k)};
    });
    return Recentred(std::move(g), advance);
}

// Glyphs that reach above T or below D are pressed into the font's height, not clipped.
Glyph Squeezed(Glyph g, int top, int descender) {
    Box b = Bounds(g);
    if (b.empty || (b.maxY <= top && b.minY >= descender)) return g;
    int lo = std::max(b.minY, descender), hi = std::min(b.maxY, top);
    double k = static_cast<double>(hi - lo) / (b.maxY - b.minY);
    return Mapped(std::move(g), [&](Pt p) { return Pt{p.x, lo + Round((p.y - b.minY) * k)}; });
}

// ---------------------------------------------------------------------------------------------
// Hershey sets

// A .jhf line: glyph number (5 columns), vertex count (3), then letter pairs: the left and right
// edge, then the vertices, each letter 'R' plus the coordinate; " R" lifts the pen. Hershey y
// runs downwards with the baseline at 9, so y up from the baseline is 9 - y.
using HersheySet = std::array<Glyph, 96>;  // ASCII 32 to 127

HersheySet ReadHershey(const std::string& dir, const std::string& name) {
    std::string path = dir + "/" + name;
    std::ifstream in(path);
    if (!in) Fail("cannot open " + path);
    HersheySet set;
    std::string line;
    std::size_t index = 0;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \r") == std::string::npos) continue;
        if (index >= set.size()) Fail(path + " has more than 96 glyphs");
        if (line.size() < 10) Fail(path + ": short line");
        int count = std::atoi(line.substr(5, 3).c_str());
        std::string data = line.substr(8);
        while (!data.empty() && data.back() == '\r') data.pop_back();
        if (static_cast<int>(data.size()) < 2 * count) Fail(path + ": glyph data shorter than its count");
        int left = data[0] - 'R', right = data[1] - 'R';
        Glyph g;
        g.advance = right - left;
        Stroke s;
        for (int i = 1; i < count; ++i) {
            char a = data[2 * i], b = data[2 * i + 1];
            if (a == ' ' && b == 'R') {
                if (!s.empty()) g.strokes.push_back(s);
                s.clear();
            } else {
                s.push_back({a - 'R' - left, 9 - (b - 'R')});
            }
        }
        if (!s.empty()) g.strokes.push_back(s);
        set[index++] = g;
    }
    if (index != set.size()) Fail(path + " has fewer than 96 glyphs");
    return set;
}

const Glyph& Of(const HersheySet& set, char c) {
    return set[static_cast<unsigned char>(c) - 32];
}

// ---------------------------------------------------------------------------------------------
// A font under construction

struct Font {
    std::string name;
    int top = 0, descender = 0, firstCode = 32;
    std::array<std::optional<Glyph>, 256> glyphs;

    bool Has(uint8_t code) const { return glyphs[code].has_value(); }
    const Glyph& At(uint8_t code) const {
        if (!glyphs[code]) Fail(name + ": glyph " + std::to_string(code) + " needed before it exists");
        return *glyphs[code];
    }
    const Glyph& operator[](char32_t c) const { return At(CodeOf(c)); }
    void Set(char32_t c, Glyph g) {
        uint8_t code = CodeOf(c);
        if (!glyphs[code]) glyphs[code] = std::move(g);  // the first definition wins
    }
};

// How a font places accents: heights in font units and its own pen.
struct AccentStyle {
    int xHeight;     // lowercase letters without ascenders reach this high
    int capHeight;   // capitals
    int capBody;     // a capital under an accent is pressed to this height to keep T
    int lowerBase;   // bottom of an accent over a lowercase letter
    int capBase;     // bottom of an accent over a pressed capital
    int dotSpacing;  // dieresis dots this far either side of the centre
    int weight;      // copies of each accent stroke, one unit apart
    Glyph dot;       // the dot of the font's i, its centre at (0, 0) and its bottom at 0
    std::string_view acute, grave, circumflex, ring, tilde, cedilla;  // about (0, 0)
};

enum class Accent { Acute, Grave, Circumflex, Dieresis, Ring, Tilde, Cedilla };

// The font's i without its dot, for ï î ì í.
Glyph Dotless(const Glyph& i, int xHeight) {
    Glyph g = i;
    std::erase_if(g.strokes, [&](const Stroke& s) {
        return std::all_of(s.begin(), s.end(), [&](Pt p) { return p.y > xHeight + 1; });
    });
    return g;
}

Glyph DotOf(const Glyph& i, int xHeight) {
    Glyph dot = i;
    std::erase_if(dot.strokes, [&](const Stroke& s) {
        return std::any_of(s.begin(), s.end(), [&](Pt p) { return p.y <= xHeight + 1; });
    });
    Box b = Bounds(dot);
    if (b.empty) Fail("the i has no dot");
    return Moved(dot, -b.CentreX(), -b.minY);
}

Glyph Accented(const Glyph& base, Accent accent, bool capital, const AccentStyle& s) {
    Glyph g = base;
    int cx = Bounds(base).CentreX();
    if (accent == Accent::Cedilla) {
        Append(g, Moved(Thickened(Path(s.cedilla), s.weight), cx, 0));
        return g;
    }
    int baseY = s.lowerBase;
    if (capital && accent == Accent::Dieresis) {
        // A capital umlaut keeps its capital's full height, or Ö and Ü read as ö and ü beside
        // the other capitals: the dots go above it, as far up as they sit over a pressed one.
        baseY = Bounds(base).maxY + (s.capBase - s.capBody);
    } else if (capital) {
        double k = static_cast<double>(s.capBody) / s.capHeight;
        g = Mapped(g, [k](Pt p) { return Pt{p.x, p.y > 0 ? Round(p.y * k) : p.y}; });
        baseY = s.capBase;
    }
    Glyph mark;
    switch (accent) {
        case Accent::Acute:
            mark = Thickened(Path(s.acute), s.weight);
            break;
        case Accent::Grave:
            mark = Thickened(Path(s.grave), s.weight);
            break;
        case Accent::Circumflex:
            mark = Thickened(Path(s.circumflex), s.weight);
            break;
        case Accent::Ring:
            mark = Path(s.ring);
            break;
        case Accent::Tilde:
            mark = Thickened(Path(s.tilde), s.weight);
            break;
        case Accent::Dieresis:
            mark = Moved(s.dot, -s.dotSpacing, 0);
            Append(mark, Moved(s.dot, s.dotSpacing, 0));
            break;
        case Accent::Cedilla:
            break;
    }
    // Thickened marks grow to the right; keep them centred.
    int shift = accent == Accent::Dieresis || accent == Accent::Ring ? 0 : (s.weight - 1) / 2;
    Append(g, Moved(mark, cx - shift, baseY));
    return g;
}

struct Composite {
    char32_t ch;
    char base;
    Accent accent;
};

constexpr Composite kComposites[] = {
    {U'Ç', 'C', Accent::Cedilla},    {U'ü', 'u', Accent::Dieresis}, {U'é', 'e', Accent::Acute},
    {U'â', 'a', Accent::Circumflex}, {U'ä', 'a', Accent::Dieresis}, {U'à', 'a', Accent::Grave},
    {U'å', 'a', Accent::Ring},       {U'ç', 'c', Accent::Cedilla},  {U'ê', 'e', Accent::Circumflex},
    {U'ë', 'e', Accent::Dieresis},   {U'è', 'e', Accent::Grave},    {U'ï', 'i', Accent::Dieresis},
    {U'î', 'i', Accent::Circumflex}, {U'ì', 'i', Accent::Grave},    {U'Ä', 'A', Accent::Dieresis},
    {U'Å', 'A', Accent::Ring},       {U'É', 'E', Accent::Acute},    {U'ô', 'o', Accent::Circumflex},
    {U'ö', 'o', Accent::Dieresis},   {U'ò', 'o', Accent::Grave},    {U'û', 'u', Accent::Circumflex},
    {U'ù', 'u', Accent::Grave},      {U'ÿ', 'y', Accent::Dieresis}, {U'Ö', 'O', Accent::Dieresis},
    {U'Ü', 'U', Accent::Dieresis},   {U'á', 'a', Accent::Acute},    {U'í', 'i', Accent::Acute},
    {U'ó', 'o', Accent::Acute},      {U'ú', 'u', Accent::Acute},    {U'ñ', 'n', Accent::Tilde},
    {U'Ñ', 'N', Accent::Tilde},
};

void AddAccentedLetters(Font& f, const AccentStyle& s) {
    for (const Composite& c : kComposites) {
        Glyph base = f[static_cast<char32_t>(c.base)];
        if (c.base == 'i') base = Dotless(base, s.xHeight);
        bool capital = c.base >= 'A' && c.base <= 'Z' && c.accent != Accent::Cedilla;
        f.Set(c.ch, Accented(base, c.accent, capital, s));
    }
}

// Box drawing: each character is up to four arms from the cell centre, single or double.
struct BoxChar {
    char32_t ch;
    int up, down, left, right;  // 0 none, 1 single, 2 double
};

constexpr BoxChar kBoxChars[] = {
    {U'│', 1, 1, 0, 0}, {U'┤', 1, 1, 1, 0}, {U'╡', 1, 1, 2, 0}, {U'╢', 2, 2, 1, 0}, {U'╖', 0, 2, 1, 0},
    {U'╕', 0, 1, 2, 0}, {U'╣', 2, 2, 2, 0}, {U'║', 2, 2, 0, 0}, {U'╗', 0, 2, 2, 0}, {U'╝', 2, 0, 2, 0},
    {U'╜', 2, 0, 1, 0}, {U'╛', 1, 0, 2, 0}, {U'┐', 0, 1, 1, 0}, {U'└', 1, 0, 0, 1}, {U'┴', 1, 0, 1, 1},
    {U'┬', 0, 1, 1, 1}, {U'├', 1, 1, 0, 1}, {U'─', 0, 0, 1, 1}, {U'┼', 1, 1, 1, 1}, {U'╞', 1, 1, 0, 2},
    {U'╟', 2, 2, 0, 1}, {U'╚', 2, 0, 0, 2}, {U'╔', 0, 2, 0, 2}, {U'╩', 2, 0, 2, 2}, {U'╦', 0, 2, 2, 2},
    {U'╠', 2, 2, 0, 2}, {U'═', 0, 0, 2, 2}, {U'╬', 2, 2, 2, 2}, {U'╧', 1, 0, 2, 2}, {U'╨', 2, 0, 1, 1},
    {U'╤', 0, 1, 2, 2}, {U'╥', 0, 2, 1, 1}, {U'╙', 2, 0, 0, 1}, {U'╘', 1, 0, 0, 2}, {U'╒', 0, 1, 0, 2},
    {U'╓', 0, 2, 0, 1}, {U'╫', 2, 2, 1, 1}, {U'╪', 1, 1, 2, 2}, {U'┘', 1, 0, 1, 0}, {U'┌', 0, 1, 0, 1},
};

struct Cell {
    int width, midX, midY, gap, top, descender;
};

Glyph BoxGlyph(const BoxChar& c, const Cell& cell) {
    // Arms in the order up, down, left, right: direction along the arm, and the arms on the
    // plus and minus side across it.
    const int arms[4] = {c.up, c.down, c.left, c.right};
    struct Dir {
        int ax, ay, plus, minus, opposite;
    };
    const Dir dirs[4] = {{0, 1, 3, 2, 1}, {0, -1, 3, 2, 0}, {-1, 0, 0, 1, 3}, {1, 0, 0, 1, 2}};
    Glyph g;
    g.advance = cell.width;
    for (int a = 0; a < 4; ++a) {
        int type = arms[a];
        if (type == 0) continue;
        const Dir& d = dirs[a];
        int px = d.ay != 0 ? 1 : 0, py = d.ax != 0 ? 1 : 0;  // the plus side across the arm
        std::vector<int> offsets = type == 1 ? std::vector<int>{0} : std::vector<int>{cell.gap, -cell.gap};
        for (int o : offsets) {
            int start;  // distance from the centre along the arm where this rail begins
            if (type == 1) {
                bool crossDouble = arms[d.plus] == 2 || arms[d.minus] == 2;
                start = arms[d.opposite] != 0 ? 0 : (crossDouble ? cell.gap : 0);
            } else {
                int side = o > 0 ? arms[d.plus] : arms[d.minus];
                int other = o > 0 ? arms[d.minus] : arms[d.plus];
                start = side != 0 ? (side == 2 ? cell.gap : 0) : -(other == 2 ? cell.gap : 0);
            }
            Pt from{cell.midX + d.ax * start + px * o, cell.midY + d.ay * start + py * o};
            Pt to = from;
            if (d.ax > 0) to.x = cell.width;
            if (d.ax < 0) to.x = 0;
            if (d.ay > 0) to.y = cell.top;
            if (d.ay < 0) to.y = cell.descender;
            g.strokes.push_back({from, to});
        }
    }
    return g;
}

// Diagonal hatching over the cell: lines x - y = k (and x + y = k) for k a multiple of `step`.
Glyph Hatched(const Cell& cell, int step, bool both) {
    Glyph g;
    g.advance = cell.width;
    auto clip = [&](int dir) {  // dir +1: x - y = k, -1: x + y = k
        for (int k = -200; k <= 200; ++k) {
            if (((k % step) + step) % step != 0) continue;
            std::vector<Pt> hits;
            for (int x = 0; x <= cell.width; ++x) {
                int y = dir > 0 ? x - k : k - x;
                if (y >= cell.descender && y <= cell.top) hits.push_back({x, y});
            }
            if (!hits.empty()) g.strokes.push_back({hits.front(), hits.back()});
        }
    };
    clip(1);
    if (both) clip(-1);
    return g;
}

void AddBlockCharacters(Font& f, const Cell& cell, std::array<int, 3> shadeSteps) {
    for (const BoxChar& c : kBoxChars) f.Set(c.ch, BoxGlyph(c, cell));
    auto block = [&](char32_t ch, int x0, int y0, int x1, int y1) {
        Glyph g = FilledRect(x0, y0, x1, y1);
        g.advance = cell.width;
        f.Set(ch, g);
    };
    block(U'█', 0, cell.descender, cell.width, cell.top);
    block(U'▄', 0, cell.descender, cell.width, cell.midY);
    block(U'▀', 0, cell.midY + 1, cell.width, cell.top);
    block(U'▌', 0, cell.descender, cell.midX, cell.top);
    block(U'▐', cell.midX, cell.descender, cell.width, cell.top);
    int q = std::max(1, cell.width / 4);
    block(U'■', cell.midX - q, cell.midY - q, cell.midX + q, cell.midY + q);
    f.Set(U'░', Hatched(cell, shadeSteps[0], false));
    f.Set(U'▒', Hatched(cell, shadeSteps[1], true));
    f.Set(U'▓', Hatched(cell, shadeSteps[2], true));
}

// Signs made from the font's own letters: rotated, doubled, lifted or made small.
void AddDerivedSigns(Font& f, int xHeight, bool small) {
    auto rotated = [&](char32_t ch) {  // half a turn about the middle of the x-height
        Glyph g = f[ch];
        Box b = Bounds(g);
        return Mapped(g, [&](Pt p) { return Pt{b.minX + b.maxX - p.x, xHeight - p.y}; });
    };
    f.Set(U'¡', rotated(U'!'));
    f.Set(U'¿', rotated(U'?'));
    Glyph cent = f[U'c'];
    Box cb = Bounds(cent);
    Append(cent, Path(std::to_string(cb.CentreX()) + "," + std::to_string(cb.minY - (small ? 1 : 3)) + " " +
                      std::to_string(cb.CentreX()) + "," + std::to_string(cb.maxY + (small ? 1 : 3))));
    f.Set(U'¢', cent);
    Glyph yen = f[U'Y'];
    Box yb = Bounds(yen);
    int bar1 = small ? 2 : 7, bar2 = small ? 1 : 4;
    for (int y : {bar1, bar2})
        yen.strokes.push_back({{yb.minX + (small ? 0 : 3), y}, {yb.maxX - (small ? 0 : 3), y}});
    f.Set(U'¥', yen);
    if (small) return;

    auto lifted = [&](char32_t ch, double k, int bottom) {
        Glyph g = Scaled(f[ch], k, k);
        Box b = Bounds(g);
        return Moved(g, 0, bottom - b.minY);
    };
    // ª º: small letters over a rule.
    for (auto [ch, letter] : {std::pair{U'ª', U'a'}, std::pair{U'º', U'o'}}) {
        Glyph g = lifted(letter, 0.6, 12);
        Box b = Bounds(g);
        g.strokes.push_back({{b.minX, 9}, {b.maxX, 9}});
        f.Set(ch, Recentred(g, Round(f[letter].advance * 0.7)));
    }
    // ½ ¼: a small 1 over a slash, then the small 2 or 4.
    for (auto [ch, digit] : {std::pair{U'½', U'2'}, std::pair{U'¼', U'4'}}) {
        Glyph g = lifted(U'1', 0.5, 11);
        Box one = Bounds(g);
        Glyph lower = lifted(digit, 0.5, 0);
        Box low = Bounds(lower);
        int right = one.maxX + 4;
        Append(g, Moved(lower, right - low.minX, 0));
        g.strokes.push_back({{one.minX, 0}, {right + low.maxX - low.minX, 21}});
        f.Set(ch, Recentred(g, f[U'0'].advance + 4));
    }
    // « »: two small angles.
    for (auto [ch, angle] : {std::pair{U'«', U'<'}, std::pair{U'»', U'>'}}) {
        Glyph one = lifted(angle, 0.5, 3);
        Box b = Bounds(one);
        Glyph g = one;
        Append(g, Moved(one, (b.maxX - b.minX) / 2 + 3, 0));
        f.Set(ch, Recentred(g, f[U'0'].advance - 2));
    }
    // ⁿ ²: raised small letters.
    f.Set(U'ⁿ', Recentred(lifted(U'n', 0.55, 13), Round(f[U'n'].advance * 0.6)));
    f.Set(U'²', Recentred(lifted(U'2', 0.55, 11), Round(f[U'2'].advance * 0.6)));
    // · ∙: the font's full stop raised to the middle of the x-height, and a smaller dot.
    {
        Glyph dot = f[U'.'];
        Box b = Bounds(dot);
        f.Set(U'∙', Moved(dot, 0, xHeight / 2 - (b.maxY + b.minY) / 2));
        int cx = b.CentreX(), cy = xHeight / 2;
        Glyph small_dot =
            Path(std::to_string(cx) + "," + std::to_string(cy) + " " + std::to_string(cx + 1) + "," +
                 std::to_string(cy) + "; " + std::to_string(cx) + "," + std::to_string(cy + 1) + " " +
                 std::to_string(cx + 1) + "," + std::to_string(cy + 1));
        small_dot.advance = dot.advance;
        f.Set(U'·', small_dot);
    }
    // æ Æ: the two letters joined with an overlap.
    for (auto [ch, a, e, overlap] : {std::tuple{U'æ', U'a', U'e', 4}, std::tuple{U'Æ', U'A', U'E', 3}}) {
        Glyph left = f[a], right = f[e];
        int shift = Bounds(left).maxX - Bounds(right).minX - overlap;
        Glyph g = left;
        Append(g, Moved(right, shift, 0));
        g.advance = shift + right.advance;
        f.Set(ch, g);
    }
    // ₧: P followed by a small t.
    {
        Glyph g = f[U'P'];
        Glyph t = lifted(U't', 0.7, 0);
        int shift = Bounds(g).maxX - Bounds(t).minX + 1;
        Append(g, Moved(t, shift, 0));
        g.advance = shift + Bounds(t).maxX + 3;
        f.Set(U'₧', g);
    }
}

// ---------------------------------------------------------------------------------------------
// The Hershey-derived fonts

struct Trims {
    double capitals, lowercase, digits, others;
};

struct HersheyPlan {
    std::string name;
    int top, descender, firstCode;
    std::string letters, greek, maths;  // .jhf set names
    Trims trims;
    std::vector<std::pair<char, int>> advances;  // set exactly, after the trims
    // Further advances set after trimming so that the mean advance of codes 32-126 rounds to the
    // font's figure; the glyph is only re-centred, its shape stays.
    std::vector<std::pair<char, int>> balance;
    int meanAdvanceTenths;  // the font's mean advance of codes 32-126, in tenths
    int weight;             // pen copies for our own strokes
    int capBody, capBase;
    std::string_view sharpS;  // ß, our own strokes (none: the blackletter long s and z)
    int sharpSAdvance;
    std::string_view caret;  // our own ^ where the Hershey set has an arrow there
};

constexpr std::pair<char32_t, char> kGreekLetters[] = {
    {U'α', 'a'}, {U'Γ', 'C'}, {U'π', 'p'}, {U'Σ', 'R'}, {U'σ', 'r'}, {U'µ', 'l'}, {U'τ', 's'},
    {U'Φ', 'U'}, {U'Θ', 'H'}, {U'Ω', 'X'}, {U'δ', 'd'}, {U'φ', 'u'}, {U'ε', 'e'},
};
constexpr std::pair<char32_t, char> kMathSigns[] = {
    {U'∞', '_'}, {U'∩', 'g'}, {U'≡', '@'}, {U'±', '!'}, {U'≥', '\''},
    {U'≤', '&'}, {U'÷', 'x'}, {U'°', '`'}, {U'√', 'b'},
};

double TrimFor(const Trims& t, char c) {
    if (c >= 'A' && c <= 'Z') return t.capitals;
    if (c >= 'a' && c <= 'z') return t.lowercase;
    if (c >= '0' && c <= '9') return t.digits;
    return t.others;
}

// A Hershey glyph with its advance trimmed and its ink centred in the new advance.
Glyph Trimmed(const Glyph& g, double trim, int top, int descender) {
    Glyph out = Squeezed(g, top, descender);
    int advance = Round(g.advance * trim);
    out = Moved(out, Round((advance - g.advance) / 2.0), 0);
    out.advance = advance;
    return out;
}

void AddSansSymbols(Font& f, const std::string& dir);

Font BuildHersheyFont(const HersheyPlan& plan, const std::string& dir) {
    Font f;
    f.name = plan.name;
    f.top = plan.top;
    f.descender = plan.descender;
    f.firstCode = plan.firstCode;
    HersheySet letters = ReadHershey(dir, plan.letters);
    HersheySet greek = ReadHershey(dir, plan.greek);
    HersheySet maths = ReadHershey(dir, plan.maths);

    // The Roman triplex J comes with no width: give it its ink and the bearings of I.
    Glyph& j = letters['J' - 32];
    if (j.advance <= 0) j.advance = Bounds(j).maxX + Bounds(letters['I' - 32]).minX;

    std::map<char, int> exact(plan.advances.begin(), plan.advances.end());
    std::map<char, int> balance(plan.balance.begin(), plan.balance.end());
    for (auto [c, advance] : plan.balance)
        if (exact.count(c) != 0) Fail(plan.name + ": balance sets a fixed advance");
    for (int code = 32; code < 127; ++code) {
        char c = static_cast<char>(code);
        const Glyph& source = letters[code - 32];
        Glyph g = Trimmed(source, TrimFor(plan.trims, c), plan.top, plan.descender);
        if (auto it = exact.find(c); it != exact.end()) g = Recentred(g, it->second);
        if (c == '^' && !plan.caret.empty()) g = Recentred(Path(plan.caret), g.advance);
        // Letters may touch their neighbours as the Hershey ones do; signs keep a gap.
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        g = Narrowed(g, letter ? g.advance : g.advance - 4);
        // A balanced advance only moves the edges: the shape stays as trimmed.
        if (auto it = balance.find(c); it != balance.end()) g = Recentred(g, it->second);
        f.glyphs[code] = g;
    }

    const int xHeight = 14, capHeight = 21;
    AccentStyle style{xHeight,
                      capHeight,
                      plan.capBody,
                      xHeight + 4,
                      plan.capBase,
                      4,
                      plan.weight,
                      DotOf(f[U'i'], xHeight),
                      "-2,0 2,4",
                      "-2,4 2,0",
                      "-4,0 0,4 4,0",
                      "-1,0 1,0 2,1 2,3 1,4 -1,4 -2,3 -2,1 -1,0",
                      "-4,1 -3,2 -2,2 2,0 3,0 4,1",
                      "1,0 0,-2 2,-3 2,-5 0,-6 -2,-6"};
    AddAccentedLetters(f, style);

    if (!plan.sharpS.empty()) {
        f.Set(U'ß', Path(plan.sharpS, plan.sharpSAdvance));
    } else {
        // Blackletter ß is the long s with a tailed z hung from its arch: the f without its
        // cross-bar, then our own z stroke in the broad pen.
        Glyph longS = f[U'f'];
        std::erase_if(longS.strokes, [&](const Stroke& s) {
            return std::all_of(s.begin(), s.end(), [&](Pt p) { return p.y == xHeight; });
        });
        Box lb = Bounds(longS);
        Append(longS,
               Moved(Thickened(Path("11,19 15,17 11,12 15,10 16,7 15,3 13,1 10,0 8,1"), 2), lb.minX, 0));
        longS.advance = lb.minX + 19;
        f.Set(U'ß', longS);
    }
    for (auto [ch, c] : kGreekLetters) {
        const Glyph& g = Of(greek, c);
        f.Set(ch, Trimmed(g, TrimFor(plan.trims, c), plan.top, plan.descender));
    }
    for (auto [ch, c] : kMathSigns)
        f.Set(ch, Trimmed(Of(maths, c), plan.trims.others, plan.top, plan.descender));
    {
        Glyph wave = Of(maths, '\x7f');  // the maths set's tilde, twice for ≈
        Box b = Bounds(wave);
        Glyph g = Moved(wave, 0, 4 - b.minY);
        Append(g, Moved(wave, 0, 9 - b.minY));
        g.advance = wave.advance;
        f.Set(U'≈', Trimmed(g, plan.trims.others, plan.top, plan.descender));
    }

    AddDerivedSigns(f, xHeight, false);
    const int w = plan.weight;
    auto own = [&](char32_t ch, std::string_view path, int advance) {
        f.Set(ch, Thickened(Path(path, advance), w));
    };
    own(U'£', "14,18 14,20 12,21 10,21 8,20 7,18 7,3 6,1 4,0 3,1 4,2 6,2 9,1 12,0 14,0 15,1; 3,11 12,11", 18);
    own(U'ƒ', "2,-6 3,-7 5,-7 7,-5 8,-2 10,16 11,19 13,21 15,21 16,20; 5,12 13,12", 17);
    own(U'⌂', "2,0 2,9 8,15 14,9 14,0 2,0", 16);
    own(U'⌐', "3,5 3,10 17,10", 20);
    own(U'¬', "3,10 17,10 17,5", 20);
    own(U'⌠',
        "8," + std::to_string(plan.descender) + " 8," + std::to_string(plan.top - 5) + " 9," +
            std::to_string(plan.top - 2) + " 11," + std::to_string(plan.top) + " 13," +
            std::to_string(plan.top) + " 14," + std::to_string(plan.top - 1),
        16);
    own(U'⌡',
        "8," + std::to_string(plan.top) + " 8," + std::to_string(plan.descender + 5) + " 7," +
            std::to_string(plan.descender + 2) + " 5," + std::to_string(plan.descender) + " 3," +
            std::to_string(plan.descender) + " 2," + std::to_string(plan.descender + 1),
        16);

    Cell cell{16, 8, (plan.top + plan.descender) / 2, 2, plan.top, plan.descender};
    AddBlockCharacters(f, cell, {6, 6, 3});
    if (plan.firstCode < 32) AddSansSymbols(f, dir);
    return f;
}

// The symbols of codes 1 to 31 (Sans Serif only): Hershey signs where the sets have them,
// our own strokes for the rest.
void AddSansSymbols(Font& f, const std::string& dir) {
    HersheySet symbolic = ReadHershey(dir, "symbolic.jhf");
    HersheySet astrology = ReadHershey(dir, "astrology.jhf");
    HersheySet maths = ReadHershey(dir, "mathlow.jhf");
    auto set = [&](char32_t ch, Glyph g, int advance) { f.Set(ch, Recentred(std::move(g), advance)); };

    Glyph face;
    face.strokes.push_back(Arc(10, 9, 9, 9));
    face.strokes.push_back({{7, 12}, {7, 13}});
    face.strokes.push_back({{13, 12}, {13, 13}});
    face.strokes.push_back(Arc(10, 8, 5, 4, 200, 340, 8));
    set(U'☺', face, 21);
    Glyph dark;
    dark.strokes.push_back(Arc(10, 9, 9, 9));
    dark.strokes.push_back(Arc(10, 9, 8, 8));
    Append(dark, FilledDisc(7, 12.5, 1.5));
    Append(dark, FilledDisc(13, 12.5, 1.5));
    dark.strokes.push_back(Arc(10, 8, 5, 4, 200, 340, 8));
    dark.strokes.push_back(Arc(10, 8, 5, 3, 200, 340, 8));
    set(U'☻', dark, 21);
    set(U'♥', FittedInto(Of(symbolic, 'n'), 0, 16, 20), 20);
    set(U'♦', FittedInto(Of(symbolic, 'o'), 0, 16, 18), 18);
    set(U'♣', FittedInto(Of(symbolic, 'p'), 0, 16, 20), 20);
    set(U'♠', FittedInto(Of(symbolic, 'm'), 0, 16, 20), 20);
    set(U'•', FilledDisc(8, 9, 3), 16);
    auto squareWithHole = [](int cx, int cy, int half, const std::function<double(int)>& holeHalfWidth) {
        return FilledRows(cy - half, cy + half, [=](int y) {
            double h = holeHalfWidth(y - cy);
            if (h <= 0) return std::vector<std::pair<int, int>>{{cx - half, cx + half}};
            int a = cx - static_cast<int>(std::ceil(h)), b = cx + static_cast<int>(std::ceil(h));
            return std::vector<std::pair<int, int>>{{cx - half, a}, {b, cx + half}};
        });
    };
    set(U'◘', squareWithHole(8, 9, 7, [](int dy) { return std::abs(dy) < 3 ? 2.0 : 0.0; }), 16);
    Glyph ring;
    ring.strokes.push_back(Arc(8, 9, 5, 5));
    set(U'○', ring, 16);
    set(U'◙',
        squareWithHole(8, 9, 7, [](int dy) { return std::abs(dy) < 4 ? std::sqrt(16.0 - dy * dy) : 0.0; }),
        16);
    set(U'♂', FittedInto(Of(astrology, '\''), 0, 17, 20), 20);
    set(U'♀', FittedInto(Of(astrology, '%'), 0, 19, 16), 16);
    Glyph note = FilledDisc(6, 3, 2);
    note.strokes.push_back(Arc(6, 3, 3, 2));
    note.strokes.push_back({{9, 3}, {9, 19}, {13, 15}, {13, 12}});
    set(U'♪', note, 16);
    Glyph notes = FilledDisc(5, 2, 2);
    notes.strokes.push_back(Arc(5, 2, 3, 2));
    Append(notes, FilledDisc(15, 5, 2));
    notes.strokes.push_back(Arc(15, 5, 3, 2));
    notes.strokes.push_back({{8, 2}, {8, 18}, {18, 21}, {18, 5}});
    notes.strokes.push_back({{8, 17}, {18, 20}});
    set(U'♫', notes, 22);
    Glyph sun;
    sun.strokes.push_back(Arc(10, 9, 4, 4));
    for (int k = 0; k < 8; ++k) {
        double a = k * 3.14159265358979 / 4;
        sun.strokes.push_back({{Round(10 + 6 * std::cos(a)), Round(9 + 6 * std::sin(a))},
                               {Round(10 + 9 * std::cos(a)), Round(9 + 9 * std::sin(a))}});
    }
    set(U'☼', sun, 21);
    set(U'►', FilledTriangle({17, 9}, {3, 2}, {3, 16}), 20);
    set(U'◄', FilledTriangle({3, 9}, {17, 2}, {17, 16}), 20);
    set(U'▲', FilledTriangle({10, 16}, {2, 2}, {18, 2}), 20);
    set(U'▼', FilledTriangle({10, 2}, {2, 16}, {18, 16}), 20);
    set(U'↕', Path("8,-3 8,21; 4,17 8,21 12,17; 4,1 8,-3 12,1"), 16);
    set(U'↨', Path("8,-3 8,21; 4,17 8,21 12,17; 4,1 8,-3 12,1; 3,-6 13,-6"), 16);
    {
        Glyph bang = f[U'!'];
        Box b = Bounds(bang);
        Glyph g = bang;
        Append(g, Moved(bang, b.maxX - b.minX + 4, 0));
        set(U'‼', g, bang.advance + b.maxX - b.minX + 4);
    }
    set(U'¶',
        Path("10,-4 10,21; 14,-4 14,21; 16,21 7,21 4,20 2,18 2,14 4,12 7,11 10,11; 9,20 5,18 5,14 9,12"), 18);
    set(U'§', FittedInto(Of(symbolic, 'i'), -3, 21, 16), 16);
    set(U'▬', FilledRect(2, 0, 14, 5), 16);
    set(U'↑', Trimmed(Of(maths, 'j'), 0.95, f.top, f.descender), 16);
    set(U'↓', Trimmed(Of(maths, 'l'), 0.95, f.top, f.descender), 16);
    set(U'→', Trimmed(Of(maths, 'i'), 0.95, f.top, f.descender), 24);
    set(U'←', Trimmed(Of(maths, 'k'), 0.95, f.top, f.descender), 24);
    set(U'∟', Path("3,12 3,3 15,3"), 18);
    set(U'↔', Path("1,9 21,9; 5,13 1,9 5,5; 17,13 21,9 17,5"), 22);
}

// ---------------------------------------------------------------------------------------------
// Small

Font BuildSmallFont() {
    Font f;
    f.name = "LITT";
    f.top = 7;
    f.descender = -2;
    f.firstCode = 32;
    for (const Design& d : SmallFontDesign()) f.Set(d.ch, Path(d.path, d.advance));
    AccentStyle style{4,
                      6,
                      4,
                      6,
                      6,
                      1,
                      1,
                      Path("0,0"),
                      "0,0 1,1",
                      "0,1 1,0",
                      "-1,0 0,1 1,0",
                      "0,-1 -1,0 0,1 1,0 0,-1",
                      "-2,0 -1,1 1,0 2,1",
                      "0,0 1,-1 0,-2"};
    AddAccentedLetters(f, style);
    AddDerivedSigns(f, 4, true);
    Cell cell{6, 3, 2, 1, 7, -2};
    AddBlockCharacters(f, cell, {3, 3, 2});
    return f;
}

// The screens' lines are laid out for each font's mean advance over the printable ASCII codes.
void CheckMeanAdvance(const Font& f, int tenths) {
    int sum = 0;
    for (int code = 32; code <= 126; ++code) sum += f.At(static_cast<uint8_t>(code)).advance;
    if (Round(sum * 10.0 / 95) != tenths)
        Fail(f.name + ": mean advance " + std::to_string(sum / 95.0) + " does not round to " +
             std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
}

// ---------------------------------------------------------------------------------------------
// Output

struct Tables {
    std::vector<graphics::StrokeGlyph> glyphs;
    std::vector<graphics::StrokePoint> points;
};

Tables Flatten(const Font& f) {
    Tables t;
    for (int code = f.firstCode; code <= 254; ++code) {
        if (!f.glyphs[code]) Fail(f.name + ": no glyph for code " + std::to_string(code));
        const Glyph& g = *f.glyphs[code];
        Box b = Bounds(g);
        // The dots of a capital umlaut stand over a capital of full height, a little above the
        // top line (a sixth of it at most).
        const bool capitalUmlaut = code == 0x8E || code == 0x99 || code == 0x9A;
        const int top = capitalUmlaut ? f.top + (f.top + 5) / 6 : f.top;
        if (!b.empty && (b.maxY > top || b.minY < f.descender))
            Fail(f.name + ": glyph " + std::to_string(code) + " reaches beyond the font's height");
        if (g.advance <= 0 || g.advance > 255)
            Fail(f.name + ": bad advance for code " + std::to_string(code));
        std::size_t first = t.points.size();
        for (const Stroke& s : g.strokes) {
            for (std::size_t i = 0; i < s.size(); ++i) {
                Pt p = s[i];
                if (p.x < -128 || p.x > 127)
                    Fail(f.name + ": x out of range in code " + std::to_string(code));
                t.points.push_back({static_cast<int8_t>(p.x), static_cast<int8_t>(p.y), i > 0});
            }
            if (s.size() == 1)
                t.points.push_back({static_cast<int8_t>(s[0].x), static_cast<int8_t>(s[0].y), true});
        }
        if (t.points.size() > 65535) Fail(f.name + ": too many points");
        t.glyphs.push_back({static_cast<uint16_t>(first), static_cast<uint16_t>(t.points.size() - first),
                            static_cast<uint8_t>(g.advance)});
    }
    return t;
}

void Write(std::ostream& out, const Font& f, const std::string& symbol) {
    Tables t = Flatten(f);
    graphics::StrokeFontData data{f.name,
                                  static_cast<int8_t>(f.top),
                                  static_cast<int8_t>(f.descender),
                                  static_cast<uint8_t>(f.firstCode),
                                  t.glyphs,
                                  t.points,
                                  0};
    uint32_t checksum = graphics::StrokeFontChecksum(data);
    out << "ZEB_LATER_DATA constexpr StrokeGlyph k" << symbol << "Glyphs[] = {\n";
    for (std::size_t i = 0; i < t.glyphs.size(); ++i) {
        const auto& g = t.glyphs[i];
        out << "    {" << g.firstPoint << ", " << g.pointCount << ", " << int{g.advance} << "},  // "
            << f.firstCode + static_cast<int>(i) << "\n";
    }
    out << "};\nZEB_LATER_DATA constexpr StrokePoint k" << symbol << "Points[] = {\n";
    for (std::size_t i = 0; i < t.points.size(); ++i) {
        const auto& p = t.points[i];
        out << (i % 8 == 0 ? "    " : " ") << "{" << int{p.x} << ", " << int{p.y} << ", "
            << (p.draw ? "true" : "false") << "},";
        if (i % 8 == 7 || i + 1 == t.points.size()) out << "\n";
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08Xu", checksum);
    out << "};\n}  // namespace\nconst StrokeFontData k" << symbol << "Font{\"" << f.name << "\", " << f.top
        << ", " << f.descender << ", " << f.firstCode << ", k" << symbol << "Glyphs, k" << symbol
        << "Points, " << hex << "};\nnamespace {\n\n";
}

// Advances and shapes of the three Hershey-derived fonts. The trims bring the Hershey widths
// to the mean advance and the line widths the screens were laid out with; the exact entries
// are the advances of space, 0, A, M, a, i and m plus the few glyphs those lines depend on.
std::vector<HersheyPlan> Plans() {
    return {
        {"TRIP",
         24,
         -7,
         32,
         "rowmant.jhf",
         "greekc.jhf",
         "mathlow.jhf",
         {0.90, 0.88, 1.05, 0.85},
         {{' ', 16},
          {'0', 21},
          {'A', 19},
          {'M', 24},
          {'a', 17},
          {'i', 10},
          {'m', 32},
          {'1', 21},
          {'2', 21},
          {'3', 21},
          {'4', 21},
          {'5', 21},
          {'6', 21},
          {'7', 21},
          {'8', 21},
          {'9', 21},
          {'-', 14},
          {'.', 10},
          {'s', 14}},
         {{'!', 10}, {'{', 10}, {'}', 10}, {'|', 5}, {'^', 12}},
         171,
         3,
         17,
         20,
         "2,0 9,0; 5,0 5,16 6,19 8,21 11,21 13,20 14,18 14,16 13,14 11,13 9,12; 6,1 6,17 7,19 9,21; "
         "7,0 7,17 8,19 10,21 11,21; 9,12 12,12 14,11 15,10 16,8 16,4 15,2 13,0 11,0 10,1; "
         "14,11 15,9 15,3 14,1 13,0; 13,20 14,19 14,17",
         19,
         "4,15 8,20 12,15; 5,15 8,19 11,15"},
        {"SANS",
         25,
         -7,
         1,
         "rowmans.jhf",
         "greeks.jhf",
         "mathlow.jhf",
         {0.98, 0.94, 1.1, 0.95},
         {{' ', 16},
          {'0', 22},
          {'A', 21},
          {'M', 21},
          {'a', 18},
          {'i', 8},
          {'m', 28},
          {'1', 22},
          {'2', 22},
          {'3', 22},
          {'4', 22},
          {'5', 22},
          {'6', 22},
          {'7', 22},
          {'8', 22},
          {'9', 22},
          {'-', 14}},
         {{'+', 23}, {'=', 23}, {'<', 22}, {'>', 22}},
         176,
         1,
         17,
         21,
         "4,0 4,16 5,19 7,21 10,21 12,20 13,18 13,16 12,14 9,13 12,12 14,10 15,8 15,5 14,2 12,0 10,0 8,1",
         18,
         "4,15 8,20 12,15"},
        {"GOTH",
         25,
         -7,
         32,
         "gothiceng.jhf",
         "greekc.jhf",
         "mathlow.jhf",
         {0.92, 0.88, 1.05, 0.80},
         {{' ', 16}, {'0', 21}, {'A', 26}, {'M', 27}, {'a', 14}, {'i', 8},  {'m', 24},
          {'1', 21}, {'2', 21}, {'3', 21}, {'4', 21}, {'5', 21}, {'6', 21}, {'7', 21},
          {'8', 21}, {'9', 21}, {'-', 21}, {'&', 24}, {'/', 21}, {'W', 26}, {'f', 12}},
         {{'D', 20},
          {'[', 12},
          {']', 12},
          {'{', 12},
          {'}', 12},
          {'#', 18},
          {'*', 14},
          {'"', 15},
          {'+', 21},
          {'=', 21}},
         173,
         2,
         18,
         21,
         "",
         0,
         ""},
    };
}

}  // namespace
}  // namespace fontgen

int main(int argc, char** argv) {
    using namespace fontgen;
    if (argc != 3) {
        std::cerr << "usage: hershey_to_fonts HERSHEY_DIR OUTPUT.cpp\n";
        return 2;
    }
    std::string dir = argv[1];
    std::vector<std::pair<Font, std::string>> fonts;
    for (const HersheyPlan& plan : Plans()) {
        Font f = BuildHersheyFont(plan, dir);
        CheckMeanAdvance(f, plan.meanAdvanceTenths);
        std::string symbol = plan.name == "TRIP" ? "Triplex" : plan.name == "SANS" ? "SansSerif" : "Gothic";
        fonts.emplace_back(std::move(f), symbol);
    }
    fonts.emplace_back(BuildSmallFont(), "Small");
    CheckMeanAdvance(fonts.back().first, 58);

    std::ostringstream out;
    out << "// Generated by tools/hershey_to_fonts from the Hershey sets in " << dir
        << " and our own designs; do not edit.\n#include \"graphics/stroke_font.h\"\n\nnamespace graphics "
           "{\nnamespace {\n\n";
    for (const auto& [font, symbol] : fonts) Write(out, font, symbol);
    out << "}  // namespace\n}  // namespace graphics\n";
    std::ofstream file(argv[2]);
    file << out.str();
    return file ? 0 : 1;
}
