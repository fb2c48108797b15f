// The title picture: random pixels on black, a floppy disk with its sticker, the credits band
// and 1500 steps of coloured dashes racing along the band's edges.
#include "content/menu_texts.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "menu/menu.h"
#include "platform/keyboard.h"

void TitleScreen() {
    // Black screen: the clear still shows the opening's dark grey, SetBkColor(0) turns it black.
    ClearDevice();
    SetColor(0);
    SetBkColor(0);
    SetColor(15);

    // Sprinkle; the three numbers are drawn in this order.
    for (int i = 0; i < 400; ++i) {
        const int16_t x = Random(638) + 1;
        const int16_t y = Random(478) + 1;
        const uint16_t colour = Random(15) + 1;
        PutPixel(x, y, colour);
    }

    // Disk body.
    SetColor(1);
    Line(225, 300, 400, 300);
    Line(400, 300, 400, 479);
    Line(400, 479, 235, 479);
    Line(235, 479, 225, 469);
    Line(225, 469, 225, 300);
    SetFillStyle(1, 1);
    FloodFill(244, 470, 1);

    // Sticker area.
    SetColor(9);
    Line(244, 301, 244, 405);
    Line(244, 405, 381, 405);
    Line(381, 405, 381, 301);

    // Write-protect hole.
    SetColor(0);
    Line(386, 313, 395, 313);
    Line(395, 313, 395, 321);
    Line(395, 321, 386, 321);
    Line(386, 321, 386, 313);
    SetFillStyle(1, 0);
    FloodFill(390, 318, 0);

    // Shutter.
    Line(265, 479, 265, 423);
    Line(265, 423, 356, 423);
    Line(356, 423, 356, 479);
    SetFillStyle(1, 7);
    FloodFill(325, 472, 0);
    Line(278, 471, 278, 427);
    Line(278, 427, 300, 427);
    Line(300, 427, 300, 471);
    Line(300, 471, 278, 471);
    SetFillStyle(1, 1);
    FloodFill(285, 460, 0);
    SetColor(9);
    Line(265, 479, 265, 423);
    Line(265, 423, 356, 423);
    Line(356, 423, 381, 423);
    Line(381, 423, 381, 479);

    // Arrow.
    Line(389, 451, 394, 451);
    Line(394, 451, 394, 457);
    Line(394, 457, 397, 457);
    Line(397, 457, 392, 469);
    Line(392, 469, 386, 457);
    Line(386, 457, 389, 457);
    Line(389, 457, 389, 451);
    SetFillStyle(1, 9);
    FloodFill(392, 460, 9);

    // Sticker.
    SetColor(8);
    Line(249, 305, 376, 305);
    Line(376, 305, 376, 400);
    Line(376, 400, 249, 400);
    Line(249, 400, 249, 305);
    SetFillStyle(1, 11);
    FloodFill(315, 350, 8);

    // Rounded corners.
    PutPixel(249, 305, 1);
    PutPixel(376, 305, 1);
    PutPixel(376, 400, 1);
    PutPixel(249, 400, 1);
    PutPixel(225, 300, 0);
    PutPixel(400, 300, 0);
    PutPixel(400, 479, 0);
    PutPixel(244, 405, 1);
    PutPixel(381, 405, 1);
    PutPixel(265, 423, 1);
    PutPixel(356, 423, 1);
    PutPixel(381, 423, 1);

    // Writing lines on the sticker.
    SetColor(0);
    Line(250, 340, 375, 340);
    Line(250, 370, 375, 370);

    // Sticker texts.
    SetColor(1);
    SetTextStyle(4, 0, 2);
    SetUserCharSize(5, 6, 3, 3);
    OutTextXY(258, 298, "ZEB-Disk");
    SetColor(13);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(3, 6, 1, 2);
    OutTextXY(270, 345, " 04/1994 ");
    SetColor(0);
    OutTextXY(267, 372, " (PD) 1994 ");

    // Credits band.
    SetColor(7);
    Rectangle(5, 84, 632, 200);
    SetFillStyle(1, 7);
    FloodFill(300, 90, 7);

    // Credits: the first three lines over a dark grey shadow.
    SetTextStyle(1, 0, 1);
    SetUserCharSize(5, 6, 2, 2);
    SetColor(8);
    OutTextXY(65, 83, "Die ZEB-DISK ist eine Entwicklung von:");
    SetColor(15);
    OutTextXY(62, 80, "Die ZEB-DISK ist eine Entwicklung von:");
    SetColor(8);
    OutTextXY(80, 118, content::kCreditHandleLine);
    SetColor(14);
    OutTextXY(78, 115, content::kCreditHandleLine);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(5, 8, 2, 2);
    SetColor(8);
    OutTextXY(25, 158, content::kMailboxLine);
    SetColor(15);
    OutTextXY(22, 155, content::kMailboxLine);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(5, 6, 2, 2);
    SetColor(12);
    OutTextXY(95, 210, "   TOP INFO  : 20 Festplatten!           ");
    SetColor(14);
    OutTextXY(93, 212, "   TOP INFO  : 20 Festplatten!           ");

    // Animation set-up; the size loop and the two colours never show.
    SetLineStyle(4, 49750, 3);
    SizeLoop(0, 1, TextSizeCounter);
    SetColor(13);
    SetColor(12);
    int16_t step = 0;
    int16_t leftX = 639;
    int16_t leftColour = 7;
    int16_t rightX = 1;
    int16_t rightColour = 14;

    // Each step paints a 101-pixel dash on both edges and moves each pen on by 101 pixels, so
    // both restart after step 7; nothing is erased, so the dashes pile up.
    while (step < 1500) {
        step = step + 1;
        leftColour = leftColour + 1;
        rightColour = rightColour - 1;
        SetColor(leftColour);
        Line(leftX, 81, leftX - 50, 81);
        leftX = leftX - 50;
        Line(leftX, 82, leftX - 50, 82);
        leftX = leftX - 50 - 1;  // one pixel past the second dash
        SetColor(rightColour);
        Line(rightX, 201, rightX + 50, 201);
        rightX = rightX + 50;
        Line(rightX, 202, rightX + 50, 202);
        rightX = rightX + 50 + 1;  // one pixel past the second dash
        if (leftX <= 1) leftX = 639;
        if (rightX >= 639) rightX = 0;
        if (leftColour >= 14) leftColour = 7;
        if (rightColour <= 7) rightColour = 14;
        Delay(2);
    }
}
