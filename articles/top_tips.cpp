// Top tips and information: this edition's feature compares twenty hard disks over 22 pages, the
// overview, twenty data sheets and the afterword.
#include "articles/articles.h"
#include "articles/text_lines.h"
#include "content/top_tips_texts.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace {

// Clears the screen and draws the section title, its underline and the page's heading line
// (which ends in the page label); leaves Sans Serif at size 1 for the page's rows.
void TopTipsFrame(platform::Cp437Text headingLine) {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    SizeLoop(4, 4, TextSizeCounter2);
    SetColor(14);
    OutTextXY(25, 20, "    -- Top Tip  &  Top Info --");
    SetColor(6);
    OutTextXY(30, 40, "  ------------------------");
    TextSizeCounter2 = 1;
    SetTextStyle(3, 0, TextSizeCounter2);
    SetColor(10);
    OutTextXY(10, 80, headingLine);
}

}  // namespace

void TopTipsArticle() {
    for (std::size_t page = 0; page < std::size(content::kTopTipsBodies); ++page) {
        TopTipsFrame(content::kTopTipsHeadings[page].text);
        DrawTextLines(content::kTopTipsBodies[page]);
        WaitKey();
    }
}
