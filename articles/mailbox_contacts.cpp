// Key "K": where the magazine can be had. A contact page with a modem wired to two telephone
// poles, then four pages of further mailboxes. No key leaves early: five keys, whatever they
// are, lead back to the main menu.
#include "articles/articles.h"
#include "articles/list_page_frame.h"
#include "articles/text_lines.h"
#include "content/mailbox_texts.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"

namespace {

// A closed outline, one Line per edge, back to the first corner.
template <std::size_t N>
void Outline(const int16_t (&corners)[N][2]) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t next = (i + 1) % N;
        Line(corners[i][0], corners[i][1], corners[next][0], corners[next][1]);
    }
}

constexpr int16_t kSmallPole[][2] = {
    {610, 105}, {616, 105}, {616, 110}, {630, 110}, {630, 115}, {616, 115}, {616, 122},
    {630, 122}, {630, 127}, {616, 127}, {616, 150}, {610, 150}, {610, 127}, {596, 127},
    {596, 122}, {610, 122}, {610, 115}, {596, 115}, {596, 110}, {610, 110},
};
constexpr int16_t kLargePole[][2] = {
    {520, 120}, {530, 120}, {530, 130}, {555, 130}, {555, 140}, {530, 140}, {530, 150},
    {555, 150}, {555, 160}, {530, 160}, {530, 210}, {520, 210}, {520, 160}, {495, 160},
    {495, 150}, {520, 150}, {520, 140}, {494, 140}, {494, 130}, {520, 130},
};

// The modem in perspective, its lamps, switch and vents, and the two poles with their wires.
void ModemPicture() {
    // Front, top and side faces.
    SetLineStyle(0, 0, 3);
    SetColor(15);
    Rectangle(200, 300, 360, 350);
    SetLineStyle(0, 0, 1);
    Rectangle(210, 315, 315, 340);
    SetLineStyle(0, 0, 3);
    Line(200, 300, 300, 220);
    Line(360, 300, 440, 220);
    Line(360, 350, 440, 270);
    Line(440, 220, 440, 270);
    Line(300, 220, 440, 220);
    SetFillStyle(1, 7);
    FloodFill(350, 270, 15);
    SetFillStyle(1, 8);
    FloodFill(265, 325, 15);
    SetFillStyle(6, 7);
    FloodFill(410, 290, 15);
    SetFillStyle(1, 7);
    FloodFill(335, 320, 15);

    // Status lamps, the last one red.
    SetLineStyle(0, 0, 3);
    SetColor(10);
    Line(215, 333, 221, 333);
    Line(225, 333, 231, 333);
    SetColor(2);
    Line(235, 333, 241, 333);
    SetColor(10);
    Line(245, 333, 251, 333);
    Line(255, 333, 261, 333);
    SetColor(2);
    Line(265, 333, 271, 333);
    Line(275, 333, 281, 333);
    SetColor(10);
    Line(285, 333, 291, 333);
    SetColor(12);
    Line(300, 333, 309, 333);

    // Inner edge of the front face; thin black lines along the thick white edges.
    SetLineStyle(0, 0, 1);
    SetColor(8);
    Rectangle(203, 303, 357, 347);
    SetColor(0);
    Rectangle(201, 300, 359, 350);
    Line(200, 300, 300, 220);
    Line(360, 300, 440, 220);
    Line(360, 350, 440, 270);
    Line(440, 220, 440, 270);
    Line(300, 220, 440, 220);

    // The switch: two black halves in a white and dark-grey frame.
    SetLineStyle(0, 0, 3);
    SetColor(0);
    for (int16_t n = 1; n <= 5; ++n) {
        Line(335, 319 + n, 345, 319 + n);
        Line(335, 330 + n, 345, 330 + n);
    }
    SetLineStyle(0, 0, 1);
    SetColor(15);
    Rectangle(330, 315, 350, 340);
    SetColor(8);
    Rectangle(331, 316, 349, 339);

    // Two groups of five vent slots on the top face, dark grey.
    Line(289, 230, 314, 230);
    Line(400, 230, 430, 230);
    Line(283, 235, 308, 235);
    Line(395, 235, 425, 235);
    Line(276, 240, 301, 240);
    Line(392, 240, 419, 240);
    Line(270, 245, 295, 245);
    Line(386, 245, 414, 245);
    Line(264, 250, 289, 250);
    Line(380, 250, 410, 250);

    // Two grooves across the top face, dark grey with a white edge.
    Line(225, 299, 325, 221);
    Line(330, 299, 410, 221);
    SetColor(15);
    Line(226, 299, 326, 221);
    Line(329, 299, 409, 221);

    // The telephone poles, brown, and the white wires with a coloured dot at each end.
    SetLineStyle(0, 0, 1);
    SetColor(6);
    Outline(kSmallPole);
    Outline(kLargePole);
    SetFillStyle(9, 6);
    FloodFill(525, 135, 6);
    FloodFill(613, 110, 6);
    SetColor(15);
    PutPixel(545, 140, 14);
    PutPixel(625, 115, 11);
    PutPixel(447, 217, 12);
    Ellipse(575, 115, 234, 360, 50, 31);
    Ellipse(420, 140, 280, 360, 125, 80);
}

