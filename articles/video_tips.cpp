// The video tips: every page is written by TypeOut, all its lines at once, one character column
// a step, each column in the next colour of a nine-colour cycle, so the text stands in stripes.
#include "articles/video_tips.h"

#include <algorithm>

#include "articles/articles.h"
#include "articles/sub_page_frame.h"
#include "articles/text_lines.h"
#include "content/video_texts.h"
#include "graphics/canvas.h"
#include "graphics/text_size.h"
#include "platform/keyboard.h"
#include "platform/program_wide.h"

namespace {

// What the video tips keep from one page to the next.
struct VideoTipsRecord {
    int16_t cycleColour = 0;
    std::array<VideoField, 19> videoLines{};
    // Pen offsets of the three field groups, advancing 10, 8 and 17 pixels a step.
    int16_t posA = 0;
    int16_t posB = 0;
    int16_t posC = 0;
};
platform::ProgramWide<VideoTipsRecord> videoTips;

}  // namespace

int16_t& CycleColour = videoTips.cycleColour;
std::array<VideoField, 19>& VideoLines = videoTips.videoLines;

namespace {

int16_t& posA = videoTips.posA;
int16_t& posB = videoTips.posB;
int16_t& posC = videoTips.posC;

// Every CP437 code as a one-character text, so that a column is drawn with OutTextXY.
constexpr auto kCodeUtf8 = [] {
    std::array<platform::Utf8Bytes, 256> chars{};
    for (int code = 0; code < 256; ++code)
        chars[code] = platform::EncodeUtf8(platform::Cp437ToUnicode(static_cast<uint8_t>(code)));
    return chars;
}();
constexpr auto kCharacters = []() consteval {
    std::array<platform::Cp437Text, 256> texts{};
    for (std::size_t code = 0; code < 256; ++code) texts[code] = platform::Cp437Text(kCodeUtf8[code].View());
    return texts;
}
();

void SetVideoFont(uint16_t font) {
    SetTextStyle(font, 0, TextSizeCounter);
    SetUserCharSize(8, 8, 4, 3);
}

void TypeColumn(int16_t pen, int16_t y, int field, int column) {
    OutTextXY(pen + 30, y, kCharacters[VideoLines[field - 1][column]]);
}

enum class Layout { kIntroduction, kReview };

void TypeOut(Layout layout) {
    for (int i = 0; i <= 70; ++i) {
        posA += 10;
        posB += 8;
        posC += 17;
        ++CycleColour;
        if (CycleColour > 8) CycleColour = 0;
        SetColor(CycleColour);
        SetVideoFont(4);
        TypeColumn(posA, 120, 1, i);
        SetVideoFont(0);
        TypeColumn(posB, 170, 2, i);
        if (layout == Layout::kIntroduction) {
            constexpr int16_t ys[] = {180, 200, 220, 240, 260};
            for (int k = 0; k < 5; ++k) TypeColumn(posB, ys[k], 3 + k, i);
            SetVideoFont(1);
            TypeColumn(posC, 255, 8, i);
            TypeColumn(posC, 290, 9, i);
            SetVideoFont(4);
            TypeColumn(posC, 370, 10, i);
        } else {
            for (int k = 0; k <= 8; ++k) TypeColumn(posB, static_cast<int16_t>(180 + 12 * k), 3 + k, i);
            Line(30, 292, 603, 292);
            Line(30, 297, 603, 297);
            for (int k = 0; k <= 7; ++k) TypeColumn(posB, static_cast<int16_t>(336 + 12 * k), 12 + k, i);
        }
    }
}

// The red-framed light-cyan body with a blue shadow band above and to the right; lines stay
// thick.
void VideoBody() {
    SetLineStyle(0, 0, 3);
    SetColor(12);
    Rectangle(20, 120, 610, 440);
    SetFillStyle(1, 11);
    FloodFill(300, 150, 12);
    SetColor(4);
    Line(23, 123, 608, 123);
    Line(23, 123, 23, 438);
    SetColor(1);
    for (int16_t n = 0; n <= 4; ++n) {
        Line(30, 113 + n, 618, 113 + n);
        Line(613 + n, 118, 613 + n, 430);
    }
}

// Drawn after the type-out of page 1, in colour number 0, over the band of the signature.
void VideoIndex() {
    SetTextStyle(2, 0, TextSizeCounter);
    SetUserCharSize(8, 8, 4, 3);
    SetColor(0);
    DrawTextLines(content::kVideoIndex);
}

}  // namespace

void FillVideoLines(std::span<const platform::Cp437Text> texts) {
    for (std::size_t field = 0; field < VideoLines.size(); ++field) {
        VideoLines[field].fill(' ');
        if (field >= texts.size()) continue;
        const std::string codes = platform::Utf8ToCp437(texts[field]);
        std::copy_n(codes.begin(), std::min<std::size_t>(codes.size(), kVideoFieldLength),
                    VideoLines[field].begin());
    }
}

uint8_t VideoTipsArticle() {
    uint8_t key = 0;
    for (std::size_t page = 0; page < content::kVideoPages.size(); ++page) {
        SubPageHeader(9, 13, 15);
        OutTextXY(170, 15, "***  V I D E O  ***");
        VideoBody();
        posA = 0;
        posB = 0;
        posC = 0;
        CycleColour = 0;
        TextSizeCounter = 0;
        FillVideoLines(content::kVideoPages[page]);
        TypeOut(page == 0 ? Layout::kIntroduction : Layout::kReview);
        if (page == 0) VideoIndex();
        key = WaitKey();
    }
    return key;
}
