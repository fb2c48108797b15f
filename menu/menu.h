// The menu loop and the framing screens of graphics mode.
#pragma once

#include <cstdint>
#include <span>

void MainMenuLoop();
void OpeningScreen();
void TitleScreen();
void MainMenuScreen();

namespace menu {

// One line of a dispatch table: an upper-case key and the article it opens.
struct MenuEntry {
    uint8_t key;
    void (*article)();
};

// MainMenuLoop over a given table (tests pass their own articles).
void RunMainMenuLoop(std::span<const MenuEntry> dispatch);

}  // namespace menu
