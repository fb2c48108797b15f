// The game review card, drawn under a section's frame by the adventure, action & simulation and
// jump & run sections.
#pragma once

#include "content/review_card.h"

// Draws the card's rows in Triplex at 4/7 by 3/5 and the page label in white at the bottom
// right, then waits for a key.
void ReviewCard(const content::ReviewPage& page);
