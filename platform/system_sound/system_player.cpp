#include "platform/system_sound/system_player.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/sound/module_player.h"

namespace platform {
namespace {

constexpr int kMaxSystemDevices = 14;       // entries 1-14; 0 is the default output, the last "No sound"
constexpr std::size_t kMaxNameLength = 60;  // "a.    " and the name stay on one console row

// Sound libraries (ALSA above all) write their complaints to stderr, which in the terminal
// backend is the screen. The player keeps them off it: a missing sound device is no message.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

std::string ShortName(const char* name) {
    std::string cp437 = Utf8ToCp437(name ? name : "");
    if (cp437.size() > kMaxNameLength) cp437.resize(kMaxNameLength);
    return Cp437ToUtf8(cp437);
}

class SystemPlayer : public ModulePlayer {
public:
    ~SystemPlayer() override {
        StopModule();
        if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void InitPlayer() override {
        QuietStderr quiet;
        if (!audioUp_) audioUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        devices_ = {{0, "System default output"}};
        systemNames_.clear();
        if (audioUp_) {
            const int count = SDL_GetNumAudioDevices(0);
            for (int i = 0; i < count && i < kMaxSystemDevices; ++i) {
                const char* name = SDL_GetAudioDeviceName(i, 0);
                if (!name) continue;
                systemNames_.emplace_back(name);
                devices_.push_back({static_cast<uint8_t>(systemNames_.size()), ShortName(name)});
            }
        }
        devices_.push_back({static_cast<uint8_t>(devices_.size()), "No sound", true});
    }

    void StopModule() override {
        if (output_ != 0) {
            SDL_CloseAudioDevice(output_);  // returns once the audio thread has left the mixer
            output_ = 0;
        }
        module_.reset();
    }

private:
    uint16_t Start(unsigned device, int rate, bool skipVolumeSlide, bool repeat,
                   const std::string& path) override {
        if (output_ != 0) return ModuleMixer::kAlreadyPlaying;
        if (devices_.empty()) InitPlayer();
        if (device == kNoSoundDevice || device > systemNames_.size()) return ModuleMixer::kNoOutput;
        if (!audioUp_) return ModuleMixer::kOutputFailed;

        uint16_t status;
        auto module = OpenModule(path, rate, repeat, skipVolumeSlide, status);
        if (!module) return status;

        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 512;
        wanted.callback = &SystemPlayer::Feed;
        wanted.userdata = module.get();
        SDL_AudioSpec obtained{};
        const char* name = device == 0 ? nullptr : systemNames_[device - 1].c_str();
        SDL_AudioDeviceID output;
        {
            QuietStderr quiet;
            // No allowed changes: SDL converts our rate and format to whatever the device wants.
            output = SDL_OpenAudioDevice(name, 0, &wanted, &obtained, 0);
        }
        if (output == 0) return ModuleMixer::kOutputFailed;
        module_ = std::move(module);
        output_ = output;
        SDL_PauseAudioDevice(output_, 0);
        return ModuleMixer::kPlaying;
    }

    // SDL's audio thread: mix the next piece straight into SDL's buffer.
    static void Feed(void* module, Uint8* stream, int length) {
        static_cast<ModuleMixer*>(module)->Mix(reinterpret_cast<int16_t*>(stream), length / 4);
    }

    bool audioUp_ = false;
    std::vector<std::string> systemNames_;  // SDL's names of entries 1..n
    SDL_AudioDeviceID output_ = 0;
};

}  // namespace

std::unique_ptr<MusicPlayer> MakeSystemPlayer() {
    return std::make_unique<SystemPlayer>();
}

}  // namespace platform
