// The edition's own words on the title and main menu screens.
#pragma once

#include "content/line.h"

namespace content {

// Title screen: the second credit line and the mailbox line.
inline constexpr auto kCreditHandleLine = Line<"{editor} .... und ist:  FREEWARE  ;-)">;
inline constexpr auto kMailboxLine = Line<"MailBox Nr. {homePhone}, 19200 Bps, 24h Online">;

// Main menu: the words on the drawn monitor, two lines of two words; the right-hand pair shows
// the author's handle.
inline constexpr auto kMockWord1 = Line<"Autor", 5>;
inline constexpr auto kMockWord2 = Line<"Sysop", 5>;
inline constexpr auto kMockWord3 = Line<"{editor.first}", 4>;
inline constexpr auto kMockWord4 = Line<"{editor.last}", 6>;

inline constexpr auto kThanksLine = Line<"Thanks to: {greeted2.initial}. {greeted2.last}">;
inline constexpr auto kAuthorLine = Line<"For MailBox User only ? (PD)   1994 by: {editor} !!!">;
// The blanks in parentheses make room for the personal greeting, which is drawn over them. It
// starts with a blank, so its first letter keeps clear of the "(".
inline constexpr auto kGreetingsLine =
    Line<"- GREETINGS to: {sisterBox}/{harbourBox}/{pixelhof}/ORBIT  (                           )", 82>;
inline constexpr auto kPersonalGreeting = Line<" Hi {greeted1.first}, Du bist spitze!", 27>;

}  // namespace content
