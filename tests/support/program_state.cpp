/*
 * Undoes what a test left behind: a null backend goes in first, then console, canvas and graphics
 * start are reset.
 */
#include "tests/support/program_state.h"

#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "platform/backend.h"
#include "platform/console.h"

namespace zebtest {

void ForgetProgramState() {
    platform::InstallBackend(nullptr);
    platform::ResetConsole();
    graphics::ResetCanvas();
    graphics::ResetGraphicsStart();
}

}  // namespace zebtest
