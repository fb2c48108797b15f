// Program-wide state that unit tests put back between cases.
#pragma once

namespace zebtest {

// The headless backend, a blank console, no Canvas, no registered fonts or driver.
void ForgetProgramState();

}  // namespace zebtest
