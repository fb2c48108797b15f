// The browser tab: one canvas showing the text screen or the graphics frame through the one
// rendering path (RenderText/RenderGraphics), keys from the page's keydown events mapped as in the
// window, and the music mixed by libxmp into WebAudio. The page's side is zebdisk-page.js
// (browser_page.js here); the calls below are all that passes between the two.
//
// Every wait hands the tab back to the browser (Asyncify unwinds the program's stack and
// rewinds it when the wait ends): a page that waits for a key has no timer running at all in
// graphics mode, and one every 250 ms for the blink in text mode.
#include "platform/browser/browser_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/choices.h"
#include "platform/key_script.h"
#include "platform/live/live_window.h"
#include "platform/live/pacing.h"
#include "platform/program_end.h"
#include "platform/screen_text.h"
#include "platform/sound/module_player.h"

// clang-format off
// A picture for the canvas, of which only the `count` areas (x, y, w, h each) are new.
EM_JS(void, zeb_page_show, (const uint8_t* rgba, int width, int height, const int* areas, int count), {
    Module.page.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                     HEAP32.subarray(areas >> 2, (areas >> 2) + 4 * count));
});
// The next key or click: usage | mods << 16, its text in `text`; -1 when none is waiting.
EM_JS(int, zeb_page_next_event, (char* text, int size), {
    const event = Module.page.nextEvent();
    if (!event) return -1;
    stringToUTF8(event.text, text, size);
    return event.code;
});
// Resolves after ms milliseconds, or at once when a key or click comes; ms < 0: only then.
// ranMs: how long the program has run so far between its waits, in all; presentMs: how much
// of that went into rendering and putting up pictures.
EM_ASYNC_JS(void, zeb_page_wait, (double ms, double ranMs, double presentMs), {
    await Module.page.wait(ms, ranMs, presentMs);
});
EM_JS(void, zeb_page_message, (const char* text), {
    Module.page.message(UTF8ToString(text));
});
// The deep link's key script: its length in bytes, and with `into` the script itself, once.
EM_JS(int, zeb_page_deep_link, (char* into, int size), {
    const keys = Module.page.deepLink(into != 0);
    if (into) stringToUTF8(keys, into, size);
    return lengthBytesUTF8(keys);
});
// The deep link's screen after its keys (`screens=N`): the N-th screen begun once its last key is
// read (see ScreensSinceKey); -1 when the link names none.
EM_JS(int, zeb_page_deep_link_screens, (), {
    return Module.page.deepLinkScreens ? Module.page.deepLinkScreens() : -1;
});
// The choices on the screen now, for the page's buttons and its keyboard: begin, one call each,
// and the picture's height (400 in text mode, 480 in graphics) at the end.
EM_JS(void, zeb_page_choices_begin, (bool typing), {
    Module.page.choicesBegin(typing);
});
EM_JS(void, zeb_page_choice, (int key, int x0, int y0, int x1, int y1, const char* label), {
    Module.page.choice(String.fromCharCode(key), x0, y0, x1, y1, UTF8ToString(label));
});
EM_JS(void, zeb_page_choices_end, (int height), {
    Module.page.choicesEnd(height);
});
// The text of the screen on show, its lines joined by newlines; `settled` while the program waits
// for a key (the screen is complete), not while it draws.
EM_JS(void, zeb_page_text, (const char* lines, bool settled), {
    Module.page.text(UTF8ToString(lines), settled);
});
// The program waits for a key: the keys it has read so far, in key-script notation, and whether
// the screen is a new one since the last such wait (rather than the same one with typed text).
EM_JS(void, zeb_page_address, (const char* keys, bool newScreen), {
    Module.page.address(UTF8ToString(keys), newScreen);
});
// The keys read when graphics started: how the reader answered the sound setup.
EM_JS(void, zeb_page_sound_answer, (const char* keys), {
    Module.page.soundAnswer(UTF8ToString(keys));
});
// The program has ended and its last screen waits for a key to start again (true), or goes.
EM_JS(void, zeb_page_ended, (bool ended), {
    Module.page.ended(ended);
});
EM_JS(void, zeb_page_toggle_fullscreen, (), {
    Module.page.toggleFullscreen();
});
EM_JS(bool, zeb_page_audio_available, (), {
    return Module.page.audioAvailable();
});
EM_JS(bool, zeb_page_audio_start, (int rate), {
    return Module.page.audioStart(rate, function(frames) {
        const at = _zeb_mix(frames) >> 2;
        return { samples: HEAPF32.slice(at, at + 2 * frames), peak: _zeb_mixed_peak() };
    });
});
EM_JS(void, zeb_page_audio_stop, (), {
    Module.page.audioStop();
});
EM_JS(void, zeb_page_reload, (), {
    Module.page.reload();
});
// clang-format on

