#include "platform/program_wide.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

std::vector<std::pair<void*, void (*)(void*)>>& Records() {
    static std::vector<std::pair<void*, void (*)(void*)>> records;
    return records;
}

}  // namespace

void detail::RegisterProgramWide(void* record, void (*reset)(void*)) {
    Records().emplace_back(record, reset);
}

void ResetProgramWide() {
    for (const auto& [record, reset] : Records()) reset(record);
}

}  // namespace platform
