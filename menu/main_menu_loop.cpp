// The graphics part of the program: opening and title once, then the main menu and its keys
// until "Q".
#include "articles/articles.h"
#include "menu/menu.h"
#include "platform/keyboard.h"

namespace menu {
namespace {

// The main menu's keys in the order they are compared. "Q" is not here: it opens nothing and
// ends the loop.
constexpr MenuEntry kMainMenuDispatch[] = {
    {'A', AdventureArticle},
    {'B', ActionSimulationArticle},
    {'J', JumpRunArticle},
    {'T', TopTipsArticle},
    {'P', PdTipArticle},
    {'E', ExtraMenuArticle},
    {'H', NotesArticle},
    {'K', MailboxContactsArticle},
    {'U', PlayerTipsArticle},
    {'I', NetInfoArticle},
};

}  // namespace

void RunMainMenuLoop(std::span<const MenuEntry> dispatch) {
    bool redrawMenu = true;
    OpeningScreen();
    TitleScreen();
    for (;;) {
        if (redrawMenu) MainMenuScreen();
        redrawMenu = true;
        const uint8_t menuKey = UpperCase(WaitKey());
        // An extended key arrives as two reads, 0 and then its scan code, each taken as a key.
        const MenuEntry* match = nullptr;
        for (const MenuEntry& entry : dispatch) {
            if (entry.key == menuKey) {
                match = &entry;
                break;
            }
        }
        if (match != nullptr) {
            match->article();
        } else {
            redrawMenu = false;
        }
        if (menuKey == 'Q') return;
    }
}

}  // namespace menu

void MainMenuLoop() {
    menu::RunMainMenuLoop(menu::kMainMenuDispatch);
}
