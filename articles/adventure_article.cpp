// Adventure, role-play and strategy: ten review cards under the section's Gothic heading.
#include "articles/articles.h"
#include "articles/review_page.h"
#include "content/adventure_reviews.h"

namespace {

// The title font is Triplex on the first page and Sans Serif on the others.
void AdventureFrame(uint16_t titleFont, platform::Cp437Text titleLine) {
    ReviewSectionFrame({70, " - Adventure/ Rollen/ Strategie -", 70, "------------------------"}, titleFont,
                       titleLine);
}

}  // namespace

void AdventureArticle() {
    bool firstPage = true;
    for (const content::ReviewPage& page : content::kAdventurePages) {
        AdventureFrame(firstPage ? 1 : 3, page.title);
        ReviewCard(page);
        firstPage = false;
    }
}
