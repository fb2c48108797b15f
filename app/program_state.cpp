/*
 * Passes the reset on to the platform layer, which holds the registered records.
 */
#include "app/program_state.h"

#include "platform/program_wide.h"

void ResetProgramState() {
    platform::ResetProgramWide();
}
