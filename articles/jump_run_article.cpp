// Jump & run, sport, board and puzzle games: two review cards under the section's Gothic heading.
#include "articles/articles.h"
#include "articles/review_card.h"
#include "content/jump_run_reviews.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"

namespace {

void JumpRunFrame(platform::Cp437Text titleLine) {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    for (int16_t size = 1; size <= 4; ++size) {
        TextSizeCounter = size;
        SetTextStyle(4, 0, TextSizeCounter);
    }
    SetColor(14);
    OutTextXY(7, 20, "   - Jump&Run/ Sport/ Brett/ Denk -");
    SetColor(6);
    OutTextXY(10, 40, "  ---------------------------");
    for (int16_t size = 1; size <= 2; ++size) {
        TextSizeCounter = size;
        SetTextStyle(3, 0, TextSizeCounter);
    }
    SetColor(14);
    OutTextXY(10, 80, titleLine);
}

}  // namespace

void JumpRunArticle() {
    for (const content::ReviewPage& page : content::kJumpRunPages) {
        JumpRunFrame(page.title);
        ReviewCard(page);
    }
}
