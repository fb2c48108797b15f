// The window: one SDL window for the whole run, showing the text screen or the graphics frame
// through the one rendering path (RenderText/RenderGraphics), scaled nearest-neighbour into a
// 4:3 picture. All waiting is SDL's wait for the next event, woken at the latest when the next
// thing is due, so a waiting magazine costs no CPU and the window still repaints, resizes and
// closes.
#include "platform/window/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/choices.h"
#include "platform/cp437.h"
#include "platform/live/live_window.h"
#include "platform/poll_pacer.h"
#include "platform/program_end.h"
#include "platform/system_sound/system_player.h"
#include "platform/window/window_counts.h"
#include "platform/window/x11_connection.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Presenting more often than the display refreshes shows nothing more and would hold up the
// drawing at every vsync.
constexpr auto kFrameInterval = std::chrono::milliseconds(16);
// A 1994 PC took about this long for one OutTextXY. Animations that write a text a character
// at a time without pausing were seen typing at that pace; text drawn faster than this is held
// back in the window, a display frame at a time, so they still are.
constexpr auto kTextPace = std::chrono::microseconds(500);
// Blinking cells and the cursor change every 250 ms: a 2 Hz blink, as on the VGA text screen.
constexpr auto kBlinkHalfPeriod = std::chrono::milliseconds(250);
constexpr auto kPollPause = std::chrono::milliseconds(PollPacer::kPauseMs);
constexpr auto kLongestWait = std::chrono::seconds(1);

constexpr char kTitle[] = "ZEB-DISK 04/94";

class SdlBackend final : public Backend {
public:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
        CreateTextures();
        player_ = MakeSystemPlayer();
        nextBlink_ = Clock::now() + kBlinkHalfPeriod;
        Present();
    }

    ~SdlBackend() override { Close(); }
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Usable() const { return textTexture_ && graphicsTexture_; }

    void PollInput(KeyQueue& keys) override {
        keys_ = &keys;
        counts_.Polled();
        // A loop that polls shows its picture in the pause after each run of polls.
        if (pacer_.Poll()) PausePolling(keys);
        const Clock::time_point now = Clock::now();
        if (now - lastPump_ >= kFrameInterval) Pump(keys);
        StepBlink(now);
    }

    void WaitInput(KeyQueue& keys) override {
        keys_ = &keys;
        pacer_.Paused();
        // The page is complete: show it now, whatever the frame pace.
        while (keys.Empty()) {
            if (dirty_) Present();
            WaitForEvents(std::nullopt, keys);
        }
        if (dirty_) Present();
    }

    void Sleep(uint16_t ms, KeyQueue& keys) override {
        keys_ = &keys;
        pacer_.Paused();
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            Clock::time_point now = Clock::now();
            PresentIfDue(now);
            now = Clock::now();
            if (now >= deadline) return;
            WaitForEvents(deadline, keys);
        }
    }

    void TextChanged(const TextScreen& screen) override {
        screen_ = &screen;
        Changed();
    }

    bool OpenGraphics(const GraphicsFrame& frame) override {
        frame_ = &frame;
        dirty_ = true;
        return true;
    }

    void GraphicsChanged() override { Changed(); }

    void TextDrawn(const DrawnText&) override {
        const Clock::time_point now = Clock::now();
        textClock_ = std::max(textClock_, now) + kTextPace;
        if (textClock_ - now < kFrameInterval) return;
        // A frame's worth of text ahead of the period pace: show it and let the clock catch up.
        if (dirty_) Present();
        while (keys_ && Clock::now() < textClock_) WaitForEvents(textClock_, *keys_);
    }

    void CloseGraphics() override {
        frame_ = nullptr;
        dirty_ = true;
    }

    MusicPlayer& Player() override { return player_ ? *player_ : silent_; }

    void Finish(int exitCode) override {
        // A failing start leaves its message on the text screen; the window goes, so say it here.
        if (exitCode != 0 && !frame_ && screen_) ReportScreen(*screen_);
        Close();
    }

