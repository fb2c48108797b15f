// Player game tips: readers' questions and answers about games, each page in PlayerTipsFrame
// with its label in the bottom right corner. The body is 8x8 text: the SetUserCharSize after
// the font change only stores factors for a later stroked font.
#include "articles/player_tips.h"

#include "articles/articles.h"
#include "articles/text_lines.h"
#include "content/player_tips_pages.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"

void PlayerTipsFrame() {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    SetLineStyle(0, 0, 3);
    SetColor(15);
    Rectangle(10, 10, 630, 470);
    SetFillStyle(1, 7);
    FloodFill(300, 200, 15);
    SetColor(8);
    Line(13, 63, 627, 63);
    Line(13, 63, 13, 467);
    SizeLoop(1, 4, TextSizeCounter2);
    SetColor(8);
    OutTextXY(20, 10, "User zu User-Spiele Tips aus der DFÜ!");
    SetColor(14);
    OutTextXY(18, 12, "User zu User-Spiele Tips aus der DFÜ!");
    SetColor(15);
    SetLineStyle(0, 0, 1);
    Rectangle(20, 70, 620, 110);
    SetColor(8);
    Line(20, 110, 20, 70);
    Line(20, 70, 620, 70);
    SetColor(1);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(4, 7, 3, 5);
    OutTextXY(45, 67, "Für die Funktion der Tips wird  KEINE  Garantie gegeben !!!");
    OutTextXY(45, 86, "Einfach TESTEN !!!");
    SetColor(4);
    OutTextXY(230, 86, "Wer FEHLER FESTSTELLT:  Mail zu Mir !!");
    SetTextStyle(0, 0, 1);
    SetUserCharSize(4, 7, 3, 5);
    SetColor(4);
}

void PlayerTipsArticle() {
    for (const content::PlayerTipsPage& page : content::kPlayerTipsPages) {
        PlayerTipsFrame();
        DrawTextLines(page.lines);
        SetColor(8);
        OutTextXY(600, 451, page.label);
        WaitKey();
    }
    SetLineStyle(0, 0, 1);
}
