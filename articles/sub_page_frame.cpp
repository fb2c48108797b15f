/*
 * Outlines the title and body boxes in colour 12 and flood-fills each up to that border; the
 * header clears the screen, so it has to precede the body.
 */
#include "articles/sub_page_frame.h"

#include "graphics/canvas.h"
#include "graphics/text_size.h"

void SubPageHeader(uint16_t background, uint16_t fill, uint16_t titleColour) {
    SetBkColor(background);
    SetColor(background);
    ClearDevice();
    SetLineStyle(0, 0, 3);
    SetColor(12);
    Rectangle(120, 10, 520, 70);
    SetFillStyle(1, fill);
    FloodFill(150, 40, 12);
    SetLineStyle(0, 0, 1);
    SetColor(4);
    Line(122, 12, 518, 12);
    Line(122, 13, 518, 13);
    Line(122, 14, 518, 14);
    Line(122, 12, 122, 68);
    Line(123, 12, 123, 68);
    SetTextStyle(1, 0, TextSizeCounter);
    SetUserCharSize(8, 8, 4, 3);
    SetColor(titleColour);
}

void SubPageBody(int16_t top, int16_t bottom) {
    SetLineStyle(0, 0, 3);
    SetColor(12);
    Rectangle(20, top, 610, bottom);
    SetFillStyle(1, 7);
    // The seed is fixed, so `top` must lie above y = 150 and `bottom` below it, or the fill floods
    // the surroundings instead.
    FloodFill(300, 150, 12);
    SetColor(4);
    Line(23, top + 3, 608, top + 3);
    Line(23, top + 3, 23, bottom - 2);
}
