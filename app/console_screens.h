// The text-mode screens: welcome with the sound question, the two sound setup screens, farewell.
#pragma once

void WelcomeScreen();
void SoundSetupHeader();
void RateMenuScreen();
void FarewellScreen();
