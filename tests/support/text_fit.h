// Measuring content lines against their boxes.
#pragma once

#include <string>
#include <vector>

#include "content/text_table.h"

namespace zebtest {

// One message per line of the table that, drawn in its style, reaches the table's right edge or
// the screen's: "<table>, row <n> (<text>): <p> px too wide for x < <edge>". Needs graphics started.
std::vector<std::string> Overruns(const content::TextTable& table);

// Pen travel of a text in a style, in pixels.
int WidthIn(const content::TextStyle& style, std::string_view text);

}  // namespace zebtest
