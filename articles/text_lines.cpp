/*
 * Draws a table of text lines in order, switching style only where a line carries one.
 */
#include "articles/text_lines.h"

#include "graphics/canvas.h"

void SetTextLineStyle(const content::TextStyle& style) {
    SetTextStyle(style.font, 0, style.size);
    if (style.size == 0)
        SetUserCharSize(style.scale.multX, style.scale.divX, style.scale.multY, style.scale.divY);
}

void DrawTextLines(std::span<const content::TextLine> lines) {
    for (const content::TextLine& line : lines) {
        // Null keeps the style of the line before, or the caller's for the first.
        if (line.style != nullptr) SetTextLineStyle(*line.style);
        SetColor(line.colour);
        OutTextXY(line.x, line.y, line.text);
    }
}
