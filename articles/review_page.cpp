/*
 * Builds a review page in two steps: the frame clears the screen and writes the headings, then the
 * card adds its rows without clearing and blocks on a key, so the frame must come first.
 */
#include "articles/review_page.h"

#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"

void ReviewSectionFrame(const ReviewSectionHeading& heading, uint16_t titleFont,
                        platform::Cp437Text titleLine) {
    SetBkColor(0);
    SetColor(0);
    ClearDevice();
    SizeLoop(4, 4, TextSizeCounter);
    SetColor(14);
    OutTextXY(heading.x, 20, heading.text);
    SetColor(6);
    OutTextXY(heading.ruleX, 40, heading.rule);
    SizeLoop(titleFont, 2, TextSizeCounter);
    SetColor(14);
    OutTextXY(10, 80, titleLine);
}

void ReviewCard(const content::ReviewPage& page) {
    // Must match the starting value of `colour` below, since a first row in 11 triggers no
    // SetColor of its own.
    SetColor(11);
    SetTextStyle(1, 0, 1);
    SetUserCharSize(4, 7, 3, 5);
    // The rows come in groups of one colour; a group's colour is set before its first row.
    uint8_t colour = 11;
    for (const content::TextLine& row : page.card) {
        if (row.colour != colour) {
            colour = row.colour;
            SetColor(colour);
        }
        OutTextXY(row.x, row.y, row.text);
    }
    SetColor(15);
    OutTextXY(550, 450, page.label);
    WaitKey();
}
