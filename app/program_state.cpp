#include "app/program_state.h"

#include "app/music_control.h"
#include "app/program.h"
#include "articles/extra_menu.h"
#include "articles/video_tips.h"
#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "graphics/text_size.h"
#include "platform/console.h"
#include "platform/keyboard.h"

void ResetProgramState() {
    SoundAnswer = 0;
    SoundSettings = {};
    platform::ResetConsole();
    platform::Keys().Clear();
    graphics::ResetCanvas();
    graphics::ResetGraphicsStart();
    graphics::ResetRandom();
    TextSizeCounter = 0;
    TextSizeCounter2 = 0;
    ExtraMenuKey = 0;
    RedrawExtraMenu = false;
    CycleColour = 0;
    VideoLines = {};
}
