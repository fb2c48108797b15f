// Top tips and information: the page frame that every page of the section starts with, and the
// page sequence, which lives in a source file of its own.
#pragma once

#include "platform/cp437.h"

// Clears the screen and draws the section title, its underline and the page's heading line
// (which ends in the page label); leaves Sans Serif at size 1 for the page's rows.
void TopTipsFrame(platform::Cp437Text headingLine);

// Pages 1 to 22, with a key wait after each but the last.
void TopTipsPages();
