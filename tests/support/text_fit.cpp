#include "tests/support/text_fit.h"

#include <algorithm>

#include "articles/text_lines.h"
#include "graphics/canvas.h"
#include "platform/display.h"

namespace zebtest {

int WidthIn(const content::TextStyle& style, std::string_view text) {
    SetTextLineStyle(style);
    return graphics::TextWidth(text);
}

std::vector<std::string> Overruns(const content::TextTable& table) {
    std::vector<std::string> problems;
    const int edge = std::min<int>(table.right, platform::kGraphicsWidth);
    int row = 0;
    for (const content::TextLine& line : table.lines) {
        ++row;
        const int end = line.x + WidthIn(line.style ? *line.style : table.style, line.text);
        if (end <= edge) continue;
        problems.push_back(std::string(table.name) + ", row " + std::to_string(row) + " (\"" +
                           std::string(line.text.Utf8()) + "\"): " + std::to_string(end - edge) +
                           " px too wide for x < " + std::to_string(edge));
    }
    return problems;
}

}  // namespace zebtest