// The section of data the program reads only after the welcome screen (ZEB_LATER_SECTION is
// "zeb_later" here): the build finds this record by its tag in the module's data and moves
// that data into the second module, which the page loads while the welcome screen is read.
// Exported, so that the linker keeps it.
extern "C" {
extern const char __start_zeb_later[];
extern const char __stop_zeb_later[];
struct ZebLaterData {
    char tag[16];
    const char* begin;
    const char* end;
};
EMSCRIPTEN_KEEPALIVE extern const ZebLaterData zeb_later_data{"zebdisk:later", __start_zeb_later, __stop_zeb_later};
}

namespace platform {
namespace {

// The bits of zeb_page_next_event's code besides the key's USB HID usage.
constexpr int kEventCtrl = 1 << 16, kEventAlt = 1 << 17, kEventNumLock = 1 << 18, kEventRepeat = 1 << 19,
              kEventClick = 1 << 20;

// A deep link's key comes after as many polls as the replay's.
constexpr int kPollsPerScriptKey = 1000;
// How long running ahead keeps the tab at most before it hands it back for a turn.
constexpr double kRunAheadTurnMs = 50;

ModuleMixer* mixing = nullptr;  // the module zeb_mix plays; set while the music runs
std::vector<int16_t> mixed;      // the last block as the mixer made it
std::vector<float> mixedFloats;  // and as WebAudio takes it
float mixedPeak = 0;             // its loudest sample, 0 to 1

class BrowserPlayer : public ModulePlayer {
public:
    ~BrowserPlayer() override { StopModule(); }

    void InitPlayer() override {
        devices_.clear();
        if (zeb_page_audio_available()) devices_.push_back({0, std::string(kBrowserAudioOutput)});
        devices_.push_back({static_cast<uint8_t>(devices_.size()), "No sound", true});
    }

