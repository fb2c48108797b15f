#include "platform/screen_text.h"

#include <algorithm>
#include <cstdlib>

#include "platform/cp437.h"

namespace platform {

namespace {

// Character widths between two characters of one line typed out a character at a time.
constexpr int kMostTypedGap = 12;

bool IsBoxOrShade(char32_t c) {
    return c >= 0x2500 && c <= 0x259F;
}

bool IsLetterOrDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c >= 0xC0;
}

}  // namespace

std::vector<std::string> ConsoleTexts(const TextScreen& screen) {
    std::vector<std::string> rows;
    for (int row = 0; row < kTextRows; ++row) {
        std::string kept;  // CP437
        bool words = false;
        for (int column = 0; column < kTextColumns; ++column) {
            uint8_t code = screen.at(column, row).ch;
            const char32_t shown = Cp437ToUnicode(code);
            if (IsBoxOrShade(shown) || code < 0x20) code = ' ';
            if (code == ' ' && (kept.empty() || kept.back() == ' ')) continue;
            words = words || IsLetterOrDigit(shown);
            kept += static_cast<char>(code);
        }
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
        if (words) rows.push_back(Cp437ToUtf8(kept));
    }
    return rows;
}

std::vector<std::string> GraphicsTexts(std::span<const TextOnScreen> drawn) {
    struct Piece {
        int x, y, end;
        std::string text;
        bool typed = true;  // so far one character at a time, on one baseline
        int lastX = 0, step = 0;
    };
    std::vector<Piece> pieces;
    for (const TextOnScreen& text : drawn) {
        if (text.text.find_first_not_of(' ') == std::string::npos) continue;
        // One character: one UTF-8 sequence (umlauts are two bytes).
        const bool single =
            !text.text.empty() && (static_cast<unsigned char>(text.text[0]) < 0x80
                                       ? text.text.size() == 1
                                       : std::count_if(text.text.begin(), text.text.end(), [](char c) {
                                             return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                                         }) == 1);
        bool placed = false;
        for (Piece& piece : pieces) {
            // A line typed out leaves a few blanks at most between two characters; letters a
            // column apart on one baseline (the initials of a menu's two columns) are no line.
            const bool typedOn = text.x - piece.lastX <= kMostTypedGap * std::max(1, text.width);
            if (single && piece.typed && piece.y == text.y && text.x > piece.lastX && typedOn) {
                const int gap = text.x - piece.lastX;
                if (piece.step == 0 || gap < piece.step) piece.step = gap;
                const int steps = (gap + piece.step / 2) / piece.step;
                piece.text += std::string(static_cast<std::size_t>(std::max(0, steps - 1)), ' ') + text.text;
                piece.lastX = text.x;
                piece.end = text.x + text.width;
                placed = true;
                break;
            }
            const bool near = std::abs(piece.y - text.y) <= 10;
            if (near && piece.text == text.text && std::abs(piece.x - text.x) <= 10) {
                placed = true;  // shadow
                break;
            }
            const bool initial = piece.text.size() <= 2;
            if (near && initial && text.x >= piece.end - 4 && text.x <= piece.end + 12) {
                piece.text += text.text;
                piece.end = text.x + text.width;
                piece.typed = false;
                placed = true;
                break;
            }
        }
        if (!placed) pieces.push_back({text.x, text.y, text.x + text.width, text.text, single, text.x, 0});
    }
    // Typed-out lines all grow at once, column by column: they read from top to bottom.
    std::vector<std::size_t> typedSlots;
    std::vector<Piece> typedPieces;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].typed && pieces[i].step > 0) {
            typedSlots.push_back(i);
            typedPieces.push_back(pieces[i]);
        }
    std::stable_sort(typedPieces.begin(), typedPieces.end(),
                     [](const Piece& a, const Piece& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (std::size_t i = 0; i < typedSlots.size(); ++i) pieces[typedSlots[i]] = typedPieces[i];
    std::vector<std::string> texts;
    for (Piece& piece : pieces) {
        const std::size_t first = piece.text.find_first_not_of(' ');
        const std::size_t last = piece.text.find_last_not_of(' ');
        texts.push_back(piece.text.substr(first, last - first + 1));
    }
    return texts;
}

void ScreenTexts::Drawn(const DrawnText& text) {
    if (keyRead_) texts_.clear();
    keyRead_ = false;
    const std::string codes(text.codes.begin(), text.codes.end());
    texts_.push_back({text.x, text.y, text.width, Cp437ToUtf8(codes)});
    ++version_;
}

void ScreenTexts::Cleared() {
    keyRead_ = false;
    if (texts_.empty()) return;
    texts_.clear();
    ++version_;
}

std::span<const TextOnScreen> ScreenTexts::SinceKeyOrClear() const {
    if (keyRead_) return {};
    return texts_;
}

}  // namespace platform
