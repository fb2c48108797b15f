// Every page table of the edition, listed once: the fit test measures each line of each one.
#pragma once

#include <span>

#include "content/text_table.h"

namespace content {

inline constexpr std::span<const TextTable> kTextTables{};

}  // namespace content
