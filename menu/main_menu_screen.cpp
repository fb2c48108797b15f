// The main menu: title box, the field of nine entries, the panel with two more, a drawn monitor,
// the "TD" logo, a decorated box and the thanks, author and greetings lines. Every key letter is
// drawn apart from its label, in another font and colour. Where TextSizeCounter is passed before
// this screen sets it, a SetUserCharSize follows at once, so the value on entry never shows.
#include "content/menu_texts.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "menu/menu.h"
#include "platform/choices.h"

// Paints in a fixed order: outlines first in the border colour, then FloodFill from a seed inside
// each face, then dark lines over some of the outlines. A fill runs up to the border colour it is
// given, so an edge recoloured too early would no longer stop it.
void MainMenuScreen() {
    // Clear.
    SetLineStyle(0, 0, 1);
    SetBkColor(0);
    SetColor(0);
    ClearDevice();

    // Monitor outline (top right).
    SetColor(15);
    Rectangle(530, 25, 590, 70);
    Rectangle(535, 30, 585, 65);
    Rectangle(533, 70, 587, 75);
    Rectangle(550, 75, 570, 82);
    Line(550, 82, 553, 85);
    Line(553, 85, 567, 85);
    Line(567, 85, 570, 82);
    Rectangle(540, 85, 580, 88);
    Line(530, 25, 535, 20);
    Line(535, 20, 595, 20);
    Line(595, 20, 590, 25);
    Line(595, 20, 595, 35);
    Line(595, 35, 600, 30);
    Line(600, 30, 595, 30);
    Line(600, 30, 600, 50);
    Line(600, 50, 595, 55);
    Line(595, 55, 595, 65);
    Line(595, 65, 590, 70);

    // Monitor faces.
    SetFillStyle(1, 0);
    FloodFill(540, 35, 15);
    SetFillStyle(1, 8);
    FloodFill(555, 73, 15);
    SetFillStyle(1, 7);
    // This seed lies between the outer rectangle, whose top is at y 25, and the inner one at y 30,
    // so it fills the casing around the picture.
    FloodFill(540, 27, 15);
    SetFillStyle(1, 8);
    FloodFill(550, 23, 15);
    // No line closes x = 595 between y 35 and 55, so this one seed fills the side face and the
    // bulge beside it.
    FloodFill(595, 50, 15);
    FloodFill(560, 77, 15);

    // Monitor lamps.
    Circle(580, 73, 2);
    Circle(572, 73, 2);
    Circle(564, 73, 2);
    SetFillStyle(1, 13);
    FloodFill(580, 73, 15);
    SetFillStyle(1, 10);
    FloodFill(572, 73, 15);
    FloodFill(564, 73, 15);

    // Monitor picture.
    SetColor(12);
    Line(536, 38, 584, 38);
    Line(536, 54, 584, 54);
    SetColor(15);
    Rectangle(538, 40, 540, 42);
    Rectangle(538, 45, 540, 47);
    Rectangle(538, 50, 551, 52);
    Rectangle(554, 50, 566, 52);
    Rectangle(569, 50, 581, 52);
    Rectangle(559, 40, 561, 42);
    Rectangle(559, 45, 561, 47);
    Rectangle(538, 32, 544, 36);
    SetFillStyle(1, 1);
    FloodFill(540, 34, 15);
    Circle(541, 34, 1);
    Rectangle(582, 32, 578, 36);
    Rectangle(581, 33, 579, 35);
    Rectangle(538, 57, 567, 63);
    // Still uses the fill colour 1 set for the small box above.
    FloodFill(540, 60, 15);

    // Monitor texts.
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(4, 7, 2, 3);
    SetColor(13);
    OutTextXY(546, 30, "Zeb-Disk 93");
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(4, 7, 1, 4);
    SetColor(14);
    OutTextXY(542, 39, content::kMockWord1);
    OutTextXY(542, 44, content::kMockWord2);
    SetColor(10);
    OutTextXY(563, 39, content::kMockWord3);
    SetColor(12);
    OutTextXY(563, 44, content::kMockWord4);
    SetColor(14);
    OutTextXY(541, 58, "* Sound\"");
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(6, 7, 3, 3);
    SetColor(14);
    // The same two letters follow one pixel further left in colour 9, leaving a yellow edge on
    // their right.
    OutTextXY(573, 54, "TD");
    SetColor(9);
    OutTextXY(572, 54, "TD");
    SetColor(8);
    // The picture's frame had to be white for the fills; it is darkened now that they are done.
    Rectangle(535, 30, 585, 65);

    // Logo outline (bottom right): a "T" and a "D" in perspective.
    SetColor(15);
    Line(450, 350, 530, 350);
    Line(530, 350, 530, 365);
    Line(530, 365, 497, 365);
    Line(497, 365, 497, 440);
    Line(497, 440, 483, 440);
    Line(483, 440, 483, 365);
    Line(483, 365, 450, 365);
    Line(450, 365, 450, 350);
    Line(450, 350, 460, 340);
    Line(460, 340, 540, 340);
    Line(540, 340, 540, 355);
    Line(530, 350, 540, 340);
    Line(530, 365, 540, 355);
    Line(497, 440, 507, 430);
    Line(507, 430, 507, 365);
    Line(550, 350, 590, 350);
    Line(550, 350, 550, 440);
    Line(550, 440, 590, 440);
    // Two quarter arcs make the round side of the "D". With centre y 395 and radius 45 they end at
    // y 350 and 440, where the straight lines stop; the inner pair with radius 30 meets y 365 and
    // 425.
    Ellipse(590, 395, 0, 90, 45, 45);
    Ellipse(590, 395, 270, 360, 45, 45);
    Line(550, 350, 560, 340);
    Line(560, 340, 600, 340);
    Line(565, 425, 565, 365);
    Line(565, 365, 590, 365);
    Line(565, 425, 590, 425);
    Ellipse(590, 395, 0, 90, 30, 30);
    Ellipse(590, 395, 270, 360, 30, 30);
    // Stopping at 82 degrees brings the arc to about (596, 340), on the top edge that runs to x
    // 600.
    Ellipse(590, 395, 0, 82, 45, 56);
    Line(565, 425, 575, 415);
    Line(575, 415, 575, 365);
    Line(575, 415, 595, 415);
    // A y radius of 20 starts this arc at y 415, on the line just drawn.
    Ellipse(590, 395, 270, 360, 30, 20);

    // Logo faces.
    SetFillStyle(1, 1);
    // The "D" front is filled from between x 550 and 565; the seeds that follow take the yellow
    // side and top faces one by one.
    FloodFill(560, 390, 15);
    SetFillStyle(1, 14);
    FloodFill(575, 420, 15);
    FloodFill(570, 390, 15);
    FloodFill(580, 345, 15);
    FloodFill(493, 345, 15);
    SetFillStyle(1, 1);
    FloodFill(493, 355, 15);
    SetFillStyle(1, 14);
    FloodFill(503, 390, 15);
    FloodFill(533, 355, 15);
    // These two edges separated neighbouring yellow faces during the fills, so they change colour
    // only afterwards.
    SetColor(1);
    Line(575, 415, 565, 425);
    Line(530, 350, 540, 340);

    // Logo box.
    SetColor(15);
    Rectangle(447, 330, 639, 444);
    SetFillStyle(1, 3);
    FloodFill(455, 430, 15);
    // The opening of the "D" is closed off by its outline, so the background fill from outside
    // cannot reach it and it needs its own seed.
    FloodFill(590, 380, 15);
    SetColor(8);
    Line(448, 331, 638, 331);
    Line(448, 331, 448, 443);
    Line(448, 332, 638, 332);

    // Decorated box (top left).
    SetColor(15);
    SetFillStyle(1, 1);
    Rectangle(20, 20, 120, 80);
    Line(20, 20, 25, 15);
    Line(25, 15, 125, 15);
    Line(125, 15, 120, 20);
    Line(125, 15, 125, 75);
    Line(125, 75, 120, 80);
    // The seed is also the centre of the left rings, so the box is filled before they are drawn;
    // otherwise the fill would stop at the innermost ring.
    FloodFill(55, 50, 15);
    SetFillStyle(1, 12);
    FloodFill(40, 17, 15);
    FloodFill(123, 40, 15);
    SetColor(15);
    // The centres are 30 pixels apart and the smallest radius is 19, so the two sets of rings
    // overlap.
    for (uint16_t r : {19, 20, 21, 22}) {
        Circle(55, 50, r);
        Circle(85, 50, r);
    }

    // Thanks line.
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(5, 6, 2, 2);
    SetColor(6);
    OutTextXY(27, 82, content::kThanksLine);

    // Lower-left panel.
    SetFillStyle(1, 7);
    SetColor(15);
    Rectangle(10, 350, 420, 440);
    Line(10, 350, 20, 340);
    Line(420, 350, 430, 340);
    Line(20, 340, 430, 340);
    Line(430, 340, 430, 430);
    Line(430, 430, 420, 440);
    // The panel is filled before its two inner boxes exist, because this seed lies inside the
    // upper one and would fill nothing else.
    FloodFill(20, 360, 15);
    SetFillStyle(1, 8);
    FloodFill(30, 343, 15);
    FloodFill(425, 360, 15);
    SetColor(15);
    Rectangle(15, 355, 415, 385);
    Rectangle(15, 395, 415, 425);
    // Dark left and top edges make the two boxes look sunken.
    SetColor(8);
    Line(15, 385, 15, 355);
    Line(15, 355, 415, 355);
    Line(15, 425, 15, 395);
    Line(15, 395, 415, 395);

    // Entries U and I.
    SizeLoop(1, 3, TextSizeCounter);
    SetColor(12);
    OutTextXY(25, 352, "U");
    OutTextXY(29, 392, "I");
    SetColor(1);
    OutTextXY(41, 352, "ser Spiele-Tips...");
    OutTextXY(38, 392, "nfo zu DFÜ-Netze etc.");
    // Their texts start 3 pixels above their boxes.
    OfferChoice('U', 15, 352, 415, 385, "User Spiele-Tips...");
    OfferChoice('I', 15, 392, 415, 425, "Info zu DFÜ-Netze etc.");

    // Greetings line; the personal greeting fills the blanks inside its parentheses.
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(16, 13, 3, 3);
    SetColor(12);
    OutTextXY(27, 448, content::kGreetingsLine);
    SetColor(10);
    OutTextXY(393, 448, content::kPersonalGreeting);

    // Author line.
    SetTextStyle(4, 0, TextSizeCounter);
    SetUserCharSize(5, 10, 2, 3);
    SetColor(11);
    OutTextXY(25, 310, content::kAuthorLine);

    // Title box; the black copy is the shadow of the white one.
    SetLineStyle(0, 0, 3);
    SetColor(15);
    Rectangle(145, 15, 500, 90);
    SetFillStyle(1, 7);
    FloodFill(300, 50, 15);
    SetColor(8);
    // Lines are still three pixels thick: the white left edge at x 145 covers 144 to 146, and the
    // dark one at x 148 covers 147 to 149, directly beside it.
    Line(148, 19, 498, 19);
    Line(148, 18, 148, 88);
    SetLineStyle(0, 0, 1);
    SetTextStyle(4, 0, TextSizeCounter);
    SetUserCharSize(8, 6, 10, 6);
    SetColor(0);
    // The shadow is drawn first, 4 pixels right and 4 down, so the white copy lies on top of it.
    OutTextXY(159, 17, "ZEB-Disk 04/94");
    SetColor(15);
    OutTextXY(155, 13, "ZEB-Disk 04/94");

    // Menu field.
    SetColor(12);
    Line(1, 100, 639, 100);
    Line(1, 300, 639, 300);
    SetColor(9);
    Rectangle(3, 102, 638, 299);
    SetFillStyle(1, 1);
    // This fill is bounded by colour 9. The later one uses the same seed but stops at the white
    // rectangle, which leaves a rim of colour 1 around the grey field.
    FloodFill(300, 150, 9);
    SetColor(15);
    SetLineStyle(0, 0, 3);
    Rectangle(9, 110, 630, 290);
    SetFillStyle(1, 7);
    FloodFill(300, 150, 15);
    SetColor(8);
    // Darkens the bottom and right edges after the grey fill, so the field looks raised.
    Line(9, 290, 630, 290);
    Line(630, 290, 630, 110);
    SetLineStyle(0, 0, 1);

    // Entry boxes: six raised (white top and left, dark grey bottom and right)...
    constexpr int16_t kRowTops[] = {120, 160, 200};
    SetColor(15);
    for (int16_t top : kRowTops) {
        Rectangle(20, top, 310, top + 30);
        Rectangle(320, top, 620, top + 30);
    }
    // Drawn over the white rectangles, so the corners shared by light and dark edges end up dark.
    SetColor(8);
    for (int16_t top : kRowTops) {
        Line(20, top + 30, 310, top + 30);
        Line(310, top + 30, 310, top);
        Line(320, top + 30, 620, top + 30);
        Line(620, top + 30, 620, top);
    }
    // ...and three sunken (dark grey left and top).
    SetColor(15);
    Rectangle(20, 245, 200, 283);
    Rectangle(210, 245, 395, 283);
    Rectangle(405, 245, 620, 283);
    SetColor(8);
    Line(20, 283, 20, 245);
    Line(20, 245, 200, 245);
    Line(210, 283, 210, 245);
    Line(210, 245, 395, 245);
    Line(405, 283, 405, 245);
    Line(405, 245, 620, 245);

    // Entry labels.
    TextSizeCounter = 2;
    SetColor(10);
    // The bitmap font at size 2 gives letters 16 pixels high: from y 129 they end at 144, inside
    // the box that runs from 120 to 150.
    SetTextStyle(0, 0, 2);
    OutTextXY(30, 129, "A");
    OutTextXY(330, 129, "T");
    OutTextXY(30, 169, "B");
    OutTextXY(330, 169, "H");
    OutTextXY(30, 209, "J");
    OutTextXY(330, 209, "K");
    SetColor(1);
    SetTextStyle(4, 0, TextSizeCounter);
    SetUserCharSize(5, 10, 2, 3);
    // The drawn label lacks its first letter, which is already on the screen as the key.
    // OfferChoice receives the full wording together with the box.
    OutTextXY(50, 122, "dventures/ Rollen/ Strategie");
    OfferChoice('A', 20, 120, 310, 150, "Adventures/ Rollen/ Strategie");
    OutTextXY(345, 122, "op - Tips/ Info");
    OfferChoice('T', 320, 120, 620, 150, "Top - Tips/ Info");
    OutTextXY(50, 162, "aller/ Action/ Simulation");
    OfferChoice('B', 20, 160, 310, 190, "Baller/ Action/ Simulation");
    SetColor(12);
    OutTextXY(349, 162, "inweise & Info zur Zeb-Disk !");
    OfferChoice('H', 320, 160, 620, 190, "Hinweise & Info zur Zeb-Disk !");
    SetColor(1);
    OutTextXY(50, 202, "ump & Run/ Sport/ Brett");
    OfferChoice('J', 20, 200, 310, 230, "Jump & Run/ Sport/ Brett");
    SetColor(5);
    OutTextXY(348, 202, "ontakt zu den Mail-Boxen ...");
    OfferChoice('K', 320, 200, 620, 230, "Kontakt zu den Mail-Boxen ...");
    SetColor(12);
    SetTextStyle(1, 0, TextSizeCounter);
    SetUserCharSize(8, 6, 2, 2);
    OutTextXY(46, 243, "Q");
    OutTextXY(215, 243, "P");
    OutTextXY(410, 243, "E");
    SetColor(8);
    OutTextXY(72, 243, "uit !!!");
    // The three lower entries' texts start 2 pixels above their boxes.
    OfferChoice('Q', 20, 243, 200, 283, "Quit !!!");
    // Completes "PD" beside the key letter, still at the large scale; the rest of the label
    // follows in smaller type.
    OutTextXY(240, 243, "D");
    SetTextStyle(1, 0, TextSizeCounter);
    SetColor(1);
    SetUserCharSize(8, 17, 1, 2);
    // Text is placed by its top, and half the height brings the baseline closer to y, so the
    // smaller words start 16 pixels lower than the large letters.
    OutTextXY(270, 259, "Tip des Monats !");
    OfferChoice('P', 210, 243, 395, 283, "PD Tip des Monats !");
    SetColor(8);
    SetTextStyle(1, 0, TextSizeCounter);
    // Returns to the large scale for "xtra", since the previous label left the small factors in
    // force.
    SetUserCharSize(8, 6, 2, 2);
    OutTextXY(440, 243, "xtra");
    SetTextStyle(1, 0, TextSizeCounter);
    SetColor(1);
    SetUserCharSize(8, 17, 1, 2);
    OutTextXY(535, 259, "Menue ...");
    OfferChoice('E', 405, 243, 620, 283, "Extra Menue ...");
}
