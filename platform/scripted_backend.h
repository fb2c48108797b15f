// The replay backend: keys from a script, a virtual clock, and frames and events written to a
// directory, so the program runs headless and the same way every time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace platform {

// One scripted key: a single code, or 0 and a scan code for an extended key.
struct ScriptKey {
    uint8_t code;
    bool extended = false;  // code is then the scan code, after a 0
    bool operator==(const ScriptKey&) const = default;
};

// Key script: UTF-8, every character one key (CP437), newlines ignored; {Enter} {Esc} {Backspace}
// {Tab} {Space} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F10};
// {NNN} a raw code 0-255. Returns nullopt and sets `error` for a script it cannot read.
std::optional<std::vector<ScriptKey>> ParseKeyScript(std::string_view script, std::string& error);

// Which frame occasions become files. The occasions and their numbers are the same in every mode.
enum class FrameFiles {
    kAll,      // every frame
    kChanged,  // only a frame that differs from the last one written
    kNone,     // none: events.log alone
};

struct ReplayOptions {
    std::vector<ScriptKey> keys;
    std::string outDir;
    bool typeahead = false;  // every key queued at the start
    int pollRounds = 1000;   // otherwise a key arrives after this many polls, or at a key wait
    std::string audioPath;   // the music rendered into this WAV file; empty: none
    FrameFiles frames = FrameFiles::kAll;
};

std::unique_ptr<Backend> MakeScriptedBackend(ReplayOptions options);

}  // namespace platform
