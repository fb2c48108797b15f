// Key "E": the yellow extra menu with its warning sign and a key loop of its own, leading to the
// news, the table of PD archives, the advertisement and the video tips.
#include "articles/extra_menu.h"

#include "articles/articles.h"
#include "articles/list_page_frame.h"
#include "articles/sub_page_frame.h"
#include "articles/text_lines.h"
#include "content/extra_texts.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/choices.h"
#include "platform/keyboard.h"
#include "platform/program_wide.h"

namespace {

// What the extra menu keeps from one key to the next.
struct ExtraMenuRecord {
    uint8_t extraMenuKey = 0;
    // True while the extra menu still stands on the screen from before the last key.
    bool redrawExtraMenu = false;
};
platform::ProgramWide<ExtraMenuRecord> extraMenu;

}  // namespace

uint8_t& ExtraMenuKey = extraMenu.extraMenuKey;

namespace {

bool& RedrawExtraMenu = extraMenu.redrawExtraMenu;

// The warning sign: a rounded triangle in a rounded triangle, and the three-bladed radiation
// symbol around a disc, all dark grey on yellow.
void RadiationSign() {
    SetColor(8);
    Ellipse(320, 100, 45, 135, 20, 20);
    Ellipse(120, 400, 147, 270, 20, 20);
    Ellipse(520, 400, 270, 390, 20, 20);
    Line(305, 87, 103, 390);
    Line(121, 420, 520, 420);
    Line(537, 389, 335, 87);
    Ellipse(320, 140, 45, 135, 8, 8);
    Ellipse(160, 380, 147, 270, 8, 8);
    Ellipse(480, 380, 270, 390, 8, 8);
    Line(314, 135, 154, 375);
    Line(160, 388, 480, 388);
    Line(487, 375, 326, 135);
    Circle(320, 293, 10);
    Ellipse(320, 293, 0, 64, 18, 18);
    Ellipse(320, 293, 107, 176, 18, 18);
    Ellipse(320, 293, 240, 298, 18, 18);
    Line(355, 210, 328, 276);
    Line(410, 293, 338, 293);
    Line(314, 277, 285, 210);
    Line(302, 293, 230, 293);
    Line(273, 369, 311, 309);
    Line(367, 369, 329, 309);
    Ellipse(320, 293, 0, 67, 90, 90);
    Ellipse(320, 293, 113, 180, 90, 90);
    Ellipse(320, 293, 239, 302, 90, 90);
    SetFillStyle(1, 8);
    FloodFill(320, 293, 8);
    FloodFill(320, 105, 8);
    FloodFill(270, 270, 8);
    FloodFill(360, 270, 8);
    FloodFill(320, 330, 8);
}

void ExtraMenuScreen() {
    SetLineStyle(0, 0, 1);
    SetBkColor(14);
    SetColor(14);
    ClearDevice();
    RadiationSign();

    SetTextStyle(1, 0, TextSizeCounter);
    SetUserCharSize(15, 8, 7, 3);
    SetColor(1);
    OutTextXY(17, 0, "PLUTONIUM POWER ...");

    // The choice box with its raised back edge, blue, and its light-cyan inside.
    Rectangle(10, 130, 200, 220);
    Line(20, 130, 20, 120);
    Line(20, 120, 210, 120);
    Line(210, 120, 210, 210);
    Line(210, 210, 200, 210);
    SetFillStyle(1, 1);
    FloodFill(60, 124, 1);
    SetFillStyle(1, 11);
    FloodFill(60, 160, 1);

    // The quit box, magenta in thick light grey with a three-pixel shadow top and left.
    SetLineStyle(0, 0, 3);
    SetColor(7);
    Rectangle(430, 130, 600, 170);
    SetFillStyle(1, 5);
    FloodFill(510, 150, 7);
    SetColor(8);
    SetLineStyle(0, 0, 1);
    Line(432, 132, 432, 168);
    Line(433, 132, 433, 168);
    Line(434, 132, 434, 168);
    Line(432, 132, 598, 132);
    Line(433, 133, 598, 133);
    Line(434, 134, 598, 134);
    SetColor(12);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(9, 9, 2, 2);
    OutTextXY(440, 131, "Q");
    SetTextStyle(1, 0, 1);
    SetColor(14);
    SetUserCharSize(5, 9, 1, 2);
    OutTextXY(462, 146, "uit this Menü !");
    OfferChoice('Q', 430, 130, 600, 170, "Quit this Menü !");

    // The four choices: key letter light red, the rest of the word blue.
    SetColor(12);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(9, 9, 1, 2);
    OutTextXY(20, 135, "A");
    SetColor(1);
    OutTextXY(42, 135, "ktuelles");
    // Each choice is its band of the box, from its text down to the next one.
    OfferChoice('A', 11, 131, 199, 154, "Aktuelles");
    SetColor(12);
    OutTextXY(18, 155, "M");
    SetColor(1);
    OutTextXY(42, 155, "ehr PD...");
    OfferChoice('M', 11, 155, 199, 174, "Mehr PD...");
    SetColor(12);
    OutTextXY(18, 175, "W");
    SetColor(1);
    OutTextXY(42, 175, "erbung !");
    OfferChoice('W', 11, 175, 199, 194, "Werbung !");
    SetColor(12);
    OutTextXY(18, 195, "V");
    SetColor(1);
    OutTextXY(42, 195, "ideo Tips");
    OfferChoice('V', 11, 195, 199, 219, "Video Tips");

    SetColor(1);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(2, 5, 2, 3);
    OutTextXY(99, 440, "... brauchen wir nicht unbedingt, aber Stark ist die Zeb-Disk trotzdem !");
}

// Key "A": two pages of news in the same frame; returns the key that closed the last, as typed.
uint8_t NewsPages() {
    uint8_t key = 0;
    constexpr std::span<const content::TextLine> pages[] = {content::kNewsPage1, content::kNewsPage2};
    constexpr platform::Cp437Text counters[] = {"1/2", "2/2"};
    for (int page = 0; page < 2; ++page) {
        SubPageHeader(1, 11, 1);
        OutTextXY(155, 15, "-  A K T U E L L  -");
        SubPageBody(120, 440);
        SetColor(1);
        SetUserCharSize(5, 9, 1, 2);
        DrawTextLines(pages[page]);
        SetColor(8);
        OutTextXY(570, 410, counters[page]);
        SetColor(12);
        OutTextXY(40, 445, content::kNewsSignature);
        key = WaitKey();
    }
    return key;
}

// Key "M": seven archives in a table of six rows under a white title band; returns the key that
// closed it, as typed.
uint8_t PdTablePage() {
    SubPageHeader(11, 1, 14);
    OutTextXY(158, 15, "-  Mehr PD Soft!  -");
    SubPageBody(100, 460);
    SetColor(15);
    for (int16_t n = 0; n <= 17; ++n) Line(30, 110 + n, 603, 110 + n);
    SetColor(1);
    SetUserCharSize(5, 9, 1, 2);
    OutTextXY(40, 108, "Archiv Name   Kurzbeschreibung                             Urteil:");
    SetColor(8);
    Line(157, 110, 157, 455);
    Line(535, 110, 535, 455);
    for (int16_t k = 0; k <= 6; ++k) Line(30, 136 + 50 * k, 603, 136 + 50 * k);
    SetColor(14);
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(25, 17, 7, 4);
    DrawTextLines(content::kPdEntries);
    DrawTextLines(content::kPdSource);
    return WaitKey();
}

// Key "W": the hardware shop's page in the list-page frame.
void AdvertisementPage() {
    ListPageFrame(80, "SERIÖSE GUTE HARDWARE !!! ...");
    DrawTextLines(content::kAdShop);
    SetTextStyle(2, 0, 1);
    SetUserCharSize(9, 7, 5, 4);
    DrawTextLines(content::kAdOffer);
    SetColor(10);
    OutTextXY(150, 300, "         ,,,");
    OutTextXY(150, 310, "        (o o)");
    OutTextXY(150, 320, "---oOO---(_)---OOo---");
    DrawTextLines(content::kAdSlogan);
    SetColor(12);
    OutTextXY(600, 451, ":-)");
    WaitKey();
    SetLineStyle(0, 0, 1);
}

}  // namespace

void ExtraMenuArticle() {
    for (;;) {
        RedrawExtraMenu = false;
        ExtraMenuScreen();
        do {
            RedrawExtraMenu = true;
            ExtraMenuKey = UpperCase(WaitKey());
            switch (ExtraMenuKey) {
                case 'A':
                    ExtraMenuKey = NewsPages();
                    break;
                case 'M':
                    ExtraMenuKey = PdTablePage();
                    break;
                case 'W':
                    SetBkColor(14);
                    SetColor(14);
                    ClearDevice();
                    AdvertisementPage();
                    break;
                case 'V':
                    ExtraMenuKey = VideoTipsArticle();
                    break;
                default:
                    RedrawExtraMenu = false;
                    break;
            }
            if (ExtraMenuKey == 'Q') return;
        } while (!RedrawExtraMenu);
    }
}
