// The program-wide state of one run: a run starts from it, and so does every test that runs a
// piece of the program.
#pragma once

// Puts every program-wide variable back to its value at program start. Each file keeps its
// program-wide variables in one record (platform/program_wide.h), and every record is reset.
void ResetProgramState();