void ContactPage() {
    // Black screen with two light-green bands, drawn in the thin lines the main menu leaves.
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    SetColor(10);
    for (int16_t n = 1; n <= 4; ++n) {
        Line(1, 150 + n, 639, 150 + n);
        Line(1, 400 + n, 639, 400 + n);
    }

    ModemPicture();

    // Heading and the two lines of introduction.
    SetTextStyle(4, 0, TextSizeCounter);
    SetUserCharSize(6, 6, 7, 4);
    SetColor(14);
    OutTextXY(20, 5, "Achtung Modem User !!!");
    SetTextStyle(1, 0, TextSizeCounter);
    SetUserCharSize(5, 8, 4, 5);
    DrawTextLines(content::kContactIntro);

    // The contact lines and the editor's own mailbox between two magenta rules.
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(5, 5, 6, 4);
    DrawTextLines(content::kContactBoxes);
    SetColor(13);
    Line(10, 370, 300, 370);
    Line(10, 390, 300, 390);
    DrawTextLines(content::kContactHomeBox);

    // The box in perspective around the contact lines, its top and right faces blue.
    SetColor(13);
    Rectangle(5, 185, 220, 250);
    Line(5, 185, 15, 175);
    Line(220, 185, 230, 175);
    Line(15, 175, 230, 175);
    Line(230, 175, 230, 240);
    Line(230, 240, 220, 250);
    SetFillStyle(1, 1);
    FloodFill(125, 178, 13);
    FloodFill(225, 210, 13);

    // Hints on the further mailboxes and the footnote.
    SetColor(13);
    OutTextXY(410, 320, "  - Weitere MailBoxen HINWEISE !!! -");
    DrawTextLines(content::kContactHints);
    SetTextStyle(3, 0, TextSizeCounter);
    SetUserCharSize(4, 8, 1, 2);
    DrawTextLines(content::kContactFootnote);
    SetColor(12);
    Line(10, 440, 630, 440);

    // The prompt box, light grey with a dark-grey inner edge left and top.
    SetColor(15);
    Rectangle(445, 450, 625, 477);
    SetFillStyle(1, 7);
    FloodFill(480, 460, 15);
    SetColor(8);
    Line(447, 476, 447, 452);
    Line(447, 452, 624, 452);
    SetColor(1);
    SetTextStyle(1, 0, TextSizeCounter);
    SetUserCharSize(3, 3, 2, 2);
    OutTextXY(450, 444, "GO On ! ->");
    WaitKey();
}

// The last slot of page 4. Font 7 is none of the Canvas's fonts, so these come out in the 8x8
// font at size 1, each light red over a shadow one pixel right and one pixel up.
void ClosingLines() {
    SetColor(1);
    SetTextStyle(7, 0, 1);
    SetUserCharSize(3, 5, 2, 3);
    OutTextXY(357, 427, "- THATs ALL, FOLKs !!! -");
    SetColor(12);
    OutTextXY(356, 428, "- THATs ALL, FOLKs !!! -");
    SetColor(8);
    OutTextXY(357, 440, "    Stand: 29.01.94");
    SetColor(12);
    OutTextXY(356, 441, "    Stand: 29.01.94");
}

// The twelve boxes of a list page, two columns of six rows.
void MailboxGrid() {
    SetColor(15);
    SetLineStyle(0, 0, 1);
    for (int16_t r = 0; r <= 5; ++r) {
        Rectangle(30, 120 + 60 * r, 305, 160 + 60 * r);
        Rectangle(320, 120 + 60 * r, 610, 160 + 60 * r);
    }
    // The first row has its dark edges at the bottom and right, the others at the top and left.
    SetColor(8);
    Line(30, 160, 305, 160);
    Line(305, 160, 305, 120);
    Line(320, 160, 610, 160);
    Line(610, 160, 610, 120);
    for (int16_t r = 1; r <= 5; ++r) {
        Line(30, 160 + 60 * r, 30, 120 + 60 * r);
        Line(30, 120 + 60 * r, 305, 120 + 60 * r);
        Line(320, 160 + 60 * r, 320, 120 + 60 * r);
        Line(320, 120 + 60 * r, 610, 120 + 60 * r);
    }
}

void MailboxListPage(int page) {
    ListPageFrame(60, content::kMailboxListHeading);
    DrawTextLines(content::kMailboxListInfo);
    SetTextStyle(2, 0, 1);
    SetUserCharSize(9, 7, 5, 4);
    MailboxGrid();
    const content::MailboxListColumns& columns = content::kMailboxListPages[page - 1];
    DrawTextLines(columns.left);
    DrawTextLines(columns.right);
    if (page == 4) ClosingLines();
    SetTextStyle(2, 0, 1);
    SetUserCharSize(9, 7, 5, 4);
    SetColor(1);
    OutTextXY(601, 456, ":-))");
    WaitKey();
    SetLineStyle(0, 0, 1);
}

}  // namespace

void MailboxContactsArticle() {
    ContactPage();
    for (int page = 1; page <= 4; ++page) MailboxListPage(page);
}
