// The sections of the magazine, one operation each; the menu loop dispatches to them.
#pragma once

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
