#include "graphics/text_size.h"

int16_t TextSizeCounter = 0;
int16_t TextSizeCounter2 = 0;
