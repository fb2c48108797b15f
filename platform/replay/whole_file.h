// Files that appear whole or not at all. Each is written under a temporary name beside its own
// (NAME.part) and renamed to NAME once complete; a write that failed (a full disk) removes the
// part, so no half file stands under the name a reader opens, and an older file of that name
// stays as it was until the new one is complete.
#pragma once

#include <string>

namespace platform {

std::string PartName(const std::string& path);
// Renames PATH.part to PATH. False, with errno set and the part removed, when it cannot.
bool FinishPart(const std::string& path);
// Removes PATH.part after a failed write; errno stays the failure's.
void DropPart(const std::string& path);

}  // namespace platform
