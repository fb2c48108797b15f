// The game review card as data: a review is a typed record, and MakeCardText turns it into the
// card's rows at compile time, each row one string as it is drawn. The card is one form for
// three sections; the labels in which their forms differ are the CardLabels passed in.
//
//     inline constexpr CardText kCards[] = {MakeCardText(kAdventureCardLabels, {.title = ...})};
//     inline constexpr ReviewPage kPages[] = {ReviewPageOf(kCards[0], " (1/10)")};
//
// A review that breaks a rule of the form (a three-digit rating, "Keine" sound beside a sound
// card, ...) stops the build; called at run time, MakeCardText throws std::invalid_argument.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "content/text_table.h"
#include "platform/cp437.h"

namespace content {

// One checkbox: "( )" where the option does not apply, "(x)" where it applies, "(X)" where the
// editor stresses it (the machine to have, the protection that hurts).
enum class Box : uint8_t { no, x, X };

enum class MemoryUnit : uint8_t { MByte, KByte };

struct Review {
    std::string_view title;        // written in capitals on the card
    std::string_view medium = {};  // empty, or a note such as "CD-ROM" shown in parentheses
    std::array<Box, 4> processor;  // PC-XT, 286er, 386er, 486er
    std::array<Box, 4> graphics;   // CGA, EGA, VGA, Super VGA
    std::array<Box, 4> sound;      // Adlib, SBlaster, Roland, Keine
    std::array<Box, 3> control;    // Tastatur, Maus, Joystick
    uint16_t memory;               // 1-999
    MemoryUnit memoryUnit;
    uint16_t disk;                  // MByte, 1-999
    std::array<Box, 3> protection;  // Keinen, Erträglich, Unerträglich: exactly one
    std::array<Box, 3> language;    // Deutsch, Englisch, Englisch/ Deutsche Anleitung
    std::array<Box, 3> level;       // Anfänger, Fortgeschrittene, Profi
    std::string_view description1;
    std::string_view description2 = {};  // empty for a one-line description
    uint8_t rating;                      // percent, 0-99
    uint16_t price;                      // DM, 1-999
    std::string_view publisher;
};

// The fixed labels in which the sections' cards differ.
struct CardLabels {
    std::string_view cga;            // the first graphics option with its dot leader
    std::string_view protection;     // the beginning of the copy-protection row
    std::string_view noProtection;   // its first option with the dot leader
    std::size_t continuationIndent;  // blanks before the second description line
};

inline constexpr CardLabels kAdventureCardLabels{"CGA...........", "  Kopierschutz... ", "Keinen....", 22};
// Action & simulation and jump & run print the same variant of the form.
inline constexpr CardLabels kActionCardLabels{"CGA..........", "  Kopierschutz.. ", "Keinen.....", 21};
inline constexpr CardLabels kJumpRunCardLabels = kActionCardLabels;

// The rows of a card fill up with blanks like a typed form: the title line to this many
// characters (with at most kMaxTitleBlanks), the description rows and the publisher row to theirs.
inline constexpr std::size_t kTitleLineWidth = 30;
inline constexpr std::size_t kMaxTitleBlanks = 24;
inline constexpr std::size_t kDescriptionRowWidth = 64;
inline constexpr std::size_t kPublisherRowWidth = 40;

// One row as UTF-8 in fixed storage, so that a constexpr card holds its own characters.
struct CardRow {
    static constexpr std::size_t kCapacity = 160;
    std::array<char, kCapacity> chars{};
    std::size_t size = 0;
    constexpr std::string_view View() const { return {chars.data(), size}; }
};

// The strings of one card, in the order they are drawn.
struct CardText {
    CardRow title;
    CardRow processor, graphics, sound, control, memory, disk;
    CardRow protection, language, level;
    CardRow description, descriptionContinued;
    CardRow rating, price, publisher;
};

namespace card_detail {

constexpr void Require(bool rule, const char* broken) {
    if (!rule) throw std::invalid_argument(broken);
}

constexpr void Put(CardRow& row, std::string_view text) {
    Require(row.size + text.size() <= CardRow::kCapacity, "card row too long");
    for (char c : text) row.chars[row.size++] = c;
}

// Characters as the screen counts them: one per UTF-8 sequence.
constexpr std::size_t Characters(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

constexpr void PadTo(CardRow& row, std::size_t width, std::size_t maxBlanks = CardRow::kCapacity) {
    for (std::size_t blanks = 0; Characters(row.View()) < width && blanks < maxBlanks; ++blanks)
        Put(row, " ");
}

constexpr void PutBlanks(CardRow& row, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Put(row, " ");
}

constexpr void PutCapitals(CardRow& row, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'a' && c <= 'z') {
            const char upper[] = {static_cast<char>(c - 'a' + 'A')};
            Put(row, {upper, 1});
        } else if (c == '\xC3' && i + 1 < text.size() &&
                   (text[i + 1] == '\xA4' || text[i + 1] == '\xB6' || text[i + 1] == '\xBC')) {
            // ä ö ü to Ä Ö Ü: the second byte drops by 0x20. ß has no capital and stays.
            const char upper[] = {c, static_cast<char>(text[i + 1] - 0x20)};
            Put(row, {upper, 2});
            ++i;
        } else {
            Put(row, {&text[i], 1});
        }
    }
}

constexpr std::string_view BoxText(Box box) {
    switch (box) {
        case Box::x:
            return "(x)";
        case Box::X:
            return "(X)";
        default:
            return "( )";
    }
}

// "  ( ) PC-XT..... (x) 286er..... ": each option its box, a blank and its label; options
// apart by `gaps` blanks (one, unless a row says otherwise).
template <std::size_t N>
constexpr void PutOptions(CardRow& row, const std::array<Box, N>& boxes,
                          const std::array<std::string_view, N>& labels,
                          const std::array<std::size_t, N - 1>& gaps) {
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) PutBlanks(row, gaps[i - 1]);
        Put(row, BoxText(boxes[i]));
        Put(row, " ");
        Put(row, labels[i]);
    }
}

