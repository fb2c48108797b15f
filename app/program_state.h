// The program-wide state of one run, all in one place: a run starts from it, and so does every
// test that runs a piece of the program.
#pragma once

// Puts every program-wide variable back to its value at program start: SoundAnswer and
// SoundSettings, the console and the key queue, the Canvas and its drawing state, the registered
// fonts and driver, RandomSeed, TextSizeCounter and TextSizeCounter2, the extra menu's key and
// redraw flag, and the video tips' colour cycle and text fields. A new program-wide
// variable joins this list.
void ResetProgramState();