    void StopModule() override {
        if (!module_) return;
        zeb_page_audio_stop();
        mixing = nullptr;
        module_.reset();
    }

private:
    // The same statuses as the window's player.
    uint16_t Start(unsigned device, int rate, bool skipVolumeSlide, bool repeat,
                   const std::string& path) override {
        if (module_) return ModuleMixer::kAlreadyPlaying;
        if (devices_.empty()) InitPlayer();
        if (device == kNoSoundDevice || devices_[std::min<std::size_t>(device, devices_.size() - 1)].noOutput)
            return ModuleMixer::kNoOutput;
        uint16_t status;
        auto module = OpenModule(path, rate, repeat, skipVolumeSlide, status);
        if (!module) return status;
        mixing = module.get();
        if (!zeb_page_audio_start(rate)) {
            mixing = nullptr;
            return ModuleMixer::kOutputFailed;
        }
        module_ = std::move(module);
        return ModuleMixer::kPlaying;
    }
};

// Loads the page afresh, without its deep link: the edition starts from the welcome screen.
[[noreturn]] void RestartBrowserPage() {
    zeb_page_reload();
    for (;;) zeb_page_wait(-1, 0, 0);  // until the page goes
}

class BrowserBackend final : public Backend, private LiveScreen {
public:
    BrowserBackend() {
        const int length = zeb_page_deep_link(nullptr, 0);
        std::string link(static_cast<std::size_t>(length) + 1, '\0');
        zeb_page_deep_link(link.data(), length + 1);
        link.resize(static_cast<std::size_t>(length));
        bool readable = true;
        if (!link.empty()) {
            std::string error;
            if (auto keys = ParseKeyScript(link, error)) {
                script_ = std::move(*keys);
            } else {
                readable = false;
                zeb_page_message(("Die Tasten des Links sind nicht lesbar (" + error +
                                  "); die Ausgabe beginnt von vorn.")
                                     .c_str());
            }
        }
        if (readable) linkScreens_ = std::max(-1, zeb_page_deep_link_screens());
        linkRead_ = script_.empty();
        // A deep link opens its screen as fast as the program draws it, as in the replay, until
        // the program asks for a key the link does not have, or, with a screen after its keys,
        // until that screen begins: it plays from its start in real time.
        if (!script_.empty() || linkScreens_ > 0) pacing_.RunAhead(true);
    }

    void PollInput(KeyQueue& keys) override {
        awaitingKey_ = true;
        pacing_.Poll(keys);
        if (++polls_ >= kPollsPerScriptKey && keys.Empty()) TypeScriptKey(keys);
        LinkTyped(keys);
        YieldWhileRunningAhead();
        if (pacing_.RunningAhead()) return;
        HandOverText();
        // A page that polls for its key rather than waiting (the twinkling stars) is named once.
        if (clears_ != lastAddressClears_) NameScreen();
    }

    // The address of the screen: the keys read so far, at every wait for a key once a deep link
    // is through.
    void BeforeKeyRead() override {
        awaitingKey_ = true;
        LinkTyped(Keys());
        if (!pacing_.RunningAhead()) NameScreen();
    }

    void WaitInput(KeyQueue& keys) override {
        TypeScriptKey(keys);
        LinkTyped(keys);
        YieldWhileRunningAhead();
        if (!pacing_.RunningAhead()) HandOverText();
        pacing_.WaitKey(keys);
    }

    void Sleep(uint16_t ms, KeyQueue& keys) override {
        pacing_.Delay(ms, keys);
        YieldWhileRunningAhead();
    }

    // An extended key is read as 0 and its scan code, and named once both have come.
    void KeyRead(uint8_t code) override {
        polls_ = 0;
        awaitingKey_ = false;
        texts_.KeyRead();
        if (pendingZero_) {
            read_ += KeyScriptName({code, true});
            pendingZero_ = false;
        } else if (code == 0) {
            pendingZero_ = true;
        } else {
            read_ += KeyScriptName({code});
        }
        if (!linkRead_ && typed_ == script_.size() && !pendingZero_) {
            linkRead_ = true;
            if (linkScreens_ == 0) pacing_.RunAhead(false);
        }
    }

    // The deep link's screen after its keys begins.
    void ScreenBegun(int sinceKey) override {
        if (linkRead_ && sinceKey == linkScreens_) pacing_.RunAhead(false);
    }

    // The tab shows a picture only when the program hands it back, at its next wait; drawing
    // between two waits takes a few milliseconds at most. So a change is only noted, and the
    // drawing code never has to be resumable (see CMakeLists.txt here).
    void TextChanged(const TextScreen& screen) override {
        screen_ = &screen;
        if (screen.clears != consoleClears_) {
            consoleClears_ = screen.clears;
            ++clears_;
        }
        consoleChanged_ = true;
        pacing_.Changed();
    }

    bool OpenGraphics(const GraphicsFrame& frame) override {
        frame_ = &frame;
        zeb_page_sound_answer(read_.c_str());
        shownGraphics_.Forget();
        ScreenCleared();
        pacing_.SetGraphics(true);
        return true;
    }

