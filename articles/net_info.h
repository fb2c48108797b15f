// "INFO zu DFÜ-Netze etc. ...": six pages in one frame.
#pragma once

#include <cstdint>

// The frame every page starts with: panel, heading, heading box, body box, and the body's
// Triplex scale, ending with the colour of the page's first line.
void NetInfoFrame(uint8_t firstLineColour);
