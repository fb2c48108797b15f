#pragma once
#include <memory>
#include "platform/backend.h"
namespace platform {
// The browser tab's backend (emscripten): the page's canvas, its keys, WebAudio. Its Finish keeps
// the last screen and waits for a key or a click, so that main can start the edition anew.
std::unique_ptr<Backend> MakeBrowserBackend();
}  // namespace platform
