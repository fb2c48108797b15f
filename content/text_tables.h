// Every page table of the edition, listed once: the fit test measures each line of each one.
#pragma once

#include <array>
#include <iterator>
#include <span>

#include "content/net_info_pages.h"
#include "content/pd_tip_sheet.h"
#include "content/player_tips_pages.h"
#include "content/text_table.h"

namespace content {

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

inline constexpr auto kAll = [] {
    std::array<TextTable, std::size(kNetInfo) + std::size(kPlayerTips) + std::size(kPdTip)> all{};
    std::size_t n = 0;
    for (const TextTable& t : kNetInfo) all[n++] = t;
    for (const TextTable& t : kPlayerTips) all[n++] = t;
    for (const TextTable& t : kPdTip) all[n++] = t;
    return all;
}();

}  // namespace tables

inline constexpr std::span<const TextTable> kTextTables{tables::kAll};

}  // namespace content