// Right-aligned in three characters.
constexpr void PutFigure(CardRow& row, uint16_t value) {
    Require(value >= 1 && value <= 999, "figure outside 1-999");
    const char digits[] = {value >= 100 ? static_cast<char>('0' + value / 100) : ' ',
                           value >= 10 ? static_cast<char>('0' + value / 10 % 10) : ' ',
                           static_cast<char>('0' + value % 10)};
    Put(row, {digits, 3});
}

constexpr bool Marked(Box box) {
    return box != Box::no;
}

}  // namespace card_detail

// The rows of the card for this review, drawn with these labels.
constexpr CardText MakeCardText(const CardLabels& labels, const Review& review) {
    using namespace card_detail;
    Require(!review.title.empty(), "review without a title");
    Require(!review.description1.empty(), "review without a description");
    Require(!review.publisher.empty(), "review without a publisher");
    Require(review.rating <= 99, "rating with more than two digits");
    Require(Marked(review.protection[0]) + Marked(review.protection[1]) + Marked(review.protection[2]) == 1,
            "copy protection needs exactly one box");
    const bool soundCard = Marked(review.sound[0]) || Marked(review.sound[1]) || Marked(review.sound[2]);
    Require(soundCard != Marked(review.sound[3]), "sound needs a card or \"Keine\", not both");

    CardText card;
    PutCapitals(card.title, review.title);
    if (!review.medium.empty()) {
        Put(card.title, " (");
        PutCapitals(card.title, review.medium);
        Put(card.title, ")");
    }
    Put(card.title, ":");
    PadTo(card.title, kTitleLineWidth, kMaxTitleBlanks);

    Put(card.processor, "  ");
    PutOptions<4>(card.processor, review.processor, {"PC-XT.....", "286er.....", "386er.....", "486er"},
                  {1, 1, 1});
    Put(card.graphics, "  ");
    PutOptions<4>(card.graphics, review.graphics, {labels.cga, "EGA.........", "VGA........", "Super VGA"},
                  {1, 1, 1});
    Put(card.sound, "  ");
    PutOptions<4>(card.sound, review.sound, {"Adlib..........", "SBlaster.", "Roland....", "Keine"},
                  {1, 1, 1});
    Put(card.control, "  ");
    PutOptions<3>(card.control, review.control, {"Tastatur...", "Maus.......", "Joystick"}, {1, 1});

    Put(card.memory, "  Benötigtes Ram.................. : ");
    PutFigure(card.memory, review.memory);
    Put(card.memory, review.memoryUnit == MemoryUnit::KByte ? " KByte" : " MByte");
    Put(card.disk, "  Festplattenplatz.................... : ");
    PutFigure(card.disk, review.disk);
    Put(card.disk, " MByte");

    Put(card.protection, labels.protection);
    PutOptions<3>(card.protection, review.protection, {labels.noProtection, "Erträglich", "Unerträglich"},
                  {1, 1});
    Put(card.language, "  ");
    PutOptions<3>(card.language, review.language,
                  {"Deutsch.....", "Englisch", "Englisch/  Deutsche Anleitung"}, {1, 2});
    Put(card.level, "  ");
    PutOptions<3>(card.level, review.level, {"Anfänger...", "Fortgeschrittene..............", "Profi"},
                  {1, 1});

    Put(card.description, "  Kurzbeschreibung: ");
    Put(card.description, review.description1);
    PadTo(card.description, kDescriptionRowWidth);
    PutBlanks(card.descriptionContinued, labels.continuationIndent);
    Put(card.descriptionContinued, review.description2);
    PadTo(card.descriptionContinued, kDescriptionRowWidth);

    Put(card.rating, "  WERTUNG.. :  ");
    const char percent[] = {static_cast<char>('0' + review.rating / 10),
                            static_cast<char>('0' + review.rating % 10)};
    Put(card.rating, {percent, 2});
    Put(card.rating, "% von 100%");
    Put(card.price, "  Preis............ : ca. ");
    PutFigure(card.price, review.price);
    Put(card.price, " DM");
    Put(card.publisher, "  Hersteller: ");
    Put(card.publisher, review.publisher);
    PadTo(card.publisher, kPublisherRowWidth);
    return card;
}

