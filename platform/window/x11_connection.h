// The window's connection to an X server, watched for its loss.
#pragma once

namespace platform {

// From now on, a lost connection to the X server calls `lost`, which must not return. Xlib's own
// answer is exit(), whose handlers would close the window on the dead connection again.
void OnX11ConnectionLost(void (*lost)());

}  // namespace platform
