// The edition's own lines on the text-mode screens: greetings and the mailbox advertisement,
// joined from the cast at compile time.
#pragma once

#include <string_view>

#include "content/cast.h"
#include "content/join.h"

namespace content {

namespace console_parts {
inline constexpr std::string_view kComma = ", ";
inline constexpr std::string_view kBlank = " ";
inline constexpr std::string_view kGreeted1 = kGreetedFullNames[0];
inline constexpr std::string_view kGreeted2 = kGreetedFullNames[1];
inline constexpr std::string_view kGreeted3 = kGreetedFullNames[2];
inline constexpr std::string_view kNick1 = kGreetedNicknames[0];
inline constexpr std::string_view kNick2 = kGreetedNicknames[1];
inline constexpr std::string_view kNick3 = kGreetedNicknames[2];
inline constexpr std::string_view kWelcomeHead = "  - Besondere Grüße gehen an:  ";
inline constexpr std::string_view kWelcomeTail = " -";
inline constexpr std::string_view kSetupHead = "-  ";
inline constexpr std::string_view kSetupFans = " & alle ";
inline constexpr std::string_view kSetupTail = "-Fans! ;-)";
inline constexpr std::string_view kMailboxHead = "- ";
inline constexpr std::string_view kPhoneHead = "  Tel. ";
inline constexpr std::string_view kTwoBlanks = "  ";
inline constexpr std::string_view kOnline = "  24h Online  (";
inline constexpr std::string_view kMailboxTail = ") ";
inline constexpr std::string_view kNetworkHead = "                     ---  ";
inline constexpr std::string_view kNetworkNode = "-Node: ";
inline constexpr std::string_view kNetworkTail = "  ---";
inline constexpr std::string_view kGreetingsHead = "         Grüße an: ";
inline constexpr std::string_view kGreetingsRest1 = ", Bit-Bunker, Datenkeller,";
inline constexpr std::string_view kGreetingsHead2 = "         Blue Byte Box, Kaffeekränzchen, ";
inline constexpr std::string_view kGreetingsRest2 = ", Nordlicht BBS,";
inline constexpr std::string_view kGreetingsHead3 = "         Sysops Inn, Turbo-Tower, ";
inline constexpr std::string_view kGreetingsRest3 = ", Elbe-Link und Orbit! ;-)";
}  // namespace console_parts

namespace cp = console_parts;

// Welcome screen, row 9 (77 characters).
inline constexpr std::string_view kWelcomeGreetings =
    join::kText<cp::kWelcomeHead, cp::kGreeted1, cp::kComma, cp::kGreeted2, cp::kComma, cp::kGreeted3,
                cp::kWelcomeTail>;

// Sound setup header, row 8 (44 characters).
inline constexpr std::string_view kSetupGreetings =
    join::kText<cp::kSetupHead, cp::kNick1, cp::kComma, cp::kNick2, cp::kComma, cp::kNick3, cp::kSetupFans,
                kHomeNetName, cp::kSetupTail>;

// Farewell screen: the mailbox (row 6, 77), its network node (row 7, 54), greetings (rows 10-12:
// 65, 65 and 66 characters).
inline constexpr std::string_view kFarewellMailbox =
    join::kText<cp::kMailboxHead, kHomeBoxName, cp::kPhoneHead, kHomeBoxPhone, cp::kTwoBlanks, kHomeBoxSpeed,
                cp::kOnline, kAmateurNetName, cp::kBlank, kAmateurNetNode, cp::kMailboxTail>;
inline constexpr std::string_view kFarewellNetwork =
    join::kText<cp::kNetworkHead, kHomeNetName, cp::kNetworkNode, kHomeNetNode, cp::kNetworkTail>;
inline constexpr std::string_view kFarewellGreetings1 =
    join::kText<cp::kGreetingsHead, kSisterBoxName, cp::kComma, kByteOaseBoxName, cp::kGreetingsRest1>;
inline constexpr std::string_view kFarewellGreetings2 =
    join::kText<cp::kGreetingsHead2, kPixelhofBoxName, cp::kGreetingsRest2>;
inline constexpr std::string_view kFarewellGreetings3 =
    join::kText<cp::kGreetingsHead3, kBuddelBoxName, cp::kGreetingsRest3>;
inline constexpr std::string_view kFarewellGreetings[3] = {kFarewellGreetings1, kFarewellGreetings2,
                                                           kFarewellGreetings3};

}  // namespace content
