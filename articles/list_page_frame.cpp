/*
 * Draws the shared background of the list pages, back to front, and leaves the text style set for
 * the caller's first lines.
 */
#include "articles/list_page_frame.h"

#include "graphics/canvas.h"
#include "graphics/text_size.h"

void ListPageFrame(int16_t headingX, platform::Cp437Text heading) {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    SetLineStyle(0, 0, 3);
    SetColor(15);
    Rectangle(20, 10, 620, 50);
    Rectangle(10, 60, 630, 470);
    SetFillStyle(1, 1);
    // The fill stops only at colour 15, so the white outlines must be closed before it, and the
    // dark edges and info box come after it, or it would paint over the edges and leave the box
    // unfilled.
    FloodFill(300, 35, 15);
    SetFillStyle(1, 7);
    FloodFill(300, 200, 15);
    SetColor(8);
    Line(13, 63, 627, 63);
    Line(13, 63, 13, 467);
    SizeLoop(1, 4, TextSizeCounter2);
    SetColor(14);
    OutTextXY(headingX, 10, heading);
    SetColor(15);
    SetLineStyle(0, 0, 1);
    Rectangle(20, 70, 620, 110);
    SetColor(8);
    Line(20, 110, 20, 70);
    Line(20, 70, 620, 70);
    SetColor(1);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(4, 7, 3, 5);
}
