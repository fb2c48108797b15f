// The sections of the magazine, one operation each; the menu loop dispatches to them.
#pragma once

#include <cstdint>

void AdventureArticle();
void ActionSimulationArticle();
void JumpRunArticle();
void TopTipsArticle();
void PdTipArticle();
void ExtraMenuArticle();
void NotesArticle();
void MailboxContactsArticle();
void PlayerTipsArticle();
void NetInfoArticle();

// The sub-article behind key "V" of the extra menu; returns the key that closed its last page.
uint8_t VideoTipsArticle();
