/*
 * Writes the program's text pages row by row, each row in the colour last set, so the order of the
 * SetTextColor and WriteLine calls is the layout. Nothing here clears the screen or waits for a
 * key: ZebDiskProgram and SoundSetup clear before each call and read the keys themselves. Where a
 * key answers a question, the page also offers it as a choice, with a box of cells worked out from
 * the cursor position just after the writing.
 */
#include "app/console_screens.h"

#include "content/console_texts.h"
#include "platform/choices.h"
#include "platform/console.h"

using platform::Exactly;

// Every row is written as it appears. Rows made of counted runs of blanks and box or shade
// characters carry their length, so a run one character short stops the build.

void WelcomeScreen() {
    SetTextColor(11);
    WriteLine();
    // The panel is 54 characters wide after 11 blanks. The rows under this one are one longer for
    // the █, and the ▀ row starts two columns further in (13 + 53 = 66), so both end in the same
    // column and look like a shadow to the right and below.
    WriteLine(Exactly(67, "           ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒  "));
    // Rows with words in them have no length check: 11 + 3 + 48 + 3 + 1 = 66 must be kept by hand,
    // or the right edge breaks.
    WriteLine("           ▒▒▓  - Herzlich Willkommen zur  ZEB-DISK  04/94 -  ▓▒▒█");
    WriteLine(Exactly(66, "           ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒█"));
    WriteLine(Exactly(66, "             ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"));
    WriteLine();
    SetTextColor(9);
    WriteLine("     - Ab der ZEB-DISK 03/94 habe ich einen neuen MOD-Player eingebaut! -");
    SetTextColor(10);
    WriteLine("   Bitte wähle nun, ob Du auch lieber SOUND (Musik) haben willst oder nicht!");
    SetTextColor(13);
    WriteLine(content::kWelcomeGreetings);
    WriteLine();
    SetTextColor(6);
    WriteLine(Exactly(71, "      ╔═══════════════════════════════════════════════════════════════╗"));
    WriteLine("      ║ HINWEIS:  Ohne Sound ist der Bildaufbau wesentlich schneller! ║");
    WriteLine("      ║  ──> Auf einem 486er DX läuft die Grafik mit Sound gut genug! ║");
    WriteLine(Exactly(71, "      ╚═══════════════════════════════════════════════════════════════╝"));
    SetTextColor(12);
    WriteLine();
    // WriteText, not WriteLine: the cursor must stay behind the closing bracket, because the boxes
    // of both choices are counted back from it.
    WriteText("                    Möchtest Du Sound dabei haben? (J/N)");
    // "(J" and "N)", behind which the cursor stands; a button for either says what it answers.
    const int row = platform::Console().cursorRow, behind = platform::Console().cursorColumn;
    // Counted back from the cursor, the five characters of "(J/N)" stand at 5, 4, 3, 2 and 1, so
    // the slash at 3 belongs to neither box. The indent may change freely, but text added behind
    // the bracket would shift both boxes off their letters.
    platform::OfferTextChoice('J', row, behind - 5, behind - 4, "Ja, mit Sound");
    platform::OfferTextChoice('N', row, behind - 2, behind - 1, "Nein, ohne Sound");
}

