// The program: the whole run in one straight sequence, from the welcome screen to the fade.
#pragma once

#include <cstdint>

// The key pressed at the sound question; 0 until it is answered.
extern uint8_t& SoundAnswer;

// Runs the magazine on the installed backend and returns its exit code.
int ZebDiskProgram();
