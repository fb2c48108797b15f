// The archive export: the whole edition walked once in the replay, written to a directory as
// pictures of every screen (1:1 and 2x), a contact sheet index.html, the edition's texts as
// edition.txt and edition.html, and tour.txt, the keys of the walk with the screen each one is
// pressed at (for the real-window tour).
#pragma once

#include <string>

// Returns the exit status for zebdisk-replay: 0, or 1 with a message on stderr.
int ExportEdition(const std::string& dir);
