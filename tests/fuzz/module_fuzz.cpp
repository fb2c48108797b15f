// Any file in place of zeb1.mod: the player loads it or refuses it, and what it loads it can
// play, loop and have its volumes changed, without reading outside what libxmp gave it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include <array>

#include "platform/sound/module_mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/zebdisk-fuzz-" + std::to_string(getpid()) + ".mod";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    platform::ModuleMixer module;
    const bool skipVolumeSlide = size > 0 && (data[0] & 1);
    if (module.Open(path, 8000, true, skipVolumeSlide) != platform::ModuleMixer::kPlaying) return 0;
    std::vector<int16_t> buffer(2 * 512);
    for (int round = 0; round < 8; ++round) {
        if (!module.Mix(buffer.data(), 512)) break;
        module.SetChannelVolumes({static_cast<uint8_t>(255 - round * 30), 255, 0, 128});
    }
    return 0;
}
