// PD tip of the month: two lettered boxes in the top corners, the heading between them, and the
// fact sheet in Sans Serif below. The line style is the one the main menu leaves, thin and solid.
#include "articles/pd_tip.h"

#include "articles/articles.h"
#include "articles/text_lines.h"
#include "content/pd_tip_sheet.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"

void PdCubeBox(int16_t left) {
    const int16_t l = left;
    Rectangle(l, 10, l + 90, 90);
    Line(l, 10, l + 10, 0);
    Line(l + 90, 10, l + 100, 0);
    Line(l + 10, 0, l + 100, 0);
    Line(l + 90, 90, l + 100, 80);
    Line(l + 100, 80, l + 100, 0);
    // The one-pixel diagonals close the top and right faces: fills do not pass diagonal steps.
    FloodFill(l + 10, 5, 14);
    FloodFill(l + 95, 40, 14);
    SetFillStyle(1, 5);
    FloodFill(l + 5, 15, 14);
}

void PdCubeLetters(int16_t left) {
    SetColor(15);
    OutTextXY(left + 13, 10, "PD");
}

void PdCube(int16_t left) {
    PdCubeBox(left);
    PdCubeLetters(left);
}

void PdTipArticle() {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();

    // Left box; its letters after the font is set.
    SetFillStyle(1, 13);
    SetColor(14);
    PdCubeBox(10);
    SetTextStyle(1, 0, TextSizeCounter);
    SetUserCharSize(14, 8, 10, 5);
    PdCubeLetters(10);

    // Right box, in the same font and scale.
    SetColor(14);
    SetFillStyle(1, 13);
    PdCube(520);

    // Heading and its underline in Gothic.
    SizeLoop(4, 4, TextSizeCounter);
    SetColor(12);
    OutTextXY(90, 20, "   - PD Tip des Monats -");
    SetColor(9);
    OutTextXY(90, 40, "  ==================");

    // Headline.
    SetTextStyle(1, 0, TextSizeCounter);
    SetUserCharSize(8, 8, 4, 3);
    SetColor(10);
    OutTextXY(50, 80, content::kPdHeadline);

    // The sheet, its last two fields smaller.
    SetTextStyle(3, 0, TextSizeCounter);
    SetUserCharSize(5, 8, 2, 3);
    DrawTextLines(content::kPdSheetLines);
    SetTextStyle(3, 0, TextSizeCounter);
    SetUserCharSize(4, 8, 2, 3);
    DrawTextLines(content::kPdFieldLines);

    WaitKey();
}