private:
    void CreateTextures() {
        textTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         kTextPixelWidth, kTextPixelHeight);
        graphicsTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             kGraphicsWidth, kGraphicsHeight);
    }

    void DestroyTextures() {
        if (textTexture_) SDL_DestroyTexture(textTexture_);
        if (graphicsTexture_) SDL_DestroyTexture(graphicsTexture_);
        textTexture_ = graphicsTexture_ = nullptr;
    }

    // Safe to enter again from within (an exit handler while the window is being destroyed).
    void Close() {
        if (!window_) return;
        SDL_Window* window = std::exchange(window_, nullptr);
        SDL_Renderer* renderer = std::exchange(renderer_, nullptr);
        player_.reset();  // its audio goes before SDL does
        DestroyTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Called after every change of the cells or the frame: while a long page is drawn the window
    // shows it at the display's pace and keeps answering the desktop.
    void Changed() {
        dirty_ = true;
        if (pacer_.Polling()) return;  // the next pause shows it
        const Clock::time_point now = Clock::now();
        if (now - lastPresent_ < kFrameInterval) return;
        if (keys_) Pump(*keys_);
        Present();
    }

    // The pause after a run of polls (see PollPacer): the picture is shown and the program sleeps
    // until one pause length after the last one ended, or until a key comes. A program slower
    // than that pace is not held up further.
    void PausePolling(KeyQueue& keys) {
        const Clock::time_point deadline = std::max(pauseEnd_ + kPollPause, Clock::now());
        for (;;) {
            Clock::time_point now = Clock::now();
            PresentIfDue(now);
            now = Clock::now();
            if (now >= deadline || !keys.Empty()) break;
            WaitForEvents(deadline, keys);
        }
        pauseEnd_ = deadline;
    }

    void PresentIfDue(Clock::time_point now) {
        if (dirty_ && now - lastPresent_ >= kFrameInterval) Present();
    }

    void StepBlink(Clock::time_point now) {
        if (now < nextBlink_) return;
        blinkVisible_ = !blinkVisible_;
        nextBlink_ = now + kBlinkHalfPeriod;
        if (!frame_) dirty_ = true;
    }

    // Waits for window events until `deadline` (none: until a key is queued), waking for the
    // blink and for a picture that is due; handles everything that arrived.
    void WaitForEvents(std::optional<Clock::time_point> deadline, KeyQueue& keys) {
        const Clock::time_point now = Clock::now();
        // A display that went away silently is noticed at the next look, within a second.
        Clock::time_point wake = std::min(deadline.value_or(Clock::time_point::max()), now + kLongestWait);
        if (!frame_) wake = std::min(wake, nextBlink_);
        if (dirty_) wake = std::min(wake, lastPresent_ + kFrameInterval);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        const int timeoutMs = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
        SDL_Event event;
        const bool got = timeoutMs > 0 && SDL_WaitEventTimeout(&event, timeoutMs) == 1;
        counts_.Woke();
        if (got) Handle(event, keys);
        Pump(keys);
        StepBlink(Clock::now());
        counts_.WriteIfAsked();
    }

    void Pump(KeyQueue& keys) {
        lastPump_ = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event, keys);
    }

    void Handle(const SDL_Event& event, KeyQueue& keys) {
        switch (event.type) {
            case SDL_QUIT: EndProgram(0);
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: EndProgram(0);
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED: dirty_ = true; break;
                    default: break;
                }
                break;
            case SDL_RENDER_DEVICE_RESET:
                DestroyTextures();
                CreateTextures();
                dirty_ = true;
                break;
            case SDL_RENDER_TARGETS_RESET: dirty_ = true; break;
            case SDL_KEYDOWN: KeyDown(event.key, keys); break;
            case SDL_TEXTINPUT: QueueTextInput(event.text.text, keys); break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) Click(event.button.x, event.button.y, keys);
                break;
            default: break;
        }
    }

    void KeyDown(const SDL_KeyboardEvent& key, KeyQueue& keys) {
        const SDL_Keycode code = key.keysym.sym;
        const char32_t layoutChar = (code & SDLK_SCANCODE_MASK) ? 0 : static_cast<char32_t>(code);
        const WindowKeyMods mods{(key.keysym.mod & KMOD_CTRL) != 0, (key.keysym.mod & KMOD_ALT) != 0,
                                 (key.keysym.mod & KMOD_NUM) != 0};
        const WindowKey mapped = MapKeyDown(static_cast<uint16_t>(key.keysym.scancode), layoutChar, mods);
        switch (mapped.kind) {
            case WindowKey::Kind::kNone: break;
            case WindowKey::Kind::kCode: keys.Push(mapped.value); break;
            case WindowKey::Kind::kExtended: keys.PushExtended(mapped.value); break;
            case WindowKey::Kind::kToggleFullscreen:
                if (!key.repeat) ToggleFullscreen();
                break;
        }
    }

    // A left click on the picture: the key of the choice there, a page turn elsewhere.
    void Click(int windowX, int windowY, KeyQueue& keys) {
        int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        if (windowWidth <= 0 || windowHeight <= 0) return;
        // The drawable area can have more pixels than the window has points (high DPI).
        const int x = static_cast<int>(static_cast<long long>(windowX) * outputWidth / windowWidth);
        const int y = static_cast<int>(static_cast<long long>(windowY) * outputHeight / windowHeight);
        int pictureX, pictureY;
        if (!PicturePoint(FitPicture(outputWidth, outputHeight), kGraphicsWidth,
                          frame_ ? kGraphicsHeight : kTextPixelHeight, x, y, pictureX, pictureY))
            return;
        if (const auto key = KeyOfPointer(pictureX, pictureY)) keys.Push(*key);
    }

    void ToggleFullscreen() {
        const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (!fullscreen) {
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        }
        SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Without a window manager SDL keeps the full-screen size as the window's own on the way
        // back and draws for it into the smaller window; the size it had is set again.
        if (fullscreen) {
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
        dirty_ = true;
    }

    // Converts the whole picture, then shows it; the frame cannot change meanwhile (one thread).
    void Present() {
        lastPresent_ = Clock::now();
        dirty_ = false;
        counts_.PictureShown();
        SDL_Texture* texture;
        int width, height;
        if (frame_) {
            width = kGraphicsWidth;
            height = kGraphicsHeight;
            pixels_.resize(static_cast<std::size_t>(width) * height);
            RenderGraphics(*frame_, pixels_);
            texture = graphicsTexture_;
        } else {
            width = kTextPixelWidth;
            height = kTextPixelHeight;
            pixels_.resize(static_cast<std::size_t>(width) * height);
            RenderText(*screen_, blinkVisible_, pixels_);
            if (blinkVisible_) DrawTextCursor(*screen_, pixels_);
            texture = textTexture_;
        }
        SDL_UpdateTexture(texture, nullptr, pixels_.data(), width * static_cast<int>(sizeof(uint32_t)));

        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        const PictureRect fit = FitPicture(outputWidth, outputHeight);
        const SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
        SDL_RenderPresent(renderer_);
    }

    static void ReportScreen(const TextScreen& screen) {
        std::vector<std::string> rows;
        for (int row = 0; row < kTextRows; ++row) rows.push_back(RowText(screen, row));
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        for (const std::string& row : rows) std::fprintf(stderr, "%s\n", row.c_str());
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* textTexture_ = nullptr;
    SDL_Texture* graphicsTexture_ = nullptr;
    const TextScreen* screen_ = &Console();
    const GraphicsFrame* frame_ = nullptr;  // set while graphics mode is shown
    std::vector<uint32_t> pixels_;
    bool dirty_ = true;
    bool blinkVisible_ = true;
    Clock::time_point lastPresent_{};
    Clock::time_point textClock_{};  // where text output would stand at the period pace
    Clock::time_point lastPump_{};
    // The queue the program reads keys from, as it was last handed over; events that come while
    // the program draws go there too. Until the first read they wait in SDL's queue.
    KeyQueue* keys_ = nullptr;
    Clock::time_point nextBlink_{};
    Clock::time_point pauseEnd_{};
    PollPacer pacer_;
    SDL_Rect windowed_{};  // the window's place before it went full screen
    std::unique_ptr<MusicPlayer> player_;
    SilentPlayer silent_;
    WindowCounts counts_;
};

// The X server went away: nothing of the window can be closed any more. The music stops, the
// program says so and ends at once, without the exit handlers that would close the window.
[[noreturn]] void DisplayLost() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::fflush(stdout);
    std::fprintf(stderr, "zebdisk: the connection to the display was lost\n");
    std::_Exit(exit_status::kDisplayLost);
}