    void GraphicsChanged() override { pacing_.Changed(); }
    void TextDrawn(const DrawnText& text) override {
        texts_.Drawn(text);
        pacing_.TextDrawn();
    }
    void BeforeClearDevice() override { ScreenCleared(); }

    void CloseGraphics() override {
        frame_ = nullptr;
        shownText_.Forget();
        ScreenCleared();
        pacing_.SetGraphics(false);
    }

    MusicPlayer& Player() override { return player_; }

    // The last screen stays, and a key, a click or a tap ends the run, so main starts the next one.
    void Finish(int exitCode) override {
        player_.StopModule();
        pacing_.PresentIfDirty();
        awaitingKey_ = true;  // the last screen is complete
        HandOverText();
        std::string note = "Die Ausgabe ist zu Ende";
        if (exitCode != 0) note += " (Exit-Code " + std::to_string(exitCode) + ")";
        zeb_page_message((note + ". Eine Taste, ein Klick oder ein Tippen startet sie von vorn.").c_str());
        zeb_page_ended(true);
        for (;;) {
            pacing_.PresentIfDirty();
            if (NextEvent(nullptr) >= 0) break;
            HandBack(pacing_.WakeBefore(kForever) - Now());
            pacing_.StepBlink();
        }
        while (NextEvent(nullptr) >= 0) {
        }
        zeb_page_message("");
        zeb_page_ended(false);
    }

    // The browser build has no C++ exceptions (Asyncify cannot resume a wait inside a try block
    // compiled for them), so an end from deep inside the program finishes here: the music stops,
    // the last screen stays until a key or a click, and the page starts again.
    [[noreturn]] void EndHere(int exitCode) override {
        Finish(exitCode);
        RestartBrowserPage();
    }

private:
    static double Now() { return emscripten_get_now(); }
    double NowMs() override { return Now(); }

    // Hands the tab back to the browser until wakeMs at the latest, then takes in what came
    // meanwhile.
    void WaitForEvents(double wakeMs, KeyQueue& keys) override {
        HandBack(wakeMs - Now());
        while (TakeEvent(keys)) {
        }
    }

    // For up to ms (infinite: until an event).
    void HandBack(double ms) {
        ShowChoices();
        ranMs_ += Now() - resumed_;
        zeb_page_wait(std::isinf(ms) ? -1 : std::max(0.0, ms), ranMs_, presentMs_);
        resumed_ = Now();
    }

    // The next key or click of the page, -1 when none; its text into `text`.
    static int NextEvent(std::string* text) {
        char buffer[16] = {};
        const int code = zeb_page_next_event(buffer, sizeof buffer);
        if (text) *text = buffer;
        return code;
    }

    // The page's buttons follow the screen's choices; they change only when the screen does.
    void ShowChoices() {
        const ChoicesOnScreen& now = Choices();
        if (now.generation == shownChoices_) return;
        shownChoices_ = now.generation;
        zeb_page_choices_begin(now.typing);
        for (const Choice& c : now.offered) zeb_page_choice(c.key, c.x0, c.y0, c.x1, c.y1, c.label.c_str());
        zeb_page_choices_end(frame_ ? kGraphicsHeight : kTextPixelHeight);
    }

