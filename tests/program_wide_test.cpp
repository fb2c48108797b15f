// A run starts from the program-wide state: after a reset nothing of an earlier run is left.
#include "platform/program_wide.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "app/music_control.h"
#include "app/program.h"
#include "articles/extra_menu.h"
#include "articles/video_tips.h"
#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "graphics/text_size.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/support/fake_backend.h"

namespace {

TEST(ProgramState, AResetLeavesNothingOfTheRunBefore) {
    platform::ResetProgramWide();
    // The first draw after a reset is the reference for the end of the test. Drawing moves the
    // generator on, so a second reset follows before the state is disturbed.
    const uint32_t firstRandom = Random(1000);
    platform::ResetProgramWide();

    // What a run leaves behind, in every part of the program.
    SoundAnswer = 'J';
    // The values set from here on differ from those expected after the reset; otherwise a part
    // that was not reset would go unnoticed.
    SoundSettings.mixRate = 8000;
    SetTextColor(14);
    WriteText("x");
    platform::Keys().Push('k');
    GraphicsStart();
    SetColor(3);
    PutPixel(1, 1, 3);
    Random(1000);
    TextSizeCounter = 2;
    TextSizeCounter2 = 7;
    ExtraMenuKey = 'Q';
    CycleColour = 5;
    VideoLines[0][0] = 'x';
    // Takes the last painter of the list, because the reset has to bring back the first.
    graphics::UseFillRowPainter(graphics::FillRowPainters().back());
    SetFillStyle(9, 14);
    FloodFill(320, 240, 15);
    // Reports its own destruction through a flag that belongs to the test, so the flag can still
    // be read when the backend is gone.
    struct Watched : zebtest::FakeBackend {
        explicit Watched(bool& gone) : gone_(gone) {}
        ~Watched() override { gone_ = true; }
        bool& gone_;
    };
    bool backendGone = false;
    platform::InstallBackend(std::make_unique<Watched>(backendGone));

    platform::ResetProgramWide();
    EXPECT_TRUE(backendGone) << "the headless backend serves again";
    EXPECT_EQ(SoundAnswer, 0);
    EXPECT_EQ(SoundSettings.mixRate, 0);
    EXPECT_EQ(platform::Console().textColor, 7);
    EXPECT_EQ(platform::Console().at(0, 0).ch, ' ');
    EXPECT_EQ(platform::Console().cursorColumn, 0);
    EXPECT_TRUE(platform::Keys().Empty());
    EXPECT_FALSE(graphics::IsOpen());
    // Compares the whole drawing state with a default one, which covers the colour and fill style
    // set above in one check.
    EXPECT_EQ(graphics::State(), graphics::DrawingState{});
    EXPECT_EQ(graphics::PixelAt(1, 1), 0);
    EXPECT_EQ(graphics::RegisteredFont(1), nullptr);
    // The same first number again shows that the generator was put back to its start, although
    // GraphicsStart and another draw came in between.
    EXPECT_EQ(Random(1000), firstRandom);
    EXPECT_EQ(TextSizeCounter, 0);
    EXPECT_EQ(TextSizeCounter2, 0);
    EXPECT_EQ(ExtraMenuKey, 0);
    EXPECT_EQ(CycleColour, 0);
    EXPECT_EQ(VideoLines[0][0], 0);
    EXPECT_EQ(graphics::FillRowPainterInUse(), graphics::FillRowPainters().front());
}

}  // namespace
