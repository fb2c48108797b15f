/*
 * Prints the sound outputs as lettered lines, offers each line as a screen choice too, and waits
 * until a key matches one of the letters. The chosen entry's number is returned, or kNoSoundDevice
 * for an entry marked as having no output. SilentPlayer runs the same dialog over a fixed list of
 * two.
 */
#include <algorithm>
#include <string>

#include "platform/choices.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/music_player.h"

namespace platform {

uint16_t RunDeviceDialog(const std::vector<OutputDevice>& devices) {
    auto letterOf = [](const OutputDevice& d) { return static_cast<char>('a' + d.number); };
    // Device names come from the sound system.
    for (const OutputDevice& d : devices) {
        const std::string line = Utf8ToCp437(std::string(1, letterOf(d)) + ".    " + d.name);
        WriteCp437(line);
        // The line is its choice: its first row, should a long name wrap (and the screen scroll).
        const int length = static_cast<int>(line.size());
        // With 80 columns a line of 100 characters leaves the cursor one row lower, so 100 / 80 =
        // 1 row is taken off and the choice covers columns 0 to 79.
        OfferTextChoice(static_cast<uint8_t>(letterOf(d)), std::max(0, Console().cursorRow - length / kTextColumns), 0,
                        std::min(length, kTextColumns) - 1);
        WriteLine();
    }
    WriteLine();
    WriteText("Select an output device : ");
    for (;;) {
        const uint8_t key = WaitKey();
        for (const OutputDevice& d : devices) {
            if (key != static_cast<uint8_t>(letterOf(d))) continue;
            if (d.noOutput) {
                WriteLine();
                return kNoSoundDevice;
            }
            WriteConverted(std::string(1, letterOf(d)));
            WriteLine();
            return d.number;
        }
    }
}

void SilentPlayer::ChooseOutputDevice(uint16_t& device) {
    device = RunDeviceDialog({{0, "Default output"}, {1, "No sound", true}});
}

}  // namespace platform