// Font and scale of the card's rows: Triplex at 4/7 by 3/5.
inline constexpr TextStyle kCardStyle{1, 0, {4, 7, 3, 5}};
inline constexpr std::size_t kCardRows = 14;

// One page of a review section: the title line that the section's frame draws, the card's rows
// in their places and colours, and the page label.
struct ReviewPage {
    platform::Cp437Text title;
    std::array<TextLine, kCardRows> card;
    platform::Cp437Text label;
};

// The page of a made card; `card` must have static storage (a constexpr variable).
consteval ReviewPage ReviewPageOf(const CardText& card, platform::Cp437Text label) {
    auto row = [](int16_t y, uint8_t colour, const CardRow& text) consteval {
        return TextLine{10, y, colour, platform::Cp437Text(text.View())};
    };
    return {platform::Cp437Text(card.title.View()),
            {
                // Machine: light cyan.
                row(110, 11, card.processor),
                row(130, 11, card.graphics),
                row(150, 11, card.sound),
                row(170, 11, card.control),
                row(190, 11, card.memory),
                row(210, 11, card.disk),
                // Nothing at y = 230. Protection, language, level: light magenta.
                row(250, 13, card.protection),
                row(270, 13, card.language),
                row(290, 13, card.level),
                // Description: light green.
                row(310, 10, card.description),
                row(330, 10, card.descriptionContinued),
                // Nothing at y = 350. Rating, price, publisher: light red.
                row(370, 12, card.rating),
                row(390, 12, card.price),
                row(410, 12, card.publisher),
            },
            label};
}

}  // namespace content
