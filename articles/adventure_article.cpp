// Adventure, role-play and strategy: ten review cards under the section's Gothic heading. This
// file owns the review card that the action and jump & run sections draw too.
#include "articles/articles.h"
#include "articles/review_card.h"
#include "articles/text_lines.h"
#include "content/adventure_reviews.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"

void ReviewSectionFrame(const ReviewSectionHeading& heading, uint16_t titleFont,
                        platform::Cp437Text titleLine) {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    for (int16_t size = 1; size <= 4; ++size) {
        TextSizeCounter = size;
        SetTextStyle(4, 0, TextSizeCounter);
    }
    SetColor(14);
    OutTextXY(heading.x, 20, heading.text);
    SetColor(6);
    OutTextXY(heading.ruleX, 40, heading.rule);
    for (int16_t size = 1; size <= 2; ++size) {
        TextSizeCounter = size;
        SetTextStyle(titleFont, 0, TextSizeCounter);
    }
    SetColor(14);
    OutTextXY(10, 80, titleLine);
}

namespace {

// The title font is Triplex on the first page and Sans Serif on the others.
void AdventureFrame(uint16_t titleFont, platform::Cp437Text titleLine) {
    ReviewSectionFrame({70, " - Adventure/ Rollen/ Strategie -", 70, "------------------------"}, titleFont,
                       titleLine);
}

}  // namespace

void ReviewCard(const content::ReviewPage& page) {
    SetColor(11);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(4, 7, 3, 5);
    DrawTextLines(page.card);
    SetColor(15);
    OutTextXY(550, 450, page.label);
    WaitKey();
}

void AdventureArticle() {
    bool firstPage = true;
    for (const content::ReviewPage& page : content::kAdventurePages) {
        AdventureFrame(firstPage ? 1 : 3, page.title);
        ReviewCard(page);
        firstPage = false;
    }
}
