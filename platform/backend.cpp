#include "platform/backend.h"

#include "platform/program_end.h"
#include "platform/program_wide.h"

namespace platform {
namespace {

// Serves until a real backend is installed: nothing is shown, delays return at once, and
// waiting for a key that can never come ends the program instead of hanging.
class HeadlessBackend : public Backend {
public:
    void PollInput(KeyQueue&) override {}
    void WaitInput(KeyQueue&) override { EndProgram(3); }
    void Sleep(uint16_t, KeyQueue&) override {}
    void TextChanged(const TextScreen&) override {}
    bool OpenGraphics(const GraphicsFrame&) override { return true; }
    void GraphicsChanged() override {}
    void CloseGraphics() override {}
    MusicPlayer& Player() override { return player_; }
    void Finish(int) override {}

private:
    SilentPlayer player_;
};

// The backend is part of the program-wide state: a reset puts the headless one back.
struct InstalledBackend {
    std::unique_ptr<Backend> backend = std::make_unique<HeadlessBackend>();
};

ProgramWide<InstalledBackend>& Installed() {
    static ProgramWide<InstalledBackend> installed;
    return installed;
}

}  // namespace

Backend& CurrentBackend() { return *Installed().backend; }

void InstallBackend(std::unique_ptr<Backend> backend) {
    Installed().backend = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

}  // namespace platform
