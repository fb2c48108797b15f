/*
 * Spells out greeting and mailbox lines as views of string literals, which last for the whole run,
 * with names and numbers written in directly.
 */
#include "content/console_texts.h"

namespace content {

const std::string_view kWelcomeGreetings =
    "  - Besondere Grüße gehen an:  Sabine Kowalski, Jens Hartwig, Udo Brinkmann -";

const std::string_view kSetupGreetings = "-  Sabsi, Jensi, Udo & alle ZebNet-Fans! ;-)";

const std::string_view kFarewellMailbox =
    "- ZEBRA-BOX  Tel. 040-66969-417  14400 Bps  24h Online  (KiwiNet 2:240/4170) ";
const std::string_view kFarewellNetwork = "                     ---  ZebNet-Node: 21:400/417  ---";
// One sentence runs across the three rows, so the closing commas belong to it.
const std::string_view kFarewellGreetings[3] = {
    "         Grüße an: NACHTEULE, Bitbunker, Datenkeller, Modem-Oase,",
    "         Blue Byte Box, Kaffeeklatsch, Nordlicht BBS, Pixelhafen,",
    "         Sysops Inn, Turbo-Tower, Elbe-Link und die Mailkiste! ;-)",
};

}  // namespace content
