// A review page: the section's frame and the game review card under it, drawn by the adventure,
// action & simulation and jump & run sections.
#pragma once

#include <cstdint>

#include "content/review_card_text.h"
#include "platform/cp437.h"

// A review section's heading: its Gothic line and the rule under it, each at its own x.
struct ReviewSectionHeading {
    int16_t x;
    platform::Cp437Text text;
    int16_t ruleX;
    platform::Cp437Text rule;
};

// The frame of a review page: a cleared black screen, the section's heading in Gothic at size 4
// (yellow, the rule brown), and the card's title line in yellow at size 2 of `titleFont`.
void ReviewSectionFrame(const ReviewSectionHeading& heading, uint16_t titleFont,
                        platform::Cp437Text titleLine);

// Draws the card's rows in Triplex at 4/7 by 3/5 and the page label in white at the bottom
// right, then waits for a key.
void ReviewCard(const content::ReviewPage& page);
