// The window's key tables, picture placement and text cursor, without a window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/live/live_window.h"

namespace {

using platform::KeyQueue;
using platform::WindowKey;
using platform::WindowKeyMods;
using Kind = WindowKey::Kind;

// Popping is the only way the codes are read here, so the queue is empty afterwards and the vector
// holds them in the order they were delivered. The text test compares that order as well as the
// values.
std::vector<uint8_t> Drain(KeyQueue& keys) {
    std::vector<uint8_t> codes;
    while (!keys.Empty()) codes.push_back(keys.Pop());
    return codes;
}

TEST(WindowKeys, KeyDownGivesThePcCodes) {
    // USB HID usage ids of the physical keys.
    struct Case {
        const char* key;
        uint16_t usage;
        // The character the keyboard layout gives this key, or 0 where the row supplies none. It
        // is separate from the usage id because Ctrl+letter goes by the character and not by the
        // physical position.
        char32_t layoutChar;
        WindowKeyMods mods;
        // A default WindowKey, written {} in the table, means the key press itself delivers
        // nothing.
        WindowKey want;
    };
    const WindowKeyMods none{};
    const WindowKeyMods ctrl{.ctrl = true};
    const WindowKeyMods alt{.alt = true};
    const WindowKeyMods numLock{.numLock = true};
    // F keys count up from F1: usage 0x40 is 6 past 0x3A, so F7 expects 59 + 6 = 65. Ctrl+letter
    // is the letter's place in the alphabet, so 'z' gives 26. With Ctrl and Alt together the
    // result must be empty, otherwise typing @ with AltGr would also deliver Ctrl+Q.
    const Case cases[] = {
        {"Enter", 0x28, '\r', none, {Kind::kCode, 13}},
        {"keypad Enter", 0x58, 0, none, {Kind::kCode, 13}},
        {"keypad Enter with NumLock", 0x58, 0, numLock, {Kind::kCode, 13}},
        {"Escape", 0x29, 27, none, {Kind::kCode, 27}},
        {"Backspace", 0x2A, 8, none, {Kind::kCode, 8}},
        {"Tab", 0x2B, 9, none, {Kind::kCode, 9}},
        {"Up", 0x52, 0, none, {Kind::kExtended, 72}},
        {"Down", 0x51, 0, none, {Kind::kExtended, 80}},
        {"Left", 0x50, 0, none, {Kind::kExtended, 75}},
        {"Right", 0x4F, 0, none, {Kind::kExtended, 77}},
        {"Home", 0x4A, 0, none, {Kind::kExtended, 71}},
        {"End", 0x4D, 0, none, {Kind::kExtended, 79}},
        {"Page Up", 0x4B, 0, none, {Kind::kExtended, 73}},
        {"Page Down", 0x4E, 0, none, {Kind::kExtended, 81}},
        {"Insert", 0x49, 0, none, {Kind::kExtended, 82}},
        {"Delete", 0x4C, 127, none, {Kind::kExtended, 83}},
        {"F1", 0x3A, 0, none, {Kind::kExtended, 59}},
        {"F7", 0x40, 0, none, {Kind::kExtended, 65}},
        {"F10", 0x43, 0, none, {Kind::kExtended, 68}},
        {"Up with Ctrl", 0x52, 0, ctrl, {Kind::kExtended, 72}},
        // Without NumLock the keypad is the cursor block; with it, its digits arrive as text.
        {"keypad 8", 0x60, 0, none, {Kind::kExtended, 72}},
        {"keypad 2", 0x5A, 0, none, {Kind::kExtended, 80}},
        {"keypad 4", 0x5C, 0, none, {Kind::kExtended, 75}},
        {"keypad 6", 0x5E, 0, none, {Kind::kExtended, 77}},
        {"keypad 7", 0x5F, 0, none, {Kind::kExtended, 71}},
        {"keypad 1", 0x59, 0, none, {Kind::kExtended, 79}},
        {"keypad 9", 0x61, 0, none, {Kind::kExtended, 73}},
        {"keypad 3", 0x5B, 0, none, {Kind::kExtended, 81}},
        {"keypad 0", 0x62, 0, none, {Kind::kExtended, 82}},
        {"keypad period", 0x63, 0, none, {Kind::kExtended, 83}},
        {"keypad 5", 0x5D, 0, none, {}},
        {"keypad 8 with NumLock", 0x60, 0, numLock, {}},
        // Alt+Enter belongs to the window.
        {"Alt+Enter", 0x28, '\r', alt, {Kind::kToggleFullscreen, 0}},
        {"Alt+keypad Enter", 0x58, 0, alt, {Kind::kToggleFullscreen, 0}},
        // Printable keys come as text only, so they are not delivered twice.
        {"letter a", 0x04, 'a', none, {}},
        {"digit 1", 0x1E, '1', none, {}},
        {"space", 0x2C, ' ', none, {}},
        // Ctrl+letter by the layout's letter: on a German keyboard the key right of T is Z.
        {"Ctrl+A", 0x04, 'a', ctrl, {Kind::kCode, 1}},
        {"Ctrl+Z on a German keyboard", 0x1C, 'z', ctrl, {Kind::kCode, 26}},
        {"Ctrl+C", 0x06, 'c', ctrl, {Kind::kCode, 3}},
        {"Ctrl+1", 0x1E, '1', ctrl, {}},
        {"Ctrl+Alt+Q (AltGr types @)", 0x14, 'q', {.ctrl = true, .alt = true}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::MapKeyDown(c.usage, c.layoutChar, c.mods), c.want) << c.key;
    }
}

TEST(WindowKeys, TextBecomesCp437Codes) {
    struct Case {
        const char* name;
        std::string utf8;
        std::vector<uint8_t> want;
    };
    // The expected bytes have one code per character, while the umlauts take two bytes each in
    // UTF-8. A character without a CP437 code is dropped and the text after it goes on, as in
    // "a€³b". In the last row 0xC3 announces a second byte that never comes, so only the 'a'
    // before it is delivered.
    const Case cases[] = {
        {"German letters", "äöüÄÖÜß", {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1}},
        {"more of the German keyboard", "§°²µ", {0x15, 0xF8, 0xFD, 0xE6}},
        {"ASCII", "Aq 7!", {'A', 'q', ' ', '7', '!'}},
        {"accents typed with dead keys", "éâñ", {0x82, 0x83, 0xA4}},
        {"no euro sign or cube in CP437", "a€³b", {'a', 'b'}},
        {"control characters are keys, not text", "a\rb\x7f", {'a', 'b'}},
        {"cut-off UTF-8 ends the text", "a\xC3", {'a'}},
    };
    for (const Case& c : cases) {
        KeyQueue keys;
        platform::QueueTextInput(c.utf8, keys);
        EXPECT_EQ(Drain(keys), c.want) << c.name;
    }
}

TEST(WindowKeys, TextStopsAtAFullQueue) {
    KeyQueue keys;
    // The parentheses matter: they ask for kCapacity + 10 copies of 'x', whereas braces would make
    // a string of the listed characters. Ten characters too many must neither grow the queue nor
    // push out what makes it full.
    const std::string flood(KeyQueue::kCapacity + 10, 'x');
    platform::QueueTextInput(flood, keys);
    EXPECT_EQ(keys.Size(), KeyQueue::kCapacity);
}

TEST(WindowPicture, FillsTheLargest4To3AreaCentred) {
    struct Case {
        int w, h;
        platform::PictureRect want;
    };
    // The tighter side sets the size, and fractions are cut off. For 1000x500 the height limits:
    // 500 * 4 / 3 = 666, leaving (1000 - 666) / 2 = 167 on the left. For 800x900 the width limits:
    // 800 * 3 / 4 = 600, leaving 150 above. An empty window has to give an empty rectangle, not a
    // division by zero.
    const Case cases[] = {
        {1280, 960, {0, 0, 1280, 960}},
        {640, 480, {0, 0, 640, 480}},
        {1000, 500, {167, 0, 666, 500}},   // bars left and right
        {800, 900, {0, 150, 800, 600}},    // bars above and below
        {1920, 1080, {240, 0, 1440, 1080}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FitPicture(c.w, c.h), c.want) << c.w << "x" << c.h;
    }
}

// A click lands on the picture pixel under it, whatever the scale; the bars are no picture.
TEST(WindowPicture, AClickFindsThePicturePixelUnderIt) {
    struct Case {
        // Where the picture stands in the window, in window pixels. The click x, y is in window
        // pixels too, so the rectangle's offset has to come off before scaling.
        platform::PictureRect fit;
        int pictureHeight, x, y;
        bool onPicture;
        int wantX, wantY;
    };
    // The offset into the rectangle is scaled down and cut off: at double size 3 * 640 / 1280
    // gives 1 and 5 * 480 / 960 gives 2. The right edge is exclusive: the picture covers 167 to
    // 167 + 666 - 1 = 832, so 832 still maps to column 639 and 833 is already bar. An empty
    // rectangle contains no point at all.
    const Case cases[] = {
        {{0, 0, 640, 480}, 480, 0, 0, true, 0, 0},
        {{0, 0, 640, 480}, 480, 639, 479, true, 639, 479},
        {{0, 0, 1280, 960}, 480, 1279, 959, true, 639, 479},
        {{0, 0, 1280, 960}, 480, 3, 5, true, 1, 2},
        {{0, 0, 1280, 960}, 400, 1279, 959, true, 639, 399},  // text mode: 400 rows in the same 4:3
        {{0, 0, 1280, 960}, 400, 0, 12, true, 0, 5},
        {{167, 0, 666, 500}, 480, 166, 250, false, 0, 0},  // the bar left of the picture
        {{167, 0, 666, 500}, 480, 167, 0, true, 0, 0},
        {{167, 0, 666, 500}, 480, 832, 499, true, 639, 479},
        {{167, 0, 666, 500}, 480, 833, 499, false, 0, 0},  // the bar right of it
        {{0, 150, 800, 600}, 480, 400, 149, false, 0, 0},
        {{0, 0, 0, 0}, 480, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        const bool on = platform::PicturePoint(c.fit, 640, c.pictureHeight, c.x, c.y, x, y);
        EXPECT_EQ(on, c.onPicture) << c.x << "," << c.y;
        // The coordinates count only for a click on the picture. If the two flags disagree, the
        // check above has already failed and comparing x and y would only add noise.
        if (on && c.onPicture) {
            EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
            EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
        }
    }
}

TEST(WindowPicture, OpensAtTwiceTheSizeWhereTheDesktopHasRoom) {
    struct Case {
        int w, h, scale;
    };
    // Double size is 1280x960. A 1024 row desktop has 64 rows to spare and gets it, while a 960
    // row desktop has none and falls back to 1.
    const Case cases[] = {
        {1920, 1080, 2}, {1600, 1200, 2}, {1280, 1024, 2},
        {1280, 960, 1},  // no room left for the title bar
        {1366, 768, 1},  {1024, 768, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::InitialWindowScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
    }
}

TEST(WindowPicture, TheTextCursorIsTheBottomTwoPixelRowsOfItsCellInItsForeground) {
    struct Case {
        int column, row;
        uint8_t attribute;
    };
    // The low four bits of the attribute are the foreground, the next three the background and the
    // top bit the blink. 0xCA is therefore blink, background 4 and foreground 10, and the cursor
    // must come out in colour 10.
    const Case cases[] = {
        {0, 0, 0x07},
        {5, 3, 0x1E},    // yellow on blue
        {79, 24, 0xCA},  // blinking light green on red: the cursor shows the colour, not the blink
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor at " << c.column << "," << c.row);
        platform::TextScreen screen;
        screen.cursorColumn = c.column;
        screen.cursorRow = c.row;
        // A blank shows only background, so the cursor's rows are the only place in this cell
        // where the foreground colour may appear.
        screen.at(c.column, c.row) = platform::Cell{' ', c.attribute};
        std::vector<uint32_t> expected(platform::kTextPixelWidth * platform::kTextPixelHeight);
        platform::RenderText(screen, true, expected);
        // Copied before the cursor is drawn, so both pictures start equal. The final comparison
        // covers the whole screen and also catches pixels drawn outside the cursor's cell.
        std::vector<uint32_t> drawn = expected;
        platform::DrawTextCursor(screen, drawn);
        const platform::Rgb foreground = platform::kEgaPalette[c.attribute & 0x0F];
        // Opaque alpha on top, then red, green and blue. Red and green are widened to 32 bits
        // before the shift.
        const uint32_t cursor =
            0xFF000000u | uint32_t{foreground.r} << 16 | uint32_t{foreground.g} << 8 | foreground.b;
        // A cell is 8 pixels wide and 16 high, so rows 14 and 15 are its last two. For the cursor
        // at 5,3 that is picture rows 62 and 63, columns 40 to 47.
        for (int y = 14; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                expected[(c.row * 16 + y) * platform::kTextPixelWidth + c.column * 8 + x] = cursor;
        EXPECT_EQ(drawn, expected);
    }
}

// A display renders again only what looks different since its last picture: the cursor's cell
// when it blinks, not the screen. Whatever it leaves out must still be right in the picture.
TEST(WindowPicture, TextIsRenderedAgainOnlyWhereItLooksDifferent) {
    using platform::FrameArea;
    struct Step {
        const char* what;
        std::function<void(platform::TextScreen&)> change;
        bool blinkVisible;
        std::vector<FrameArea> areas;
    };
    // The steps build on one another, so their order matters: each area is the difference from the
    // step before. Cells become pixels by 8 and 16, so the cursor at 2,3 is {16, 48, 8, 16}.
    // Moving it to column 9 gives one area from the old cell to the new one, (9 - 2 + 1) * 8 = 64
    // wide. Separate rows stay separate areas, as when cursor and blinking cell both turn.
    const Step steps[] = {
        {"the first picture", [](platform::TextScreen&) {}, true, {{0, 0, 640, 400}}},
        {"nothing changed", [](platform::TextScreen&) {}, true, {}},
        {"the cursor blinks off", [](platform::TextScreen&) {}, false, {{16, 48, 8, 16}}},
        {"and on again", [](platform::TextScreen&) {}, true, {{16, 48, 8, 16}}},
        {"a letter written far from the cursor",
         [](platform::TextScreen& s) { s.at(70, 20) = {'A', 0x0E}; }, true, {{560, 320, 8, 16}}},
        {"the cursor moves on the same row",
         [](platform::TextScreen& s) { s.cursorColumn = 9; }, true, {{16, 48, 64, 16}}},
        {"a blinking cell, then the blink turns",
         [](platform::TextScreen& s) { s.at(40, 10) = {'*', 0x8C}; }, true, {{320, 160, 8, 16}}},
        {"both blink", [](platform::TextScreen&) {}, false, {{72, 48, 8, 16}, {320, 160, 8, 16}}},
        {"a whole row changes colour",
         [](platform::TextScreen& s) {
             // Only the attribute changes and the characters stay, so a comparison of characters
             // alone would miss this step.
             for (int column = 0; column < 80; ++column) s.at(column, 24).attribute = 0x1F;
         },
         false, {{0, 384, 640, 16}}},
    };
    // In the window's layout and in the canvas's (the browser's), cursor included.
    for (const platform::PixelLayout layout : {platform::PixelLayout::kArgb, platform::PixelLayout::kRgbaBytes}) {
        // Screen, ShownText and picture are made anew for each layout, because the first step
        // expects a display that has shown nothing yet.
        platform::TextScreen screen;
        screen.cursorColumn = 2;
        screen.cursorRow = 3;
        // Light red where the cursor stands, before and after it moves: its underline is that colour.
        screen.at(2, 3).attribute = screen.at(9, 3).attribute = 0x0C;
        platform::ShownText shown;
        // Kept across the steps and never cleared: Render changes only the areas it returns, so an
        // area wrongly left out stays stale here and differs from the whole rendering.
        std::vector<uint32_t> picture(platform::kTextPixelWidth * platform::kTextPixelHeight);
        std::vector<uint32_t> whole(picture.size());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(screen);
            EXPECT_EQ(shown.Render(screen, step.blinkVisible, picture, layout), step.areas);
            platform::RenderText(screen, step.blinkVisible, whole);
            if (step.blinkVisible) platform::DrawTextCursor(screen, whole);
            // Converted only after the cursor is in, since DrawTextCursor writes its colour in the
            // window's layout. RenderText fills the picture again in each step, so no pixel is
            // converted twice.
            for (uint32_t& pixel : whole) pixel = platform::InLayout(pixel, layout);
            EXPECT_TRUE(picture == whole) << "the picture differs from the screen rendered whole";
        }
        // The screen and blink phase are those of the last step, so without Forget this Render
        // would return no areas. After it the full picture is due again.
        shown.Forget();
        EXPECT_EQ(shown.Render(screen, false, picture, layout), (std::vector<FrameArea>{{0, 0, 640, 400}}));
    }
}

// Of what the Canvas marked, a display renders again only the pixels whose colour changed, and
// puts up only the rows and columns they lie in; the picture must still be the frame's.
TEST(WindowPicture, GraphicsAreRenderedAgainOnlyWhereTheyLookDifferent) {
    using platform::FrameArea;
    using platform::GraphicsFrame;
    // Writes one pixel and marks just that pixel. Mark takes the first and last column and row,
    // both included, so equal corners mean an area of 1 by 1.
    const auto set = [](GraphicsFrame& f, int x, int y, uint8_t colour) {
        f.pixels[y * platform::kGraphicsWidth + x] = colour;
        f.changes.Mark(x, y, x, y);
    };
    struct Step {
        const char* what;
        std::function<void(GraphicsFrame&)> change;
        std::vector<FrameArea> areas;
    };
    // These steps also build on one another. Areas are narrower than the marks: pixels 3 and 639
    // of row 200 give one area 639 - 3 + 1 = 637 wide, and a mark over unchanged colours gives
    // none. A new background colour needs no mark, yet renders everything.
    const Step steps[] = {
        {"the first picture", [](GraphicsFrame&) {}, {{0, 0, 640, 480}}},
        {"nothing marked", [](GraphicsFrame&) {}, {}},
        {"a star lit", [&](GraphicsFrame& f) { set(f, 100, 50, 14); }, {{100, 50, 1, 1}}},
        {"a band marked, one pixel of it changed",
         [&](GraphicsFrame& f) {
             // The band also covers the star lit at 100,50 in the step before. It has not changed
             // since, so only the pixel written directly at 7,60 may be reported.
             f.changes.Mark(0, 1, 639, 100);
             f.pixels[60 * 640 + 7] = 3;
         },
         {{7, 60, 1, 1}}},
        {"drawn over in the colours it had", [&](GraphicsFrame& f) { set(f, 100, 50, 14); }, {}},
        {"two pixels of a row far apart, the last one of it",
         [&](GraphicsFrame& f) {
             set(f, 3, 200, 1);
             set(f, 639, 200, 2);
         },
         {{3, 200, 637, 1}}},
        {"a star put out", [&](GraphicsFrame& f) { set(f, 100, 50, 0); }, {{100, 50, 1, 1}}},
        {"another background colour", [](GraphicsFrame& f) { f.background = 1; }, {{0, 0, 640, 480}}},
    };
    for (const platform::PixelLayout layout : {platform::PixelLayout::kArgb, platform::PixelLayout::kRgbaBytes}) {
        GraphicsFrame frame;
        platform::ShownGraphics shown;
        std::vector<uint32_t> picture(frame.pixels.size()), whole(frame.pixels.size());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(frame);
            EXPECT_EQ(shown.Render(frame, picture, layout), step.areas);
            // RenderGraphics takes the layout itself, so the reference needs no conversion
            // afterwards as the text one does.
            platform::RenderGraphics(frame, {0, 0, 640, 480}, whole, layout);
            EXPECT_TRUE(picture == whole) << "the picture differs from the frame rendered whole";
        }
        shown.Forget();
        EXPECT_EQ(shown.Render(frame, picture, layout), (std::vector<FrameArea>{{0, 0, 640, 480}}));
    }
}

// The window puts up only the areas that changed, each enlarged on its own: together they must
// give exactly the picture enlarged whole, at any window size, with no seam between them.
TEST(WindowPicture, AreasEnlargedOneByOneMatchThePictureEnlargedWhole) {
    using platform::FrameArea;
    struct Case {
        int windowW, windowH, pictureH;
    };
    // The sizes cover double size, one to one, uneven scales with bars, 400 rows stretched to the
    // same 4:3, and a window smaller than the picture, where some picture pixels are not shown at
    // all.
    const Case cases[] = {{1280, 960, 480}, {640, 480, 480}, {1001, 700, 480}, {1280, 960, 400}, {1920, 1080, 400},
                          {200, 150, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << ", picture height " << c.pictureH);
        std::vector<uint32_t> picture(static_cast<std::size_t>(640) * c.pictureH);
        // The multiplier is odd, so its products modulo 2^32 differ for every index in the
        // picture. Two pixels never share a value, and one fetched from the wrong place cannot
        // pass unnoticed.
        for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u);
        const platform::PictureRect fit = platform::FitPicture(c.windowW, c.windowH);
        std::vector<uint32_t> whole(static_cast<std::size_t>(c.windowW) * c.windowH, 0);
        EXPECT_EQ(platform::ScaleArea(picture, 640, c.pictureH, {0, 0, 640, c.pictureH}, fit, whole.data(), c.windowW),
                  fit);
        // Each window pixel takes the picture pixel under its centre, hence 2 * y + 1 over twice
        // the height. At 200x150, row 7 reads 15 * 480 / 300 = 24. The steps of 7 and 5 only thin
        // out the samples, and ASSERT stops at the first wrong one.
        for (int y = 0; y < fit.h; y += 7)
            for (int x = 0; x < fit.w; x += 5)
                ASSERT_EQ(whole[static_cast<std::size_t>(fit.y + y) * c.windowW + fit.x + x],
                          picture[static_cast<std::size_t>((2 * y + 1) * c.pictureH / (2 * fit.h)) * 640 +
                                  (2 * x + 1) * 640 / (2 * fit.w)])
                    << "window pixel " << x << "," << y;
        // The picture in pieces, each drawn over a window that is still blank there.
        std::vector<uint32_t> pieces(whole.size(), 0);
        // The areas cover each picture pixel exactly once: row 0, rows 1 to 99 split at column 3,
        // rows 100 to 106 split at column 333, row 107 to the last but one, and the last row.
        // Their edges often fall inside a window pixel, where rounding could leave a gap. At
        // 200x150 window row 0 reads picture row 1, so the first area has no window row of its
        // own.
        const std::vector<FrameArea> areas = {{0, 0, 640, 1},    {0, 1, 3, 99},     {3, 1, 637, 99},
                                              {0, 100, 333, 7},  {333, 100, 307, 7}, {0, 107, 640, c.pictureH - 108},
                                              {0, c.pictureH - 1, 640, 1}};
        for (const FrameArea& area : areas) {
            const platform::PictureRect wrote =
                platform::ScaleArea(picture, 640, c.pictureH, area, fit, pieces.data(), c.windowW);
            EXPECT_GE(wrote.x, fit.x);
            EXPECT_LE(wrote.x + wrote.w, fit.x + fit.w);
        }
        // The bars are 0 in both buffers, so a piece that spills into them shows up here just like
        // a gap between two pieces.
        EXPECT_TRUE(pieces == whole) << "the pieces differ from the picture enlarged whole";
    }
}

}  // namespace