    bool TakeEvent(KeyQueue& keys) {
        std::string text;
        const int code = NextEvent(&text);
        if (code < 0) return false;
        if (code & kEventClick) {
            // A click or a tap at a point of the picture ("x y"), or none (-1) off it.
            int x = -1, y = -1;
            if (std::sscanf(text.c_str(), "%d %d", &x, &y) == 2 && x >= 0 && y >= 0)
                if (const auto key = KeyOfPointer(x, y)) keys.Push(*key);
            return true;
        }
        // The character the key carries, for Ctrl+letter; a printable key's text is one.
        const auto decoded = DecodeUtf8(text);
        const char32_t layoutChar =
            decoded && static_cast<std::size_t>(decoded->length) == text.size() ? decoded->value : 0;
        const WindowKeyMods mods{(code & kEventCtrl) != 0, (code & kEventAlt) != 0, (code & kEventNumLock) != 0};
        const WindowKey mapped = MapKeyDown(static_cast<uint16_t>(code & 0xFFFF), layoutChar, mods);
        switch (mapped.kind) {
            case WindowKey::Kind::kNone:
                // Ctrl+key types nothing; Ctrl+Alt is AltGr, which types its character.
                if (!(mods.ctrl && !mods.alt)) QueueTextInput(text, keys);
                break;
            case WindowKey::Kind::kCode: keys.Push(mapped.value); break;
            case WindowKey::Kind::kExtended: keys.PushExtended(mapped.value); break;
            case WindowKey::Kind::kToggleFullscreen:
                if (!(code & kEventRepeat)) zeb_page_toggle_fullscreen();
                break;
        }
        return true;
    }

    // The keys read so far become the page's address, a new history entry when the screen is a
    // new one since the last address.
    void NameScreen() {
        if (pendingZero_) return;
        const bool newScreen = clears_ != lastAddressClears_;
        lastAddressClears_ = clears_;
        ShowChoices();  // the page knows the screen's choices when it hears that it waits
        zeb_page_address(read_.c_str(), newScreen);
    }

    // The link is through when the program asks for a key and it has none left to give.
    void LinkTyped(const KeyQueue& keys) {
        if (pacing_.RunningAhead() && typed_ == script_.size() && keys.Empty()) pacing_.RunAhead(false);
        if (!pacing_.RunningAhead() && aheadShown_) {
            aheadShown_ = false;
            zeb_page_message("");
        }
    }

    // A long link runs ahead for a while: the tab gets its turn every 50 ms on the way, and the
    // page says how far it is.
    void YieldWhileRunningAhead() {
        if (!pacing_.RunningAhead() || Now() - lastYield_ < kRunAheadTurnMs) return;
        const int percent = script_.empty() ? 100 : static_cast<int>(typed_ * 100 / script_.size());
        zeb_page_message(("Läuft vor: " + std::to_string(percent) + " %").c_str());
        aheadShown_ = true;
        HandBack(0);
        lastYield_ = Now();
    }

    void ScreenCleared() {
        texts_.Cleared();
        ++clears_;
    }

    // The screen's text for the page, when it differs from what the page has: the console's rows,
    // or the texts drawn on the graphics screen.
    void HandOverText() {
        const bool graphics = frame_ != nullptr;
        const bool changed = graphics != textOfGraphics_ ||
                             (graphics ? texts_.Version() != textsVersion_ : consoleChanged_);
        if (!changed && handedAnyText_ && awaitingKey_ == handedSettled_) return;
        textOfGraphics_ = graphics;
        textsVersion_ = texts_.Version();
        consoleChanged_ = false;
        std::string joined;
        for (const std::string& line : graphics ? GraphicsTexts(texts_.OnShow()) : ConsoleTexts(*screen_))
            joined += line + "\n";
        if (!joined.empty()) joined.pop_back();
        if (handedAnyText_ && joined == handedText_ && awaitingKey_ == handedSettled_) return;
        handedAnyText_ = true;
        handedText_ = std::move(joined);
        handedSettled_ = awaitingKey_;
        zeb_page_text(handedText_.c_str(), handedSettled_);
    }

    // A deep link's keys come one at a time, as the program asks for them.
    void TypeScriptKey(KeyQueue& keys) {
        if (!keys.Empty() || typed_ >= script_.size()) return;
        const ScriptKey key = script_[typed_++];
        if (key.extended)
            keys.PushExtended(key.code);
        else
            keys.Push(key.code);
    }

