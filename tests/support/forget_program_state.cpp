/*
 * Installs a null backend, then resets the program's own state between tests.
 */
#include "tests/support/forget_program_state.h"

#include "app/program_state.h"
#include "platform/backend.h"

namespace zebtest {

void ForgetProgramState() {
    platform::InstallBackend(nullptr);
    ResetProgramState();
}

}  // namespace zebtest
