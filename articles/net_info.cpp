// Net information: the edition's own network, a second new one and the directory of networks,
// each page in NetInfoFrame with its label in the bottom right corner.
#include "articles/net_info.h"

#include "articles/articles.h"
#include "articles/text_lines.h"
#include "content/net_info_pages.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"

void NetInfoFrame(uint8_t firstLineColour) {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    SetLineStyle(0, 0, 3);
    SetColor(15);
    Rectangle(10, 10, 630, 470);
    SetFillStyle(1, 7);
    FloodFill(300, 200, 15);
    SetColor(8);
    // Only the last size of the loop shows; its counter is the frame's own.
    SizeLoop(1, 4);
    SetColor(8);
    OutTextXY(110, 18, "INFO zu DFÜ-Netze etc. ...");
    SetColor(10);
    OutTextXY(108, 20, "INFO zu DFÜ-Netze etc. ...");
    SetColor(15);
    SetLineStyle(0, 0, 1);
    Rectangle(20, 20, 620, 60);
    SetColor(8);
    Line(20, 20, 20, 60);
    Line(20, 60, 620, 60);
    SetColor(15);
    Rectangle(20, 75, 620, 460);
    SetColor(8);
    Line(20, 460, 20, 75);
    Line(20, 75, 620, 75);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(4, 7, 3, 5);
    SetColor(firstLineColour);
}

void NetInfoArticle() {
    for (const content::NetInfoPage& page : content::kNetInfoPages) {
        NetInfoFrame(page.lines.front().colour);
        DrawTextLines(page.lines);
        SetColor(8);
        OutTextXY(580, 435, page.label);
        WaitKey();
    }
    SetLineStyle(0, 0, 1);
}
