// The key-script notation of the replay and of the browser edition's deep links.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One scripted key: a single code, or 0 and a scan code for an extended key.
struct ScriptKey {
    uint8_t code;
    bool extended = false;  // code is then the scan code, after a 0
    bool operator==(const ScriptKey&) const = default;
};

// Key script: UTF-8, every character one key (CP437), newlines ignored; {Enter} {Esc} {Backspace}
// {Tab} {Space} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F10};
// {NNN} a raw code 0-255. Returns nullopt and sets `error` for a script it cannot read: where and
// what, "byte 7: unknown key {999}", counting the script's bytes from 1.
std::optional<std::vector<ScriptKey>> ParseKeyScript(std::string_view script, std::string& error);

// One key in that notation, as ParseKeyScript reads it back: a printable ASCII character as it
// is, a named key by its name, any other code as {NNN}.
std::string KeyScriptName(const ScriptKey& key);

}  // namespace platform
