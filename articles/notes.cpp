// Notes and information: the mailbox rules under a drawn notice sign, then the facts about the
// magazine between two bands of twinkling stars that run until a key is pressed.
#include "articles/articles.h"
#include "articles/text_lines.h"
#include "content/notes_texts.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"

namespace {

// A white plate with a card on it and the edges of a second card behind.
void NoticeSign() {
    SetColor(15);
    Rectangle(5, 5, 110, 75);
    SetFillStyle(1, 15);
    FloodFill(7, 8, 15);
    SetColor(1);
    Rectangle(10, 20, 90, 70);
    SetColor(3);
    Rectangle(11, 21, 89, 69);
    SetColor(1);
    Line(20, 20, 20, 10);
    Line(20, 10, 100, 10);
    Line(100, 10, 100, 60);
    Line(100, 60, 90, 60);
    SetFillStyle(1, 7);
    FloodFill(20, 45, 3);
    SetFillStyle(1, 0);
    FloodFill(80, 12, 1);
    SetColor(0);
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(10, 10, 5, 4);
    OutTextXY(18, 20, "- Hinweis -");
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(10, 10, 4, 4);
    OutTextXY(12, 35, "This Program");
    OutTextXY(12, 45, "is:");
    SetColor(12);
    OutTextXY(34, 50, "- FREE -");
}

// Until a key is waiting: each round lights one dot in the top band (rows 1-100) and one in the
// bottom band (rows 379-478) in one colour, and puts a black dot into each, so stars come and go.
// The loop has no pause of its own; the platform paces it.
void TwinkleLoop() {
    for (;;) {
        const int16_t x1 = Random(639) + 1;
        const int16_t y1 = Random(100) + 1;
        const uint16_t k = Random(15) + 1;
        const int16_t x2 = Random(639) + 1;
        const int16_t y2 = Random(100) + 1;
        const int16_t x3 = Random(639) + 1;
        const int16_t y3 = Random(100) + 379;
        const int16_t x4 = Random(639) + 1;
        const int16_t y4 = Random(100) + 379;
        PutPixel(x1, y1, k);
        PutPixel(x2, y2, 0);
        PutPixel(x3, y3, k);
        PutPixel(x4, y4, 0);
        if (KeyAvailable()) return;
    }
}

}  // namespace

void NotesArticle() {
    // Page 1: the mailbox rules.
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    SizeLoop(4, 4, TextSizeCounter);
    SetColor(9);
    OutTextXY(90, 20, "   - Mailbox Verhalten -");
    OutTextXY(90, 40, "  =================");
    NoticeSign();
    TextSizeCounter = 1;
    SetTextStyle(0, 0, TextSizeCounter);
    SetColor(14);
    OutTextXY(10, 90, "     >>  Diese Verhaltensregeln sollten ALLE User einhalten !!! <<");
    DrawTextLines(content::kNotesRules);
    WaitKey();

    // Page 2: the facts about the magazine, and the stars.
    ClearDevice();
    SizeLoop(4, 6, TextSizeCounter);
    SetColor(12);
    OutTextXY(20, 110, "- Weitere Information! -");
    SetTextStyle(4, 0, TextSizeCounter);
    SetUserCharSize(6, 6, 3, 4);
    DrawTextLines(content::kNotesFacts);
    SetColor(14);
    OutTextXY(460, 335, "- Yeah! -");
    TextSizeCounter = 1;
    SetTextStyle(0, 0, TextSizeCounter);
    SetColor(10);
    TwinkleLoop();
    WaitKey();
}
