// Placeholder until the menu lands.
#include "menu/menu.h"

void MainMenuLoop() {}
