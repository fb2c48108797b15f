// The menu loop and the framing screens of graphics mode.
#pragma once

void MainMenuLoop();
void OpeningScreen();
void TitleScreen();
void MainMenuScreen();
