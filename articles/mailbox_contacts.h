// The mailbox contacts and the list-page frame that the advertisement page draws too.
#pragma once

#include <cstdint>

#include "platform/cp437.h"

// One list page (1 to 4) of further mailboxes, with its key wait.
void MailboxListPage(int page);

// The frame of a list page: black screen, blue title bar with the yellow heading at
// (headingX, 10), light-grey body and the empty info box. Leaves colour 1, Triplex at 4/7 by
// 3/5 and thin solid lines for the two lines of the info box.
void ListPageFrame(int16_t headingX, platform::Cp437Text heading);

// The twelve boxes of a list page, two columns of six rows.
void MailboxGrid();
