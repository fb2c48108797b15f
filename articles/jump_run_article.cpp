// Jump & run, sport, board and puzzle games: two review cards under the section's Gothic heading.
#include "articles/articles.h"
#include "articles/review_page.h"
#include "content/jump_run_reviews.h"

namespace {

void JumpRunFrame(platform::Cp437Text titleLine) {
    ReviewSectionFrame({7, "   - Jump&Run/ Sport/ Brett/ Denk -", 10, "  ---------------------------"}, 3,
                       titleLine);
}

}  // namespace

void JumpRunArticle() {
    for (const content::ReviewPage& page : content::kJumpRunPages) {
        JumpRunFrame(page.title);
        ReviewCard(page);
    }
}
