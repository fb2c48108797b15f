// The video tips' type-out: its colour cycle and the text fields of a page.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/cp437.h"

// The colour the type-out steps through: 1, 2, ..., 8, 0, 1, ... one value a column.
extern int16_t& CycleColour;

// A page's text fields as CP437 codes, each exactly 71 characters.
constexpr int kVideoFieldLength = 71;
using VideoField = std::array<uint8_t, kVideoFieldLength>;
extern std::array<VideoField, 19>& VideoLines;

// Fills VideoLines from the page's texts: a text longer than 71 characters is cut, a shorter one
// filled up with blanks; fields the page has no text for are blank.
void FillVideoLines(std::span<const platform::Cp437Text> texts);
