#include "platform/program_end.h"

namespace platform {

void EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }

}  // namespace platform
