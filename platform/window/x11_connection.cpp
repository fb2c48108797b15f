#include "platform/window/x11_connection.h"

#include <X11/Xlib.h>

namespace platform {
namespace {

void (*lostHandler)() = nullptr;

int ConnectionLost(Display*) {
    lostHandler();
    return 0;  // not reached
}

}  // namespace

void OnX11ConnectionLost(void (*lost)()) {
    lostHandler = lost;
    XSetIOErrorHandler(ConnectionLost);
}

}  // namespace platform
