#include "app/console_screens.h"

#include <string>

#include "content/console_texts.h"
#include "platform/console.h"

namespace {

// n copies of a character (UTF-8), as the tables write "54 × ▒".
std::string Times(int n, std::string_view character) {
    std::string s;
    for (int i = 0; i < n; ++i) s += character;
    return s;
}

std::string Blanks(int n) { return std::string(n, ' '); }

}  // namespace

void WelcomeScreen() {
    SetTextColor(11);
    WriteLine();
    WriteLine(Blanks(11) + Times(54, "▒") + Blanks(2));
    WriteLine(Blanks(11) + "▒▒▓  - Herzlich Willkommen zur  ZEB-DISK  04/94 -  ▓▒▒█");
    WriteLine(Blanks(11) + Times(54, "▒") + "█");
    WriteLine(Blanks(13) + Times(53, "▀"));
    WriteLine();
    SetTextColor(9);
    WriteLine(Blanks(5) + "- Ab der ZEB-DISK 03/94 habe ich einen neuen MOD-Player eingebaut! -");
    SetTextColor(10);
    WriteLine(Blanks(3) + "Bitte wähle nun, ob Du auch lieber SOUND (Musik) haben willst oder nicht!");
    SetTextColor(13);
    WriteLine(content::kWelcomeGreetings);
    WriteLine();
    SetTextColor(6);
    WriteLine(Blanks(6) + "╔" + Times(63, "═") + "╗");
    WriteLine(Blanks(6) + "║ HINWEIS:  Ohne Sound ist der Bildaufbau wesentlich schneller! ║");
    WriteLine(Blanks(6) + "║  ──> Auf einem 486er DX läuft die Grafik mit Sound gut genug! ║");
    WriteLine(Blanks(6) + "╚" + Times(63, "═") + "╝");
    SetTextColor(12);
    WriteLine();
    WriteText(Blanks(20) + "Möchtest Du Sound dabei haben? (J/N)");
}

void SoundSetupHeader() {
    const std::string shade = "║" + Blanks(1) + Times(41, "▒") + Blanks(1) + "║";
    SetTextColor(1);
    WriteLine("╔" + Times(43, "═") + "╗");
    SetTextColor(9);
    WriteLine(shade);
    SetTextColor(11);
    WriteLine("║ ▒▒▓  ZEB-DISK  04/1994   (FREEWARE!)  ▓▒▒ ║");
    SetTextColor(9);
    WriteLine(shade);
    SetTextColor(1);
    WriteLine("╚" + Times(43, "═") + "╝");
    WriteLine();
    SetTextColor(12);
    WriteLine("   SPECIAL greetings to:");
    SetTextColor(10);
    WriteLine(content::kSetupGreetings);
    SetTextColor(13);
    WriteLine();
    WriteLine();
    WriteLine(" - Treffe eine AUSWAHL! -");
    SetTextColor(7);
    WriteLine();
}

void RateMenuScreen() {
    static constexpr std::string_view kRates[] = {
        "║   (1) 5000  Khz  (286/ 386SX )  ║", "║   (2) 6000  Khz  (386SX-16MHz)  ║",
        "║   (3) 8000  Khz  (386DX-25MHz)  ║", "║   (4) 9000  Khz  (386DX-33MHz)  ║",
        "║   (5) 10000 Khz  (386DX-33MHz)  ║", "║   (6) 12000 Khz  (386DX-40MHz)  ║",
        "║   (7) 14000 Khz  (486DX-25MHz)  ║", "║   (8) 16000 Khz  (486DX-33MHz)  ║",
        "║   (9) 18000 Khz  (486DX-66MHz)  ║",
    };
    SetTextColor(10);
    WriteLine(Blanks(11) + Times(54, "▒") + Blanks(2));
    WriteLine(Blanks(11) + "▒▒▓ Was fuer eine Sample Rate möchtest Du haben ?? ▓▒▒█");
    WriteLine(Blanks(11) + Times(54, "▒") + "█");
    WriteLine(Blanks(13) + Times(53, "▀"));
    SetTextColor(12);
    WriteLine();
    SetTextColor(5);
    WriteLine(Blanks(21) + "╔" + Times(33, "═") + "╗" + Blanks(1));
    for (std::string_view rate : kRates) WriteLine(Blanks(21) + std::string(rate) + Blanks(1));
    WriteLine(Blanks(21) + "╚" + Times(33, "═") + "╝" + Blanks(1));
}

void FarewellScreen() {
    SetTextColor(10);
    WriteLine(Blanks(18) + "By,By... Call soon for your MAIL-BOX ...");
    WriteLine();
    SetTextColor(12);
    WriteLine(Blanks(10) + "PS:  Ich möchte JEDEN Bitten, dem mein Programm gefaellt," + Blanks(3));
    WriteLine(Blanks(15) + "sich bei der FOLGENDEN MAIL-BOX  zu Melden  !!!" + Blanks(4));
    SetTextColor(9);
    WriteLine();
    WriteLine(content::kFarewellMailbox);
    WriteLine(content::kFarewellNetwork);
    SetTextColor(14);
    WriteLine();
    WriteLine();
    SetTextColor(3);
    for (std::string_view line : content::kFarewellGreetings) WriteLine(line);
    WriteLine();
    SetTextColor(5);
    WriteLine(Blanks(20) + Times(36, "▒"));
    SetTextColor(143);
    WriteLine(Blanks(24) + "-  Drücke  RETURN/ ENTER!  -");
    SetTextColor(5);
    WriteLine(Blanks(20) + Times(36, "▒"));
}
