// The 22 pages of the hard-disk comparison: the overview, twenty data sheets, the afterword.
#include "articles/text_lines.h"
#include "articles/top_tips.h"
#include "content/top_tips_texts.h"
#include "platform/keyboard.h"

void TopTipsPages() {
    for (std::size_t page = 0; page < std::size(content::kTopTipsBodies); ++page) {
        TopTipsFrame(content::kTopTipsHeadings[page].text);
        DrawTextLines(content::kTopTipsBodies[page]);
        // The last page returns at once: the article waits for its key.
        if (page + 1 < std::size(content::kTopTipsBodies)) WaitKey();
    }
}