// Writes only the top of the setup page and leaves colour 7 and an empty row for what SoundSetup
// lets follow.
void SoundSetupHeader() {
    SetTextColor(1);
    WriteLine(Exactly(45, "╔═══════════════════════════════════════════╗"));
    SetTextColor(9);
    WriteLine(Exactly(45, "║ ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ ║"));
    SetTextColor(11);
    // Unchecked row, 45 wide like its neighbours: 5 for the left edge, 35 for the text with its
    // blanks, 5 for the right edge.
    WriteLine("║ ▒▒▓  ZEB-DISK  04/1994   (FREEWARE!)  ▓▒▒ ║");
    SetTextColor(9);
    WriteLine(Exactly(45, "║ ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ ║"));
    SetTextColor(1);
    WriteLine(Exactly(45, "╚═══════════════════════════════════════════╝"));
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

// A rate row just written: its key types the rate, the row inside the frame is its box.
static void RateChoice(uint8_t key) {
    // WriteLine has already moved on to the next row, hence cursorRow - 1; call this straight
    // after the row it belongs to. Counting columns from 0, the frame stands at 21 and 55 and the
    // 33 characters between them fill 22 to 54.
    platform::OfferTextChoice(key, platform::Console().cursorRow - 1, 22, 54);
}

void RateMenuScreen() {
    SetTextColor(10);
    WriteLine(Exactly(67, "           ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒  "));
    WriteLine("           ▒▒▓ Was fuer eine Sample Rate möchtest Du haben ?? ▓▒▒█");
    WriteLine(Exactly(66, "           ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒█"));
    WriteLine(Exactly(66, "             ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"));
    SetTextColor(12);
    WriteLine();
    SetTextColor(5);
    WriteLine(Exactly(57, "                     ╔═════════════════════════════════╗ "));
    // Digits and rates must agree with kRates in MixRateForKey, which is indexed by the digit: row
    // (4) shows 9000 and kRates[3] is 9000. Changing a row here alone would offer one rate and set
    // another.
    WriteLine(Exactly(57, "                     ║   (1) 5000  Khz  (286/ 386SX )  ║ "));
    RateChoice('1');
    WriteLine(Exactly(57, "                     ║   (2) 6000  Khz  (386SX-16MHz)  ║ "));
    RateChoice('2');
    WriteLine(Exactly(57, "                     ║   (3) 8000  Khz  (386DX-25MHz)  ║ "));
    RateChoice('3');
    WriteLine(Exactly(57, "                     ║   (4) 9000  Khz  (386DX-33MHz)  ║ "));
    RateChoice('4');
    WriteLine(Exactly(57, "                     ║   (5) 10000 Khz  (386DX-33MHz)  ║ "));
    RateChoice('5');
    WriteLine(Exactly(57, "                     ║   (6) 12000 Khz  (386DX-40MHz)  ║ "));
    RateChoice('6');
    WriteLine(Exactly(57, "                     ║   (7) 14000 Khz  (486DX-25MHz)  ║ "));
    RateChoice('7');
    WriteLine(Exactly(57, "                     ║   (8) 16000 Khz  (486DX-33MHz)  ║ "));
    RateChoice('8');
    WriteLine(Exactly(57, "                     ║   (9) 18000 Khz  (486DX-66MHz)  ║ "));
    RateChoice('9');
    WriteLine(Exactly(57, "                     ╚═════════════════════════════════╝ "));
}

// Returns without waiting; the RETURN it asks for is read by the ReadLine in ZebDiskProgram.
void FarewellScreen() {
    SetTextColor(10);
    WriteLine("                  By,By... Call soon for your MAIL-BOX ...");
    WriteLine();
    SetTextColor(12);
    WriteLine(Exactly(70, "          PS:  Ich möchte JEDEN Bitten, dem mein Programm gefaellt,   "));
    WriteLine(Exactly(66, "               sich bei der FOLGENDEN MAIL-BOX  zu Melden  !!!    "));
    SetTextColor(9);
    WriteLine();
    WriteLine(content::kFarewellMailbox);
    WriteLine(content::kFarewellNetwork);
    SetTextColor(14);
    WriteLine();
    WriteLine();
    SetTextColor(3);
    // One row per entry, so a longer list pushes the prompt further down the screen.
    for (platform::Cp437Text line : content::kFarewellGreetings) WriteLine(line);
    WriteLine();
    SetTextColor(5);
    WriteLine(Exactly(56, "                    ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒"));
    // 143 is 128 + 15: by the PC text-mode convention, the blink bit added to white.
    SetTextColor(143);
    // 28 characters after 24 blanks, centred on bars of 36 after 20, which leaves four columns
    // free on either side.
    WriteLine("                        -  Drücke  RETURN/ ENTER!  -");
    SetTextColor(5);
    WriteLine(Exactly(56, "                    ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒"));
}
