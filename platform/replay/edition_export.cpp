#include "platform/replay/edition_export.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "platform/cp437.h"
#include "platform/program_end.h"
#include "platform/replay/edition_tour.h"
#include "platform/replay/png_file.h"
#include "platform/replay/scripted_backend.h"
#include "platform/run.h"

namespace {

namespace fs = std::filesystem;

// One picture of the export, with the texts it shows.
struct ExportedScreen {
    const TourSection* section;
    const TourScreen* screen;
    std::string stem;  // "05-adventure-03-runenklinge"
    int width, height;
    std::vector<std::string> texts;
    std::string keysBefore;  // the walk's keys up to this screen, in key-script notation
};

// A key of the walk and the picture on the screen when it is read.
struct TourKey {
    std::string key;  // as in a key script
    std::string stem;
    bool twinkles;
};

uint64_t Fingerprint(const platform::ReplayFrame& frame) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (uint8_t c : frame.colours) mix(c);
    for (const platform::Rgb& rgb : frame.palette) {
        mix(rgb.r);
        mix(rgb.g);
        mix(rgb.b);
    }
    mix(static_cast<uint8_t>(frame.height >> 4));
    return hash;
}

bool IsBoxOrShade(char32_t c) {
    return c >= 0x2500 && c <= 0x259F;
}

bool IsLetterOrDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c >= 0xC0;
}

// The rows of a text screen that carry words, with box and shade characters taken out and runs of
// blanks made one.
std::vector<std::string> ConsoleTexts(const platform::TextScreen& screen) {
    std::vector<std::string> rows;
    for (int row = 0; row < platform::kTextRows; ++row) {
        std::string kept;  // CP437
        bool words = false;
        for (int column = 0; column < platform::kTextColumns; ++column) {
            uint8_t code = screen.at(column, row).ch;
            const char32_t shown = platform::Cp437ToUnicode(code);
            if (IsBoxOrShade(shown) || code < 0x20) code = ' ';
            if (code == ' ' && (kept.empty() || kept.back() == ' ')) continue;
            words = words || IsLetterOrDigit(shown);
            kept += static_cast<char>(code);
        }
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
        if (words) rows.push_back(platform::Cp437ToUtf8(kept));
    }
    return rows;
}

