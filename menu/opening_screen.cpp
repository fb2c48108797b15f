// The opening picture: a white-outlined hall with dome, doors and red-lit windows under a two-band
// sky on dark grey ground, the sun, the edition name, a slogan and a sunken box of three features.
#include <utility>

#include "graphics/canvas.h"
#include "menu/menu.h"
#include "platform/keyboard.h"

void OpeningScreen() {
    // Ground: from here on colour number 0 shows dark grey.
    SetLineStyle(0, 0, 1);
    SetBkColor(8);
    SetColor(1);
    ClearDevice();

    // Sky.
    SetColor(11);
    SetFillStyle(1, 11);
    Rectangle(0, 0, 639, 60);
    FloodFill(350, 20, 11);
    SetColor(9);
    SetFillStyle(1, 9);
    Rectangle(0, 60, 639, 100);
    FloodFill(350, 80, 9);

    // Hall outline.
    SetColor(15);
    Rectangle(40, 350, 600, 360);
    Rectangle(80, 140, 560, 350);
    Rectangle(160, 110, 480, 140);
    Rectangle(80, 250, 480, 350);
    Rectangle(160, 110, 480, 350);
    Line(80, 205, 160, 205);
    Line(80, 160, 160, 160);
    Line(480, 208, 560, 208);
    Line(480, 275, 560, 275);
    Line(80, 140, 140, 120);
    Line(140, 120, 159, 120);
    Line(560, 140, 520, 120);
    Line(520, 120, 480, 120);
    Line(160, 110, 185, 100);
    Line(185, 100, 250, 100);
    Line(480, 110, 455, 100);
    Line(455, 100, 400, 100);

    // Arched doors: two wide ones in the middle, two narrow ones in the right wing.
    for (int16_t cx : {270, 370}) {
        Ellipse(cx, 300, 0, 180, 45, 40);
        Ellipse(cx, 300, 0, 180, 35, 30);
        Line(cx - 45, 300, cx - 45, 350);
        Line(cx + 45, 300, cx + 45, 350);
        Line(cx - 35, 300, cx - 35, 350);
        Line(cx + 35, 300, cx + 35, 350);
    }
    for (int16_t cx : {500, 540}) {
        Ellipse(cx, 300, 0, 180, 15, 20);
        Ellipse(cx, 300, 0, 180, 10, 15);
        Line(cx - 15, 300, cx - 15, 350);
        Line(cx + 15, 300, cx + 15, 350);
        Line(cx - 10, 300, cx - 10, 350);
        Line(cx + 10, 300, cx + 10, 350);
    }

    // Left wing.
    Rectangle(80, 305, 88, 350);
    Rectangle(100, 295, 160, 350);
    Rectangle(108, 303, 160, 350);
    Rectangle(87, 165, 115, 180);
    Rectangle(87, 185, 115, 200);
    Rectangle(125, 165, 153, 180);
    Rectangle(125, 185, 153, 200);
    Line(92, 165, 92, 180);
    Line(101, 165, 101, 180);
    Line(110, 165, 110, 180);
    Line(92, 185, 92, 200);
    Line(101, 185, 101, 200);
    Line(110, 185, 110, 200);
    Line(130, 165, 130, 180);
    Line(139, 165, 139, 180);
    Line(148, 165, 148, 180);
    Line(130, 185, 130, 200);
    Line(139, 185, 139, 200);
    Line(148, 185, 148, 200);
    Rectangle(87, 210, 115, 245);
    Rectangle(125, 210, 153, 245);
    Line(92, 210, 92, 245);
    Line(101, 210, 101, 245);
    Line(110, 210, 110, 245);
    Line(92, 220, 110, 220);
    Line(92, 235, 110, 235);
    Line(130, 210, 130, 245);
    Line(139, 210, 139, 245);
    Line(148, 210, 148, 245);
    Line(130, 220, 148, 220);
    Line(130, 235, 148, 235);
    Rectangle(87, 260, 100, 280);
    Rectangle(125, 260, 147, 280);

    // Right wing.
    Rectangle(490, 160, 515, 195);
    Rectangle(525, 160, 550, 195);
    Rectangle(490, 220, 515, 255);
    Rectangle(525, 220, 550, 255);
    for (auto [top, bottom] : {std::pair<int16_t, int16_t>{160, 195}, {220, 255}}) {
        for (int16_t x : {495, 502, 510, 530, 537, 545}) {
            Line(x, top, x, bottom);
        }
    }
    Line(495, 170, 510, 170);
    Line(495, 185, 510, 185);
    Line(530, 170, 545, 170);
    Line(530, 185, 545, 185);
    Line(495, 230, 510, 230);
    Line(495, 245, 510, 245);
    Line(530, 230, 545, 230);
    Line(530, 245, 545, 245);

    // Window grid: each window gets red outer panes around a dark grey middle strip.
    constexpr int16_t kWindowColumns[] = {190, 230, 270, 310, 350, 390, 430};
    constexpr int16_t kWindowRows[] = {150, 185, 220};
    for (int16_t x : kWindowColumns) {
        for (int16_t top : kWindowRows) {
            Rectangle(x, top, x + 20, top + 25);
        }
    }
    for (int16_t x : kWindowColumns) {
        for (int16_t top : kWindowRows) {
            Line(x + 5, top, x + 5, top + 25);
            Line(x + 15, top, x + 15, top + 25);
        }
    }
    SetFillStyle(1, 12);
    for (int16_t x : kWindowColumns) {
        for (int16_t top : kWindowRows) {
            FloodFill(x + 2, top + 2, 15);
            FloodFill(x + 17, top + 2, 15);
        }
    }

    // Roof and dome: the five arcs and the hall's top edge enclose the dome.
    Ellipse(220, 80, 270, 340, 40, 30);
    Ellipse(430, 81, 200, 256, 40, 30);
    Ellipse(291, 98, 120, 161, 35, 20);
    Ellipse(359, 98, 8, 60, 35, 20);
    Ellipse(324, 90, 13, 167, 52, 40);
    SetFillStyle(1, 7);
    FloodFill(324, 106, 15);
    Ellipse(324, 80, 0, 180, 20, 20);
    Ellipse(324, 80, 0, 180, 15, 15);
    Line(309, 80, 309, 105);
    Line(339, 80, 339, 105);
    Line(304, 80, 304, 105);
    Line(344, 80, 344, 105);
    Line(242, 105, 405, 105);
    Line(222, 110, 222, 250);
    Line(224, 110, 224, 250);
    Line(417, 110, 417, 250);
    Line(419, 110, 419, 250);
    Line(162, 252, 478, 252);
    Line(162, 252, 162, 350);
    Line(478, 252, 478, 350);

    // Surfaces.
    SetFillStyle(6, 7);
    FloodFill(324, 120, 15);
    FloodFill(180, 120, 15);
    FloodFill(450, 120, 15);
    SetFillStyle(1, 7);
    FloodFill(324, 106, 15);
    FloodFill(180, 106, 15);
    FloodFill(450, 106, 15);
    FloodFill(157, 123, 15);
    FloodFill(500, 123, 15);
    SetFillStyle(6, 7);
    FloodFill(182, 160, 15);
    FloodFill(260, 160, 15);
    FloodFill(460, 160, 15);
    FloodFill(220, 280, 15);
    SetFillStyle(7, 15);
    FloodFill(240, 280, 15);
    FloodFill(340, 280, 15);
    SetFillStyle(2, 14);
    FloodFill(280, 280, 15);
    FloodFill(360, 280, 15);
    SetFillStyle(9, 12);
    FloodFill(110, 163, 15);
    FloodFill(121, 220, 15);
    FloodFill(121, 260, 15);
    SetFillStyle(11, 12);
    FloodFill(120, 150, 15);
    SetFillStyle(7, 7);
    FloodFill(105, 340, 15);
    FloodFill(85, 340, 15);
    SetFillStyle(2, 3);
    FloodFill(120, 340, 15);
    SetFillStyle(9, 10);
    FloodFill(495, 145, 15);
    FloodFill(495, 260, 15);
    FloodFill(495, 280, 15);
    SetFillStyle(8, 14);
    FloodFill(495, 320, 15);
    FloodFill(540, 320, 15);
    SetFillStyle(7, 11);
    FloodFill(514, 320, 15);
    FloodFill(528, 320, 15);
    SetFillStyle(8, 14);
    FloodFill(315, 100, 15);
    SetFillStyle(6, 7);
    FloodFill(290, 100, 15);
    SetFillStyle(7, 10);
    FloodFill(305, 100, 15);
    SetFillStyle(11, 15);
    FloodFill(320, 353, 15);

    // Sun.
    SetColor(14);
    SetFillStyle(1, 14);
    Circle(50, 30, 20);
    FloodFill(50, 30, 14);

    // Edition name on the hall, over its dark grey shadow.
    SetTextStyle(4, 0, 1);
    SetColor(8);
    OutTextXY(255, 110, "Zeb-Disk 04/94");
    SetColor(15);
    OutTextXY(250, 113, "Zeb-Disk 04/94");

    // Slogan in the sky.
    SetTextStyle(1, 0, 1);
    SetColor(5);
    OutTextXY(150, 15, "- Für MailBox User...  (FREEWARE!) -");
    SetColor(12);
    OutTextXY(149, 16, "- Für MailBox User...  (FREEWARE!) -");

    // Feature box: dark left and top edges, light right and bottom edges, so it looks sunken.
    SetColor(7);
    SetFillStyle(1, 7);
    Rectangle(10, 365, 630, 475);
    FloodFill(320, 370, 7);
    SetColor(8);
    Line(10, 475, 10, 365);
    Line(10, 365, 630, 365);
    SetColor(15);
    Line(11, 475, 630, 475);
    Line(630, 475, 630, 366);

    // Feature lines at size 0, the user scale (still 1/1 here); the dark grey copies are shadows.
    SetColor(8);
    SetTextStyle(1, 0, 0);
    OutTextXY(30, 370, "*  Software/ Hardware Tips");
    OutTextXY(30, 400, "  *  Aktuelle Video/ Kino Tips");
    OutTextXY(30, 430, "    *  SoundBlaster Unterstützung !");
    SetColor(15);
    OutTextXY(28, 372, "*  Software/ Hardware Tips");
    OutTextXY(28, 402, "  *  Aktuelle Video/ Kino Tips");
    OutTextXY(28, 432, "    *  SoundBlaster Unterstützung !");

    // The hold starts only when the picture is complete.
    Delay(3000);
}
