// Every page table of the edition, listed once: the fit test measures each line of each one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "content/action_reviews.h"
#include "content/adventure_reviews.h"
#include "content/jump_run_reviews.h"
#include "content/review_card.h"
#include "content/text_table.h"

namespace content {

namespace text_tables_detail {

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

template <std::size_t... N>
consteval auto Join(const std::array<TextTable, N>&... parts) {
    std::array<TextTable, (N + ...)> all{};
    std::size_t next = 0;
    ((next = std::copy(parts.begin(), parts.end(), all.begin() + next) - all.begin()), ...);
    return all;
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

inline constexpr auto kAll =
    Join(kReviewFrames, CardTables(kAdventurePages), CardTables(kActionPages), CardTables(kJumpRunPages));

}  // namespace text_tables_detail

inline constexpr std::span<const TextTable> kTextTables = text_tables_detail::kAll;

}  // namespace content
