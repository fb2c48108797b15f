#include "platform/replay/whole_file.h"

#include <cerrno>
#include <cstdio>

namespace platform {

std::string PartName(const std::string& path) { return path + ".part"; }

bool FinishPart(const std::string& path) {
    if (std::rename(PartName(path).c_str(), path.c_str()) == 0) return true;
    DropPart(path);
    return false;
}

void DropPart(const std::string& path) {
    const int error = errno;
    std::remove(PartName(path).c_str());
    errno = error;
}

}  // namespace platform
