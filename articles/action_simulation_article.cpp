// Action and simulation: four review cards under the section's Gothic heading.
#include "articles/articles.h"
#include "articles/review_page.h"
#include "content/action_reviews.h"

namespace {

void ActionFrame(platform::Cp437Text titleLine) {
    ReviewSectionFrame({20, "   - Baller/ Action/ Simulation -", 20, "  -----------------------"}, 3,
                       titleLine);
}

}  // namespace

void ActionSimulationArticle() {
    for (const content::ReviewPage& page : content::kActionPages) {
        ActionFrame(page.title);
        ReviewCard(page);
    }
}