    // Renders what changed since the last picture (what the Canvas drew; in text mode the cells
    // that look different, a blink only the cursor's) and puts up only that.
    void Present(bool blinkVisible) override {
        const double began = Now();
        HandOverText();
        const int width = kGraphicsWidth, height = frame_ ? kGraphicsHeight : kTextPixelHeight;
        std::vector<uint32_t>& rgba = frame_ ? graphicsRgba_ : textRgba_;
        rgba.resize(static_cast<std::size_t>(width) * height);
        // Straight in the canvas's byte order.
        const std::vector<FrameArea> areas = frame_ ? shownGraphics_.Render(*frame_, rgba, PixelLayout::kRgbaBytes)
                                                    : shownText_.Render(*screen_, blinkVisible, rgba, PixelLayout::kRgbaBytes);
        if (!areas.empty()) {
            std::vector<int> boxes;
            for (const FrameArea& area : areas) boxes.insert(boxes.end(), {area.x, area.y, area.w, area.h});
            zeb_page_show(reinterpret_cast<const uint8_t*>(rgba.data()), width, height, boxes.data(),
                          static_cast<int>(areas.size()));
        }
        presentMs_ += Now() - began;
    }

    const TextScreen* screen_ = &Console();
    const GraphicsFrame* frame_ = nullptr;
    // The pictures as the canvas takes them.
    std::vector<uint32_t> graphicsRgba_, textRgba_;
    ShownGraphics shownGraphics_;  // what the canvas holds
    ShownText shownText_;
    double resumed_ = Now();  // when the program last got the tab back
    double ranMs_ = 0;
    double presentMs_ = 0;
    int polls_ = 0;
    double lastYield_ = Now();  // when running ahead last gave the tab a turn
    bool aheadShown_ = false;   // the page says how far running ahead is
    unsigned shownChoices_ = ~0u;  // the generation of choices the page shows
    LivePacing pacing_{*this, false};
    std::vector<ScriptKey> script_;
    std::size_t typed_ = 0;
    int linkScreens_ = -1;   // the deep link's screen after its keys, -1: none
    bool linkRead_ = false;  // the program has read all of the link's keys
    std::string read_;          // the keys read so far, as a key script
    bool pendingZero_ = false;  // the first code of an extended key came
    uint32_t clears_ = 0;       // screen clears and mode switches so far
    uint32_t consoleClears_ = Console().clears;
    uint32_t lastAddressClears_ = UINT32_MAX;  // the first address is a new screen
    ScreenTexts texts_;
    uint64_t textsVersion_ = 0;
    bool consoleChanged_ = true;
    bool textOfGraphics_ = false;
    bool handedAnyText_ = false;
    std::string handedText_;  // what the page has
    bool handedSettled_ = false;
    bool awaitingKey_ = false;  // since a key wait or poll began, no key has been read
    BrowserPlayer player_;
};

}  // namespace

std::unique_ptr<Backend> MakeBrowserBackend() {
    return std::make_unique<BrowserBackend>();
}

}  // namespace platform

// The page's audio callback: the next `frames` stereo frames of the music, interleaved, as
// WebAudio's samples from -1 to 1 (converted here rather than by the page's script, which runs
// too seldom to be compiled well). zeb_mixed_peak tells the loudest of them.
extern "C" EMSCRIPTEN_KEEPALIVE const float* zeb_mix(int frames) {
    using namespace platform;
    const std::size_t samples = static_cast<std::size_t>(std::max(frames, 0)) * 2;
    mixed.assign(samples, 0);
    if (mixing) mixing->Mix(mixed.data(), frames);
    mixedFloats.resize(samples);
    float peak = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        mixedFloats[i] = static_cast<float>(mixed[i]) / 32768.0f;
        peak = std::max(peak, std::abs(mixedFloats[i]));
    }
    mixedPeak = peak;
    return mixedFloats.data();
}
extern "C" EMSCRIPTEN_KEEPALIVE float zeb_mixed_peak() {
    return platform::mixedPeak;
}
