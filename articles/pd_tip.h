// "   - PD Tip des Monats -": one fact sheet between two lettered boxes.
#pragma once

#include <cstdint>

// The lettered box in perspective, its front face's left edge at x = left: the outlines in the
// current colour, the top and right faces in the current fill style, the front face magenta,
// then "PD" in white in the current font and scale.
void PdCube(int16_t left);
// Its first part, outlines and faces (the page sets the letters' font in between for the left
// box), and its second part, the letters.
void PdCubeBox(int16_t left);
void PdCubeLetters(int16_t left);
