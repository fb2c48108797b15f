// "User zu User-Spiele Tips aus der DFÜ!": three pages in one frame.
#pragma once

// The frame every page starts with: panel, heading, the warning box with its three lines, and
// the 8x8 font for the body, in red for the first line.
void PlayerTipsFrame();
