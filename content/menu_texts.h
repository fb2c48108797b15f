// The edition's own words on the title and main menu screens. The people and mailboxes come from
// the cast; the texts are joined at compile time, so the screens draw constants.
#pragma once

#include <string_view>

#include "content/cast.h"
#include "content/join.h"

namespace content {

namespace menu_parts {
inline constexpr std::string_view kCreditTail = " .... und ist:  FREEWARE  ;-)";
inline constexpr std::string_view kMailboxHead = "MailBox Nr. ";
inline constexpr std::string_view kMailboxTail = ", 19200 Bps, 24h Online";
inline constexpr std::string_view kThanksHead = "Thanks to: ";
inline constexpr std::string_view kThanked = kGreetedFullNames[1];
inline constexpr std::string_view kThankedInitial = kThanked.substr(0, 1);
inline constexpr std::string_view kInitialMark = ". ";
inline constexpr std::string_view kThankedSurname = join::After(kThanked, ' ');
inline constexpr std::string_view kAuthorHead = "For MailBox User only ? (PD)   1994 by: ";
inline constexpr std::string_view kAuthorTail = " !!!";
inline constexpr std::string_view kGreetingsHead = "- GREETINGS to: ";
inline constexpr std::string_view kSlash = "/";
// Room for the personal greeting, which is drawn over the blanks.
inline constexpr std::string_view kGreetingsTail = "  (                           )";
// It starts with a blank, so its first letter keeps clear of the "(" it is drawn over.
inline constexpr std::string_view kGreetingHead = " Hi ";
inline constexpr std::string_view kGreetedFirstName = join::Before(kGreetedFullNames[0], ' ');
inline constexpr std::string_view kGreetingTail = ", Du bist spitze!";
}  // namespace menu_parts

// Title screen: the second credit line (the author's handle first) and the mailbox line.
inline constexpr std::string_view kCreditHandleLine = join::kText<kEditorHandle, menu_parts::kCreditTail>;
inline constexpr std::string_view kMailboxLine =
    join::kText<menu_parts::kMailboxHead, kHomeBoxPhone, menu_parts::kMailboxTail>;

// Main menu: the words on the drawn monitor, two lines of two words; the right-hand pair shows
// the author's handle split at its hyphen.
inline constexpr std::string_view kMockWord1 = "Autor";
inline constexpr std::string_view kMockWord2 = "Sysop";
inline constexpr std::string_view kMockWord3 = kEditorHandle.substr(0, kEditorHandle.find('-') + 1);
inline constexpr std::string_view kMockWord4 = join::After(kEditorHandle, '-');

inline constexpr std::string_view kThanksLine =
    join::kText<menu_parts::kThanksHead, menu_parts::kThankedInitial, menu_parts::kInitialMark,
                menu_parts::kThankedSurname>;
inline constexpr std::string_view kAuthorLine =
    join::kText<menu_parts::kAuthorHead, kEditorHandle, menu_parts::kAuthorTail>;
inline constexpr std::string_view kGreetingsLine =
    join::kText<menu_parts::kGreetingsHead, kSisterBoxName, menu_parts::kSlash, kByteOaseBoxName,
                menu_parts::kSlash, kPixelhofBoxName, menu_parts::kSlash, kBuddelBoxName,
                menu_parts::kGreetingsTail>;
inline constexpr std::string_view kPersonalGreeting =
    join::kText<menu_parts::kGreetingHead, menu_parts::kGreetedFirstName, menu_parts::kGreetingTail>;

}  // namespace content
