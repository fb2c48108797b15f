// ZEB-DISK 04/94: the magazine in a window (or, without a display, in the terminal).
#include "app/program.h"
#include "platform/run.h"

int main() { return platform::RunOnBackend(platform::OpenInteractiveBackend(), ZebDiskProgram); }
