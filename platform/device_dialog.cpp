#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/music_player.h"

namespace platform {

uint16_t RunDeviceDialog(const std::vector<OutputDevice>& devices) {
    auto letterOf = [](const OutputDevice& d) { return static_cast<char>('a' + d.number); };
    // Device names come from the sound system.
    for (const OutputDevice& d : devices) {
        WriteConverted(std::string(1, letterOf(d)) + ".    " + d.name);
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
