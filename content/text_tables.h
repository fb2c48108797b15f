// Every page table of the edition, listed once: the fit test measures each line of each one.
#pragma once

#include <span>

#include "content/notes_texts.h"
#include "content/text_table.h"
#include "content/top_tips_texts.h"

namespace content {

namespace text_tables_detail {

inline constexpr TextStyle kBitmapFont{0, 1, {}};
inline constexpr TextStyle kNotesFactsStyle{4, 0, {6, 6, 3, 4}};
inline constexpr TextStyle kTopTipsStyle{3, 1, {}};

inline constexpr TextTable kAll[] = {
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

}  // namespace text_tables_detail

inline constexpr std::span<const TextTable> kTextTables{text_tables_detail::kAll};

}  // namespace content