// A display to open: X11 or Wayland. Without one SDL would try the console's DRM device and take
// over a text terminal that the terminal backend serves better.
bool DisplayPresent() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace

std::unique_ptr<Backend> TryMakeSdlBackend() {
    if (!DisplayPresent()) return nullptr;
    // SDL's software renderer: the picture is one 640x480 texture stretched nearest-neighbour
    // into the window, a job for a memory copy. A GL renderer does no more for it, yet loads a
    // GL driver that, without a GPU (llvmpipe), starts two pools of threads as large as the
    // number of CPUs and holds some 90 MB. Even the software renderer would load it: asked for
    // the window surface, SDL first opens a hidden GL window to see whether GL would make a
    // faster one. These hints keep GL out altogether; the environment (SDL_RENDER_DRIVER,
    // SDL_FRAMEBUFFER_ACCELERATION) can still choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;

    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = InitialWindowScale(usable.w, usable.h);
    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kGraphicsWidth * scale,
                                          kGraphicsHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window) {
        SDL_Quit();
        return nullptr;
    }
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) OnX11ConnectionLost(DisplayLost);
    SDL_SetWindowMinimumSize(window, kGraphicsWidth / 4, kGraphicsHeight / 4);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // Only a click counts (a choice, a page turn): the mouse's motion need not wake a waiting page.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_IGNORE);
    SDL_EventState(SDL_MOUSEWHEEL, SDL_IGNORE);
    SDL_StartTextInput();
    auto backend = std::make_unique<SdlBackend>(window, renderer);
    if (!backend->Usable()) return nullptr;  // its destructor closes the window
    return backend;
}

}  // namespace platform
