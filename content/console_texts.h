// The edition's own lines on the text-mode screens: greetings and the mailbox advertisement.
#pragma once

#include <string_view>

namespace content {

// Welcome screen, row 9 (77 characters).
extern const std::string_view kWelcomeGreetings;
// Sound setup header, row 8 (44 characters).
extern const std::string_view kSetupGreetings;
// Farewell screen: the mailbox (row 6, 77), its network node (row 7, 54), greetings (rows 10-12:
// 65, 65 and 66 characters).
extern const std::string_view kFarewellMailbox;
extern const std::string_view kFarewellNetwork;
extern const std::string_view kFarewellGreetings[3];

}  // namespace content
