// The edition's own lines on the text-mode screens: greetings and the mailbox advertisement.
#pragma once

#include "content/line.h"

namespace content {

// Welcome screen, row 9: shown before the reader's first key.
inline constexpr auto kWelcomeGreetings =
    EarlyLine<"  - Besondere Grüße gehen an:  {greeted1}, {greeted2}, {greeted3} -", 77>;

// Sound setup header, row 8.
inline constexpr auto kSetupGreetings = Line<"-  {nick1}, {nick2}, {nick3} & alle {homeNet}-Fans! ;-)", 44>;

// Farewell screen: the mailbox (row 6), its network node (row 7), greetings (rows 10-12).
inline constexpr auto kFarewellMailbox =
    Line<"- {homeBox}  Tel. {homePhone}  {homeSpeed}  24h Online  ({amateurNet} {amateurNode}) ", 77>;
inline constexpr auto kFarewellNetwork =
    Line<"                     ---  {homeNet}-Node: {homeNode}  ---", 54>;
inline constexpr platform::Cp437Text kFarewellGreetings[3] = {
    Line<"         Grüße an: {sisterBox}, {harbourBox}, {byteOase}, DATENKELLER,", 65>,
    Line<"         {pixelhof}, WOLKENKUCKUCK, DRAHTESEL-BOX, KAFFEEKRÄNZCHEN,", 65>,
    Line<"         {buddel}, NORDLICHT, FUCHSBAU, NEBELHORN und ELBE-LINK! ;-)", 66>,
};

}  // namespace content
