/*
 * Runs the magazine from the sound question through the graphics menu to the farewell page and the
 * fade. StartMusic is called whatever the answer was, because it checks SoundAnswer itself.
 */
#include "app/program.h"

#include "app/console_screens.h"
#include "app/music_control.h"
#include "graphics/graphics_start.h"
#include "menu/menu.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/music_player.h"
#include "platform/program_wide.h"

namespace {
struct ProgramRecord {
    uint8_t soundAnswer = 0;
};
platform::ProgramWide<ProgramRecord> program;
}  // namespace

// Refers into the record, so a reset of the record shows through this name too.
uint8_t& SoundAnswer = program.soundAnswer;

int ZebDiskProgram() {
    SetTextColor(7);
    SetTextBackground(0);
    ClearScreen();
    WelcomeScreen();

    SetTextColor(7);
    SoundAnswer = WaitKey();
    if (SoundAnswer == 'j') SoundSetup();
    if (SoundAnswer == 'J') SoundSetup();
    StartMusic("zeb1.mod", SoundSettings.device, SoundSettings.mixRate, SoundSettings.skipVolumeSlide,
               SoundSettings.songEndMode);
    ClearScreen();

    GraphicsStart();
    MainMenuLoop();

    // Leaves graphics mode first, since the farewell page is written as text.
    SetColorTextMode();
    SetTextBackground(0);
    SetTextColor(15);
    ClearScreen();
    FarewellScreen();

    SetTextColor(7);
    Delay(10);
    ReadLine();
    FadeOutMusic();
    // The fade stops at volume 1, so ending the music is left to this call.
    StopModule();
    return 0;
}
