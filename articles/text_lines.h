// Draws the lines of a page body in order, each in its colour (and its own style where a page
// mixes fonts).
#pragma once

#include <span>

#include "content/text_table.h"

void DrawTextLines(std::span<const content::TextLine> lines);

// Puts a text style in force, as a page's frame does before its body.
void SetTextLineStyle(const content::TextStyle& style);
