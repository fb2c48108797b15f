// Action and simulation: four review cards under the section's Gothic heading.
#include "articles/articles.h"
#include "articles/review_card.h"
#include "content/action_reviews.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"

namespace {

void ActionFrame(platform::Cp437Text titleLine) {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    for (int16_t size = 1; size <= 4; ++size) {
        TextSizeCounter = size;
        SetTextStyle(4, 0, TextSizeCounter);
    }
    SetColor(14);
    OutTextXY(20, 20, "   - Baller/ Action/ Simulation -");
    SetColor(6);
    OutTextXY(20, 40, "  -----------------------");
    for (int16_t size = 1; size <= 2; ++size) {
        TextSizeCounter = size;
        SetTextStyle(3, 0, TextSizeCounter);
    }
    SetColor(14);
    OutTextXY(10, 80, titleLine);
}

}  // namespace

void ActionSimulationArticle() {
    for (const content::ReviewPage& page : content::kActionPages) {
        ActionFrame(page.title);
        ReviewCard(page);
    }
}
