// The two game reviews of the jump & run, sport, board and puzzle section.
#pragma once

#include "content/review_card_text.h"

namespace content {

namespace jump_run_detail {
using enum Box;
using enum MemoryUnit;

// Both entries pass the same label set, and their box lists are matched to it by position, so a
// value must be written for its place in the list. "Flummi Extrem" names no .medium and keeps the
// default, while the trilogy sets "CD-ROM"; that field must stay between .title and .processor, as
// designated initializers follow declaration order. The memory figures compare only with their
// units: 512 KByte is less than 1 MByte.
inline constexpr CardText kCards[] = {
    // A skill game for hard-core players, keyboard only, rated low.
    MakeCardText(kJumpRunCardLabels, {.title = "Flummi Extrem",
                                      .processor = {x, X, x, x},
                                      .graphics = {x, x, X, no},
                                      .sound = {x, x, no, no},
                                      .control = {X, no, no},
                                      .memory = 512,
                                      .memoryUnit = KByte,
                                      .disk = 2,
                                      .protection = {x, no, no},
                                      .language = {no, X, no},
                                      .level = {no, no, X},
                                      .description1 = "Hüpfen, Springen, Fluchen: 80 Levels nur",
                                      .description2 = "per Tastatur. Schon Level 3 ist die Hölle!",
                                      .rating = 38,
                                      .price = 39,
                                      .publisher = "Krümel Soft"}),
    // The CD-ROM edition of a well-known puzzle game together with its sequels, rated high.
    MakeCardText(kJumpRunCardLabels, {.title = "Knobelturm-Trilogie",
                                      .medium = "CD-ROM",
                                      .processor = {no, x, X, x},
                                      .graphics = {no, x, X, no},
                                      .sound = {x, X, x, no},
                                      .control = {x, X, no},
                                      .memory = 1,
                                      .memoryUnit = MByte,
                                      .disk = 3,
                                      .protection = {X, no, no},
                                      .language = {X, no, no},
                                      .level = {X, x, x},
                                      .description1 = "Der Knobel-Klassiker mit beiden Nachfolgern",
                                      .description2 = "auf CD: 600 Levels und ein Level-Editor!",
                                      .rating = 93,
                                      .price = 59,
                                      .publisher = "Pfiffikus Verlag"}),
};

}  // namespace jump_run_detail

// The order here is the page order, and each mark is typed in to match: kCards[0] carries " (1/2)"
// and kCards[1] " (2/2)". A third review therefore means a new entry and a changed total in both
// marks. The qualified name jump_run_detail::kCards keeps these cards distinct from another
// section's array of the same name.
inline constexpr ReviewPage kJumpRunPages[] = {
    ReviewPageOf(jump_run_detail::kCards[0], " (1/2)"),
    ReviewPageOf(jump_run_detail::kCards[1], " (2/2)"),
};

}  // namespace content
