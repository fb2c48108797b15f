// Every page table of the edition, listed once: the fit test measures each line of each one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <tuple>

#include "content/action_reviews.h"
#include "content/adventure_reviews.h"
#include "content/extra_texts.h"
#include "content/jump_run_reviews.h"
#include "content/mailbox_texts.h"
#include "content/net_info_pages.h"
#include "content/notes_texts.h"
#include "content/pd_tip_sheet.h"
#include "content/player_tips_pages.h"
#include "content/review_card_text.h"
#include "content/text_table.h"
#include "content/top_tips_texts.h"
#include "content/video_texts.h"

namespace content {

namespace table_styles {
inline constexpr TextStyle kContactIntro{1, 0, {5, 8, 4, 5}};
inline constexpr TextStyle kContactSmall{2, 0, {5, 5, 6, 4}};
inline constexpr TextStyle kContactFootnote{3, 0, {4, 8, 1, 2}};
inline constexpr TextStyle kListHeading{1, 4, {}};
inline constexpr TextStyle kInfoBox{1, 0, {4, 7, 3, 5}};
inline constexpr TextStyle kListBody{2, 0, {9, 7, 5, 4}};
inline constexpr TextStyle kNews{1, 0, {5, 9, 1, 2}};
inline constexpr TextStyle kPdEntry{2, 0, {25, 17, 7, 4}};
inline constexpr TextStyle kVideoIndex{2, 0, {8, 8, 4, 3}};

inline constexpr TextLine kListHeadingLine[] = {{60, 10, 14, kMailboxListHeading}};
inline constexpr TextLine kNewsSignatureLine[] = {{40, 445, 12, kNewsSignature}};
}  // namespace table_styles

inline constexpr TextTable kPageTables[] = {
    // Contact page. The first intro line ends before the small pole, the second before the
    // large one; the contact lines stay inside their box, the home box's name before its
    // software at x = 82 and the rest before the rules end.
    {"contact: intro, line 1", table_styles::kContactIntro, 596, std::span(kContactIntro).first<1>()},
    {"contact: intro, line 2", table_styles::kContactIntro, 494, std::span(kContactIntro).last<1>()},
    {"contact: contact box", table_styles::kContactSmall, 220, kContactBoxes},
    {"contact: home box name", table_styles::kContactSmall, 82, std::span(kContactHomeBox).first<1>()},
    {"contact: home box line", table_styles::kContactSmall, 300, std::span(kContactHomeBox).last<1>()},
    {"contact: hints", table_styles::kContactSmall, 640, kContactHints},
    {"contact: footnote", table_styles::kContactFootnote, 630, kContactFootnote},
    // List pages: the heading inside the title bar, the info lines inside the info box (the
    // second one before the file name at x = 420), each column inside its boxes.
    {"mailbox list: heading", table_styles::kListHeading, 620, table_styles::kListHeadingLine},
    {"mailbox list: info, line 1", table_styles::kInfoBox, 620, std::span(kMailboxListInfo).first<1>()},
    {"mailbox list: info, line 2", table_styles::kInfoBox, 420, std::span(kMailboxListInfo).subspan<1, 1>()},
    {"mailbox list: info, file", table_styles::kInfoBox, 620, std::span(kMailboxListInfo).last<1>()},
    {"mailbox list 1: left", table_styles::kListBody, 305, kMailboxPage1Left},
    {"mailbox list 1: right", table_styles::kListBody, 610, kMailboxPage1Right},
    {"mailbox list 2: left", table_styles::kListBody, 305, kMailboxPage2Left},
    {"mailbox list 2: right", table_styles::kListBody, 610, kMailboxPage2Right},
    {"mailbox list 3: left", table_styles::kListBody, 305, kMailboxPage3Left},
    {"mailbox list 3: right", table_styles::kListBody, 610, kMailboxPage3Right},
    {"mailbox list 4: left", table_styles::kListBody, 305, kMailboxPage4Left},
    {"mailbox list 4: right", table_styles::kListBody, 610, kMailboxPage4Right},
    // Extra menu: news and the PD table inside their body boxes, the advertisement inside the
    // list-page frame (the shop's town before its telephone line at x = 230).
    {"news 1", table_styles::kNews, 610, kNewsPage1},
    {"news 2", table_styles::kNews, 610, kNewsPage2},
    {"news: signature", table_styles::kNews, 640, table_styles::kNewsSignatureLine},
    {"pd table: entries", table_styles::kPdEntry, 603, kPdEntries},
    {"pd table: source", table_styles::kPdEntry, 610, kPdSource},
    {"advertisement: shop", table_styles::kInfoBox, 620, std::span(kAdShop).first<1>()},
    {"advertisement: town", table_styles::kInfoBox, 230, std::span(kAdShop).subspan<1, 1>()},
    {"advertisement: telephone", table_styles::kInfoBox, 620, std::span(kAdShop).last<1>()},
    {"advertisement: offer", table_styles::kListBody, 630, kAdOffer},
    {"advertisement: slogan", table_styles::kListBody, 630, kAdSlogan},
    // Video tips: the index inside the body box.
    {"video: index", table_styles::kVideoIndex, 610, kVideoIndex},
};

namespace tables {

// Net information: the body box's right edge is at x = 620.
inline constexpr TextTable kNetInfo[] = {
    {"net info 1/6", kNetInfoStyle, 620, net_info::kIntroduction},
    {"net info 2/6", kNetInfoStyle, 620, net_info::kSecondNetwork},
    {"net info 3/6", kNetInfoStyle, 620, net_info::kDirectoryA},
    {"net info 4/6", kNetInfoStyle, 620, net_info::kDirectoryB},
    {"net info 5/6", kNetInfoStyle, 620, net_info::kDirectoryC},
    {"net info 6/6", kNetInfoStyle, 620, net_info::kDirectoryD},
};

// Player tips: 8x8 lines of up to 73 characters from x = 30, so none reaches x = 614.
inline constexpr TextTable kPlayerTips[] = {
    {"player tips 1/3", kPlayerTipsStyle, 614, player_tips::kNoteAndDinoCodes},
    {"player tips 2/3", kPlayerTipsStyle, 614, player_tips::kDinoTableAndCastle},
    {"player tips 3/3", kPlayerTipsStyle, 614, player_tips::kPoliceCheatAndGoodbye},
};

// PD tip: no frame, the screen's edge.
inline constexpr TextLine kPdHeadlineLines[] = {{50, 80, 10, kPdHeadline}};
inline constexpr TextTable kPdTip[] = {
    {"pd tip: headline", kPdHeadlineStyle, 640, kPdHeadlineLines},
    {"pd tip: sheet", kPdSheetStyle, 640, kPdSheetLines},
    {"pd tip: fields", kPdFieldStyle, 640, kPdFieldLines},
};

}  // namespace tables

namespace tables {

inline constexpr TextStyle kBitmapFont{0, 1, {}};
inline constexpr TextStyle kNotesFactsStyle{4, 0, {6, 6, 3, 4}};
inline constexpr TextStyle kTopTipsStyle{3, 1, {}};

inline constexpr TextTable kNotesAndTopTips[] = {
    {"notes, page 1: the mailbox rules", kBitmapFont, 640, kNotesRules},
    // The facts stand between the two bands of stars, which take the screen's full width.
    {"notes, page 2: the facts", kNotesFactsStyle, 640, kNotesFacts},
    {"top tips: heading lines", kTopTipsStyle, 640, kTopTipsHeadings},
    {"top tips, page 1: overview", kTopTipsStyle, 640, kTopTipsBodies[0]},
    {"top tips, page 2: sheet 1", kTopTipsStyle, 640, kTopTipsBodies[1]},
    {"top tips, page 3: sheet 2", kTopTipsStyle, 640, kTopTipsBodies[2]},
    {"top tips, page 4: sheet 3", kTopTipsStyle, 640, kTopTipsBodies[3]},
    {"top tips, page 5: sheet 4", kTopTipsStyle, 640, kTopTipsBodies[4]},
    {"top tips, page 6: sheet 5", kTopTipsStyle, 640, kTopTipsBodies[5]},
    {"top tips, page 7: sheet 6", kTopTipsStyle, 640, kTopTipsBodies[6]},
    {"top tips, page 8: sheet 7", kTopTipsStyle, 640, kTopTipsBodies[7]},
    {"top tips, page 9: sheet 8", kTopTipsStyle, 640, kTopTipsBodies[8]},
    {"top tips, page 10: sheet 9", kTopTipsStyle, 640, kTopTipsBodies[9]},
    {"top tips, page 11: sheet 10", kTopTipsStyle, 640, kTopTipsBodies[10]},
    {"top tips, page 12: sheet 11", kTopTipsStyle, 640, kTopTipsBodies[11]},
    {"top tips, page 13: sheet 12", kTopTipsStyle, 640, kTopTipsBodies[12]},
    {"top tips, page 14: sheet 13", kTopTipsStyle, 640, kTopTipsBodies[13]},
    {"top tips, page 15: sheet 14", kTopTipsStyle, 640, kTopTipsBodies[14]},
    {"top tips, page 16: sheet 15", kTopTipsStyle, 640, kTopTipsBodies[15]},
    {"top tips, page 17: sheet 16", kTopTipsStyle, 640, kTopTipsBodies[16]},
    {"top tips, page 18: sheet 17", kTopTipsStyle, 640, kTopTipsBodies[17]},
    {"top tips, page 19: sheet 18", kTopTipsStyle, 640, kTopTipsBodies[18]},
    {"top tips, page 20: sheet 19", kTopTipsStyle, 640, kTopTipsBodies[19]},
    {"top tips, page 21: sheet 20", kTopTipsStyle, 640, kTopTipsBodies[20]},
    {"top tips, page 22: afterword", kTopTipsStyle, 640, kTopTipsBodies[21]},
};

}  // namespace tables

namespace tables {

// The title lines of review pages as the section frames draw them, and the page labels.
template <std::size_t N>
consteval std::array<TextLine, N> TitleLines(const ReviewPage (&pages)[N]) {
    std::array<TextLine, N> lines{};
    for (std::size_t i = 0; i < N; ++i) lines[i] = {10, 80, 14, pages[i].title};
    return lines;
}
template <std::size_t N>
consteval std::array<TextLine, N> PageLabels(const ReviewPage (&pages)[N]) {
    std::array<TextLine, N> lines{};
    for (std::size_t i = 0; i < N; ++i) lines[i] = {550, 450, 15, pages[i].label};
    return lines;
}
// One table per card, named by its title line.
template <std::size_t N>
consteval std::array<TextTable, N> CardTables(const ReviewPage (&pages)[N]) {
    std::array<TextTable, N> tables{};
    for (std::size_t i = 0; i < N; ++i) tables[i] = {pages[i].title, kCardStyle, 640, pages[i].card};
    return tables;
}

inline constexpr TextStyle kTriplexTitle{1, 2, {}};
inline constexpr TextStyle kSansSerifTitle{3, 2, {}};

inline constexpr auto kAdventureTitles = TitleLines(kAdventurePages);
inline constexpr auto kActionTitles = TitleLines(kActionPages);
inline constexpr auto kJumpRunTitles = TitleLines(kJumpRunPages);
inline constexpr auto kAdventureLabels = PageLabels(kAdventurePages);
inline constexpr auto kActionLabels = PageLabels(kActionPages);
inline constexpr auto kJumpRunLabels = PageLabels(kJumpRunPages);

inline constexpr std::array<TextTable, 7> kReviewFrames = {{
    // The adventure section draws its first title in Triplex, the others in Sans Serif.
    {"adventure: title of page 1", kTriplexTitle, 640, std::span(kAdventureTitles).first(1)},
    {"adventure: titles of pages 2-10", kSansSerifTitle, 640, std::span(kAdventureTitles).subspan(1)},
    {"action: titles", kSansSerifTitle, 640, kActionTitles},
    {"jump & run: titles", kSansSerifTitle, 640, kJumpRunTitles},
    {"adventure: page labels", kCardStyle, 640, kAdventureLabels},
    {"action: page labels", kCardStyle, 640, kActionLabels},
    {"jump & run: page labels", kCardStyle, 640, kJumpRunLabels},
}};

}  // namespace tables

// Every table above, one after the other.
template <class T>
inline constexpr std::size_t kTableCount = std::tuple_size_v<T>;
template <class T, std::size_t N>
inline constexpr std::size_t kTableCount<T[N]> = N;

template <class... Lists>
consteval auto JoinTables(const Lists&... lists) {
    std::array<TextTable, (kTableCount<Lists> + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(std::begin(lists), std::end(lists), next)), ...);
    return all;
}

inline constexpr auto kAllTables =
    JoinTables(kPageTables, tables::kNetInfo, tables::kPlayerTips, tables::kPdTip, tables::kNotesAndTopTips,
               tables::kReviewFrames, tables::CardTables(kAdventurePages), tables::CardTables(kActionPages),
               tables::CardTables(kJumpRunPages));
inline constexpr std::span<const TextTable> kTextTables{kAllTables};

}  // namespace content
