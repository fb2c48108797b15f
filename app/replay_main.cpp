// zebdisk-replay: the magazine run headless with scripted keys and a virtual clock, writing the
// frames a reader would see and a log of what happened.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/edition_export.h"
#include "app/program.h"
#include "graphics/font_specimen.h"
#include "platform/run.h"
#include "platform/scripted_backend.h"

namespace {

// Printed to stdout for --help and to stderr after a usage error. An option added to the chain in
// main needs its line here as well.
constexpr const char* kUsage =
    "usage: zebdisk-replay --keys FILE|- --out DIR [--frames all|changed|none] [--typeahead]\n"
    "                      [--poll-rounds N] [--audio FILE.wav]\n"
    "       zebdisk-replay --specimen DIR\n"
    "       zebdisk-replay --export DIR [--live-page URL]\n"
    "Runs ZEB-DISK headless: keys come from the script, Delay advances a virtual clock, and DIR gets\n"
    "a frame at every key read, before every screen clear and at the end, plus events.log.\n"
    "--frames changed writes only frames that differ from the last one written, none writes none;\n"
    "events.log lists every frame either way.\n"
    "--export walks the whole edition and writes every screen as a PNG (1:1 and 2x), index.html,\n"
    "edition.txt and edition.html (its texts) and tour.txt (the walk's keys); with --live-page, each\n"
    "screen also links to the browser edition at URL with the keys up to it (URL#keys=...).\n"
    "Exit status: the program's; 3 when the script ran out at a key wait; 2 for a usage error.\n";

// Returns the status instead of exiting, so main can write "return UsageError(...)" at any point
// and still unwind normally.
int UsageError(const std::string& message) {
    std::cerr << "zebdisk-replay: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

// Reads all arguments first, then takes one of three paths: font specimens if --specimen was
// given, otherwise the export, otherwise a replay. A usage error or --help ends the run during
// parsing, so nothing has been written by then. An option given twice keeps its last value.
int main(int argc, char** argv) {
    // An empty string means "not given", so an option passed an empty argument counts as absent in
    // the tests after the loop.
    std::string keysPath, outDir, specimenDir, exportDir, livePage;
    platform::ReplayOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the word after the option and advances i, so the loop doesn't read that word as an
        // option itself. For the last argument it returns false and leaves both i and the target
        // alone. The word is taken as it stands, which lets "-" through as the value of --keys.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string number;
        if (arg == "--keys") {
            if (!value(keysPath)) return UsageError("--keys needs a file");
        } else if (arg == "--out") {
            if (!value(outDir)) return UsageError("--out needs a directory");
        } else if (arg == "--audio") {
            if (!value(options.audioPath)) return UsageError("--audio needs a file");
        } else if (arg == "--specimen") {
            if (!value(specimenDir)) return UsageError("--specimen needs a directory");
        } else if (arg == "--export") {
            if (!value(exportDir)) return UsageError("--export needs a directory");
        } else if (arg == "--live-page") {
            if (!value(livePage)) return UsageError("--live-page needs a URL");
        } else if (arg == "--frames") {
            std::string mode;
            if (!value(mode)) return UsageError("--frames needs all, changed or none");
            if (mode == "all") {
                options.frames = platform::FrameFiles::kAll;
            } else if (mode == "changed") {
                options.frames = platform::FrameFiles::kChanged;
            } else if (mode == "none") {
                options.frames = platform::FrameFiles::kNone;
            } else {
                return UsageError("--frames needs all, changed or none, not " + mode);
            }
        } else if (arg == "--typeahead") {
            options.typeahead = true;
        } else if (arg == "--poll-rounds") {
            if (!value(number)) return UsageError("--poll-rounds needs a number");
            char* end = nullptr;
            const long n = std::strtol(number.c_str(), &end, 10);
            // *end catches trailing characters, as in "12x". An empty argument gets past that test
            // but parses as 0 and fails n < 1. A number too large for long comes back as its
            // largest value and fails the upper bound.
            if (*end != '\0' || n < 1 || n > 1000000000)
                return UsageError("--poll-rounds needs a number >= 1");
            // The cast loses nothing, since the bound of 1000000000 fits a 32-bit int.
            options.pollRounds = static_cast<int>(n);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            return UsageError("unknown argument " + arg);
        }
    }

    if (!specimenDir.empty()) {
        std::error_code ec;
        // The error_code overload keeps a failure from throwing; the exit status rests on what
        // WriteFontSpecimens returns.
        std::filesystem::create_directories(specimenDir, ec);
        if (!graphics::WriteFontSpecimens(specimenDir)) {
            std::cerr << "zebdisk-replay: cannot write specimens into " << specimenDir << "\n";
            return 1;
        }
        return 0;
    }
    if (!exportDir.empty()) return ExportEdition(exportDir, livePage);
    // Checked only now because the specimen and export paths need neither option.
    if (keysPath.empty() || outDir.empty()) return UsageError("--keys and --out are required");

    std::string script;
    if (keysPath == "-") {
        // Stream buffer iterators copy every character, including the blanks and line ends that >>
        // would skip; the empty braces stand for the end of the input.
        script.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        // Binary mode hands the parser the file's bytes without line-end translation.
        std::ifstream in(keysPath, std::ios::binary);
        if (!in) return UsageError("cannot read " + keysPath);
        script.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string error;
    auto keys = platform::ParseKeyScript(script, error);
    // A script that does not parse ends here with status 2, before the output directory is
    // created.
    if (!keys) return UsageError("key script: " + error);
    options.keys = std::move(*keys);

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // The result of create_directories is no test, as it is false for a directory that already
    // exists. So the error code is checked, and then whether the path really is a directory.
    if (ec || !std::filesystem::is_directory(outDir)) return UsageError("cannot create " + outDir);
    options.outDir = outDir;

    // options is moved into the backend and must not be used after this. The status of the run
    // becomes the exit status of the process.
    return platform::RunOnBackend(platform::MakeScriptedBackend(std::move(options)), ZebDiskProgram);
}
