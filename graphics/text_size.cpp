/*
 * Keeps two text-size counters in one program-wide record, exposed as references, and steps a
 * counter through the sizes, applying each with SetTextStyle.
 */
#include "graphics/text_size.h"

#include "graphics/canvas.h"
#include "platform/program_wide.h"

namespace {
struct TextSizeRecord {
    int16_t counter = 0;
    int16_t counter2 = 0;
};
platform::ProgramWide<TextSizeRecord> textSize;
}  // namespace

int16_t& TextSizeCounter = textSize.counter;
int16_t& TextSizeCounter2 = textSize.counter2;

void SizeLoop(uint16_t font, int16_t lastSize, int16_t& counter) {
    // With lastSize below 1 nothing runs, and counter keeps its value.
    for (int16_t size = 1; size <= lastSize; ++size) {
        counter = size;
        SetTextStyle(font, 0, static_cast<uint16_t>(counter));
    }
}

void SizeLoop(uint16_t font, int16_t lastSize) {
    int16_t counter = 0;
    SizeLoop(font, lastSize, counter);
}
