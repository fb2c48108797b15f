// Top tips and information: this edition's feature compares twenty hard disks over 22 pages.
#include "articles/top_tips.h"

#include "articles/articles.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"

void TopTipsFrame(platform::Cp437Text headingLine) {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    for (int16_t size = 1; size <= 4; ++size) {
        TextSizeCounter2 = size;
        SetTextStyle(4, 0, TextSizeCounter2);
    }
    SetColor(14);
    OutTextXY(25, 20, "    -- Top Tip  &  Top Info --");
    SetColor(6);
    OutTextXY(30, 40, "  ------------------------");
    TextSizeCounter2 = 1;
    SetTextStyle(3, 0, TextSizeCounter2);
    SetColor(10);
    OutTextXY(10, 80, headingLine);
}

// The last page's key wait is this one.
void TopTipsArticle() {
    TopTipsPages();
    WaitKey();
}
