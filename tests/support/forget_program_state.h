// Program-wide state that unit tests put back between cases.
#pragma once

namespace zebtest {

// Everything the program keeps for a whole run back to its start values, the headless backend
// installed and no fonts or driver registered.
void ForgetProgramState();

}  // namespace zebtest