// The texts of a graphics screen in the order they were drawn. A word drawn as a coloured initial
// and its rest ("U" + "ser Spiele-Tips...") is joined; so is a line typed out a character at a
// time, whose blanks are not drawn at all (the gap they leave is a whole number of steps); a text
// drawn again close by (a shadow) is kept once.
std::vector<std::string> GraphicsTexts(std::span<const platform::TextOnScreen> drawn) {
    struct Piece {
        int x, y, end;
        std::string text;
        bool typed = true;  // so far one character at a time, on one baseline
        int lastX = 0, step = 0;
    };
    std::vector<Piece> pieces;
    for (const platform::TextOnScreen& text : drawn) {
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
            if (single && piece.typed && piece.y == text.y && text.x > piece.lastX) {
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

bool WriteScaled(const fs::path& path, const platform::ReplayFrame& frame, int factor) {
    if (factor == 1)
        return platform::WritePng(path.string(), frame.width, frame.height, frame.colours, frame.palette);
    const int width = frame.width * factor, height = frame.height * factor;
    std::vector<uint8_t> scaled(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scaled[static_cast<std::size_t>(y) * width + x] =
                frame.colours[static_cast<std::size_t>(y / factor) * frame.width + x / factor];
    return platform::WritePng(path.string(), width, height, scaled, frame.palette);
}

std::string Html(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The key script's notation for one key, as tour.txt lists it.
std::string KeyName(const platform::ScriptKey& key) {
    // Appended rather than "{" + ...: GCC 12 at -O2 and above warns of an overlapping copy in
    // the concatenation of a literal and a temporary (a false alarm, but a loud one).
    const auto raw = [](int code) {
        std::string name = "{";
        name += std::to_string(code);
        name += '}';
        return name;
    };
    if (key.extended) return raw(key.code);
    if (key.code == platform::kEnter) return "{Enter}";
    if (key.code == ' ') return "{Space}";
    if (key.code > ' ' && key.code < 0x7F) return std::string(1, static_cast<char>(key.code));
    return raw(key.code);
}

// A text with its digits and blanks left out: "20 Festplatten! 05/22" and "... 06/22" are alike.
std::string Shape(const std::string& text) {
    std::string shape;
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != ' ') shape.push_back(c);
    return shape;
}

// Section, screen, and the first text that belongs to this screen rather than to the section's
// screens at large (a heading, a page label shared by half of them or more): a review's title,
// a hard disk's model, a mailbox list's first entry.
std::string AltText(const ExportedScreen& shot, const std::vector<ExportedScreen>& shots) {
    std::string alt = std::string(shot.section->title) + " – " + std::string(shot.screen->label);
    auto shared = [&](const std::string& text) {
        int screens = 0, with = 0;
        for (const ExportedScreen& other : shots) {
            if (other.section != shot.section) continue;
            ++screens;
            with += std::any_of(other.texts.begin(), other.texts.end(),
                                [&](const std::string& t) { return Shape(t) == Shape(text); });
        }
        return with > 1 && 2 * with >= screens;
    };
    for (const std::string& text : shot.texts) {
        if (Shape(text).empty() || shared(text)) continue;
        return alt + ": „" + text + "“";
    }
    return alt;
}

constexpr const char* kStyle =
    "body{font-family:sans-serif;background:#222;color:#eee;margin:1em 2em}"
    "h2{border-bottom:1px solid #666;padding-bottom:.2em}"
    "figure{display:inline-block;margin:0 1em 1.5em 0;vertical-align:top;width:320px}"
    "figure img{width:320px;height:auto;image-rendering:pixelated;border:1px solid #555}"
    "figcaption{font-size:.85em}a{color:#9cf}figure>a{display:block}"
    // A finger's room for every link; on a phone one column of screens as wide as it is.
    "p a,figcaption a{display:inline-block;min-width:44px;min-height:44px;line-height:44px;text-align:center}"
    "@media (max-width:720px){body{margin:.5em}figure{display:block;width:auto;margin:0 0 1.5em}"
    "figure img{width:100%}}";

// A key script as a URL's fragment may carry it: letters, digits and -_.~ as they are, every
// other byte %XX.
std::string UrlEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

void WriteIndex(std::ostream& out, const std::vector<ExportedScreen>& shots, const std::string& livePage) {
    out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<title>ZEB-DISK 04/94 – alle Bildschirme</title>\n<style>" << kStyle
        << "</style>\n</head>\n<body>\n"
        << "<h1>ZEB-DISK 04/94 – alle Bildschirme der Ausgabe</h1>\n"
        << "<p>In der Reihenfolge des Lesens. Jedes Bild führt zu seiner vollen Größe; die Texte stehen in "
        << "<a href=\"edition.html\">edition.html</a> und <a href=\"edition.txt\">edition.txt</a>.</p>\n";
    const TourSection* open = nullptr;
    for (const ExportedScreen& shot : shots) {
        if (shot.section != open) {
            if (open) out << "</section>\n";
            open = shot.section;
            out << "<section id=\"" << shot.section->id << "\">\n<h2>" << Html(shot.section->title)
                << "</h2>\n";
        }
        const std::string one = "screens/" + shot.stem + ".png";
        const std::string two = "screens/" + shot.stem + "@2x.png";
        out << "<figure><a href=\"" << one << "\"><img src=\"" << one << "\" width=\"" << shot.width
            << "\" height=\"" << shot.height << "\" alt=\"" << Html(AltText(shot, shots))
            << "\"></a>\n<figcaption>" << Html(shot.screen->label) << " · <a href=\"" << one
            << "\">1:1</a> · <a href=\"" << two << "\">2×</a>";
        if (!livePage.empty())
            out << " · <a href=\"" << Html(livePage)
                << (shot.keysBefore.empty() ? "" : "#keys=" + UrlEncoded(shot.keysBefore)) << "\">live</a>";
        out << "</figcaption></figure>\n";
    }
    if (open) out << "</section>\n";
    out << "</body>\n</html>\n";
}

void WriteTexts(std::ostream& txt, std::ostream& html, const std::vector<ExportedScreen>& shots) {
    txt << "ZEB-DISK 04/94\n==============\n";
    html << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>ZEB-DISK 04/94 – Texte</title>\n</head>\n<body>\n<h1>ZEB-DISK 04/94</h1>\n";
    const TourSection* open = nullptr;
    for (const ExportedScreen& shot : shots) {
        if (shot.section != open) {
            open = shot.section;
            txt << "\n\n" << open->title << "\n" << std::string(open->title.size(), '-') << "\n";
            html << "<h2 id=\"" << open->id << "\">" << Html(open->title) << "</h2>\n";
        }
        txt << "\n[" << shot.screen->label << "]\n";
        html << "<section>\n<h3><a href=\"screens/" << shot.stem << ".png\">" << Html(shot.screen->label)
             << "</a></h3>\n";
        for (const std::string& text : shot.texts) {
            txt << text << "\n";
            html << "<p>" << Html(text) << "</p>\n";
        }
        html << "</section>\n";
    }
    html << "</body>\n</html>\n";
}

}  // namespace

int ExportEdition(const std::string& dirName, const std::string& livePage) {
    const fs::path dir(dirName);
    std::error_code ec;
    for (const fs::path& made : {dir, dir / "screens"}) {
        if (const std::string why = platform::MakeOutputDirectory(made.string()); !why.empty()) {
            std::cerr << "zebdisk-replay: cannot create " << made.string() << ": " << why << "\n";
            return platform::exit_status::kWriteFailed;
        }
    }
    const std::vector<TourSection>& tour = EditionTour();

    // The whole walk as one script; for each key, the section it belongs to.
    std::vector<platform::ScriptKey> keys;
    std::vector<std::size_t> sectionOfKey;
    std::vector<std::string> scriptAfter{""};  // the keys complete after each code read
    for (std::size_t s = 0; s < tour.size(); ++s) {
        std::string error;
        auto sectionKeys = platform::ParseKeyScript(tour[s].keys, error);
        if (!sectionKeys) {
            std::cerr << "zebdisk-replay: tour section " << tour[s].id << ": " << error << "\n";
            return 1;
        }
        for (const platform::ScriptKey& key : *sectionKeys) {
            keys.push_back(key);
            sectionOfKey.push_back(s);
            if (key.extended) {  // read as two codes
                sectionOfKey.push_back(s);
                scriptAfter.push_back(scriptAfter.back());
            }
            scriptAfter.push_back(scriptAfter.back() + KeyName(key));
        }
    }

    std::vector<ExportedScreen> shots;
    std::vector<TourKey> tourKeys;
    std::map<uint64_t, std::string> seen;  // fingerprint -> stem
    std::vector<std::size_t> named(tour.size(), 0);
    std::vector<std::string> pendingTexts;
    std::string problem;
    std::ostringstream listing;

    platform::ReplayOptions options;
    options.keys = keys;
    options.outDir = (dir / "screens").string();
    options.frames = platform::FrameFiles::kNone;
    options.watchFrames = [&](const platform::ReplayFrame& frame) {
        const std::vector<std::string> texts =
            frame.graphics ? GraphicsTexts(frame.texts) : ConsoleTexts(frame.console);
        const std::size_t s =
            frame.keysRead == 0
                ? 0
                : sectionOfKey[std::min<std::size_t>(frame.keysRead - 1, sectionOfKey.size() - 1)];
        const uint64_t print = Fingerprint(frame);
        auto found = seen.find(print);
        std::string stem;
        const TourSection& section = tour[s];
        const bool atKey = frame.occasion == "key";
        const bool unkeyedNext = named[s] < section.screens.size() && section.screens[named[s]].withoutKey;
        if (found != seen.end()) {
            stem = found->second;
        } else if (!atKey && !unkeyedNext) {
            pendingTexts.insert(pendingTexts.end(), texts.begin(), texts.end());
            return;  // a passing state
        } else {
            listing << "  frame " << frame.number << " (" << frame.occasion << ") in " << section.id << "\n";
            if (named[s] >= section.screens.size()) {
                if (problem.empty())
                    problem = "section " + std::string(section.id) + " shows more screens than it names";
                return;
            }
            const TourScreen& screen = section.screens[named[s]++];
            if (atKey == screen.withoutKey && problem.empty())
                problem = "screen " + std::string(screen.name) +
                          (atKey ? " waits for a key" : " is shown without a key");
            char number[8];
            std::snprintf(number, sizeof number, "%02zu-", s + 1);
            char page[8];
            std::snprintf(page, sizeof page, "-%02zu-", named[s]);
            stem = number + std::string(section.id) + page + std::string(screen.name);
            seen.emplace(print, stem);
            std::vector<std::string> all = pendingTexts;
            all.insert(all.end(), texts.begin(), texts.end());
            pendingTexts.clear();
            shots.push_back({&section, &screen, stem, frame.width, frame.height, all,
                             scriptAfter[std::min<std::size_t>(frame.keysRead, scriptAfter.size() - 1)]});
            for (int factor : {1, 2}) {
                const fs::path file = dir / "screens" / (stem + (factor == 1 ? ".png" : "@2x.png"));
                if (!WriteScaled(file, frame, factor)) platform::FailWrite(file.string(), errno);
            }
        }
        if (frame.occasion == "key" && static_cast<std::size_t>(frame.keysRead) < keys.size()) {
            bool twinkles = false;
            for (const ExportedScreen& shot : shots)
                if (shot.stem == stem) twinkles = shot.screen->twinkles;
            tourKeys.push_back({KeyName(keys[frame.keysRead]), stem, twinkles});
        }
    };
    const int status =
        platform::RunOnBackend(platform::MakeScriptedBackend(std::move(options)), ZebDiskProgram);
    fs::remove(dir / "screens" / "events.log", ec);

    for (std::size_t s = 0; s < tour.size() && problem.empty(); ++s)
        if (named[s] != tour[s].screens.size())
            problem = "section " + std::string(tour[s].id) + " names " +
                      std::to_string(tour[s].screens.size()) + " screens, the run showed " +
                      std::to_string(named[s]);
    // A failure to write has been said already; the screens seen are not the matter.
    if (status == platform::exit_status::kWriteFailed || status == platform::exit_status::kInternalError)
        return status;
    if (status != 0 && problem.empty()) problem = "the walk ended with status " + std::to_string(status);
    if (!problem.empty()) {
        std::cerr << "zebdisk-replay: export: " << problem << "\nnew screens of the walk:\n" << listing.str();
        return 1;
    }

    // The last files, each checked once closed: a full disk shows there at the latest.
    struct OutFile {
        const char* name;
        std::ofstream stream;
    };
    std::array<OutFile, 4> files = {
        {{"index.html", {}}, {"edition.txt", {}}, {"edition.html", {}}, {"tour.txt", {}}}};
    for (OutFile& file : files) file.stream.open(dir / file.name);
    WriteIndex(files[0].stream, shots, livePage);
    WriteTexts(files[1].stream, files[2].stream, shots);
    std::ostream& tourFile = files[3].stream;
    tourFile << "# key<TAB>screen shown when the key is read<TAB>twinkles\n";
    for (const TourKey& key : tourKeys)
        tourFile << key.key << '\t' << key.stem << '\t' << (key.twinkles ? "twinkles" : "-") << '\n';
    bool complete = true;
    for (OutFile& file : files) {
        errno = 0;
        file.stream.close();
        if (file.stream || !complete) continue;
        std::cerr << "zebdisk-replay: " << platform::CannotWrite((dir / file.name).string(), errno) << "\n";
        complete = false;
    }
    if (!complete) return platform::exit_status::kWriteFailed;
    std::cout << shots.size() << " screens, " << tourKeys.size() << " keys, written to " << dir.string()
              << "\n";
    return 0;
}
