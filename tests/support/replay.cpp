/*
 * Runs the replay program as a child process and turns what it leaves on disk into values a test
 * can check. RunReplay writes the key script to a scratch directory, forks, waits, and then loads
 * events.log through ReadEvents. The Replay methods work from those events: Frames parses the
 * "frame" lines, FramePath turns a frame number into a file name, and Png, Text and IsText open
 * that file when asked. The scratch directory must therefore still exist while a Replay is in use.
 */
#include "tests/support/replay.h"

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/display.h"

namespace zebtest {

std::filesystem::path EditionDir() {
    return ZEB_EDITION_DIR;
}

namespace {
// Scratch directories go when the test program ends; ZEB_KEEP_SCRATCH=1 keeps them to look at.
struct ScratchDirectories {
    std::vector<std::filesystem::path> made;
    ~ScratchDirectories() {
        if (std::getenv("ZEB_KEEP_SCRATCH")) return;
        for (const std::filesystem::path& dir : made) {
            // The error_code overload reports failure without throwing; an exception leaving this
            // destructor would terminate the test program.
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    }
};
ScratchDirectories& Scratch() {
    // Built on first use and destroyed at normal program exit, which is when the directories are
    // removed.
    static ScratchDirectories directories;
    return directories;
}
}  // namespace

std::filesystem::path ScratchDir(std::string_view prefix) {
    const char* base = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + std::string(prefix) + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
    // buffer rather than the string itself.
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    Scratch().made.emplace_back(buffer.data());
    return Scratch().made.back();
}

uint32_t EgaRgb(int colour) {
    // The mask keeps the index within 16 entries: colour 17 reads entry 1.
    const platform::Rgb c = platform::kEgaPalette[colour & 15];
    return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// Opens a PNG, reads its header and hands the reader to `read`; libpng's errors (a longjmp back
// here) become exceptions.
template <class Read>
void WithPng(const std::filesystem::path& path, Read read) {
    // Closes the file on every way out, including the exceptions below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Returns 0 on the first pass and non-zero when libpng jumps back. png and info are set before
    // this point and not changed until they are destroyed, so their values still hold after the
    // jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("broken PNG " + path.string());
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    read(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
}

Image ReadPng(const std::filesystem::path& path) {
    Image image;
    WithPng(path, [&](png_structp png, png_infop info) {
        // These requests bring the stored formats down to 8-bit grey or RGB: 16-bit samples are
        // cut to 8, palettes and small grey depths expanded, alpha dropped. png_read_update_info
        // must follow them, because the row size and channel count read below describe the
        // converted rows.
        png_set_strip_16(png);
        png_set_expand(png);
        png_set_strip_alpha(png);
        png_read_update_info(png, info);
        image.width = static_cast<int>(png_get_image_width(png, info));
        image.height = static_cast<int>(png_get_image_height(png, info));
        const std::size_t rowBytes = png_get_rowbytes(png, info);
        const int channels = png_get_channels(png, info);
        std::vector<png_byte> row(rowBytes);
        image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y) {
            png_read_row(png, row.data(), nullptr);
            for (int x = 0; x < image.width; ++x) {
                const png_byte* p = &row[static_cast<std::size_t>(x) * channels];
                // With a single grey channel, p[0] serves for all three colours; p[1] would
                // already be the next pixel.
                const uint32_t r = p[0], g = channels >= 3 ? p[1] : p[0], b = channels >= 3 ? p[2] : p[0];
                image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                    0xFF000000u | (r << 16) | (g << 8) | b;
            }
        }
    });
    return image;
}

PngFormat ReadPngFormat(const std::filesystem::path& path) {
    PngFormat format;
    WithPng(path, [&](png_structp png, png_infop info) {
        // No conversions are requested here, so depth, colour type and palette are those stored in
        // the file.
        format.bitDepth = png_get_bit_depth(png, info);
        format.indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
        png_colorp entries = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &entries, &count) & PNG_INFO_PLTE)
            for (int i = 0; i < count; ++i)
                format.palette.push_back(0xFF000000u | (uint32_t{entries[i].red} << 16) |
                                         (uint32_t{entries[i].green} << 8) | entries[i].blue);
    });
    return format;
}

std::string TextFrame::RowUtf8(int row) const {
    std::string cp437;
    // One byte per cell; a character without a CP437 code shows as a question mark.
    for (char32_t c : rows[row])
        cp437.push_back(static_cast<char>(platform::UnicodeToCp437(c).value_or('?')));
    return platform::Cp437ToUtf8(cp437);
}

std::vector<FrameEvent> Replay::Frames() const {
    std::vector<FrameEvent> frames;
    for (const Event& e : Named("frame")) {
        FrameEvent frame;
        // For example, "0007 key same 0003" gives number 7, occasion "key" and note "same 0003";
        // without a note the string stays empty.
        std::istringstream fields(e.args);
        fields >> frame.number >> frame.occasion;
        std::getline(fields >> std::ws, frame.note);
        frames.push_back(frame);
    }
    return frames;
}

int Replay::FrameCount() const {
    return static_cast<int>(Named("frame").size());
}

std::filesystem::path Replay::FramePath(int frame, std::string_view extension) const {
    // A frame noted "same 0003" becomes 3, and the name below "0003." plus the extension. One pass
    // is enough: the note points to an earlier frame, which the loop has already gone by.
    for (const FrameEvent& f : Frames())
        if (f.number == frame && f.note.starts_with("same ")) frame = std::stoi(f.note.substr(5));
    char name[32];
    std::snprintf(name, sizeof name, "%04d.", frame);
    return out / (std::string(name) + std::string(extension));
}

Image Replay::Png(int frame) const {
    return ReadPng(FramePath(frame, "png"));
}

bool Replay::IsText(int frame) const {
    return std::filesystem::exists(FramePath(frame, "txt"));
}

TextFrame Replay::Text(int frame) const {
    TextFrame text;
    std::ifstream lines(FramePath(frame, "txt"));
    std::ifstream attributes(FramePath(frame, "attr"));
    // Both files are required, since characters and attributes are stored apart.
    if (!lines || !attributes)
        throw std::runtime_error("frame " + std::to_string(frame) + " is not a text frame");
    std::string line;
    while (std::getline(lines, line)) {
        std::u32string row;
        for (std::string_view rest = line; !rest.empty();) {
            auto c = platform::DecodeUtf8(rest);
            // A sequence that does not decode ends the row here, keeping the characters before it.
            if (!c) break;
            row.push_back(c->value);
            rest.remove_prefix(c->length);
        }
        text.rows.push_back(row);
    }
    while (std::getline(attributes, line)) {
        std::vector<uint8_t> row;
        // Two hex digits per cell: "1F07" gives 31 and 7, and 31 is foreground 15 on background 1.
        // A single digit left at the end is ignored.
        for (std::size_t i = 0; i + 1 < line.size(); i += 2)
            row.push_back(static_cast<uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
        text.attributes.push_back(row);
    }
    return text;
}

std::vector<Event> Replay::Named(std::string_view name) const {
    std::vector<Event> found;
    for (const Event& e : events)
        if (e.name == name) found.push_back(e);
    return found;
}

int Replay::FrameAtKeyRead(int n) const {
    int seen = 0;
    for (const FrameEvent& f : Frames())
        if (f.occasion == "key" && ++seen == n) return f.number;
    return 0;
}

std::vector<Event> ReadEvents(const std::filesystem::path& out) {
    std::vector<Event> events;
    // If the log cannot be opened, the loop does not run and the result is empty.
    std::ifstream log(out / "events.log");
    std::string line;
    int lastFrame = 0;
    while (std::getline(log, line)) {
        Event e;
        std::istringstream fields(line);
        fields >> e.ms >> e.name;
        std::getline(fields >> std::ws, e.args);
        // Remembered so that frames made by a later repeat continue the numbering.
        if (e.name == "frame") lastFrame = std::stoi(e.args);
        if (e.name != "repeat") {
            events.push_back(e);
            continue;
        }
        // "repeat LINES ROUNDS": the LINES events before it come ROUNDS more times, as far apart
        // as they were, the frames among them numbered on.
        std::size_t lines = 0;
        uint64_t rounds = 0;
        std::istringstream(e.args) >> lines >> rounds;
        if (lines == 0 || lines > events.size()) throw std::runtime_error("events.log: " + line);
        // A copy, because the push_back calls below may move the storage of events.
        const std::vector<Event> round(events.end() - static_cast<std::ptrdiff_t>(lines), events.end());
        // The time just before the round, so that its first event keeps its distance too; 0 when
        // the round starts the log.
        const uint64_t before = events.size() > lines ? events[events.size() - lines - 1].ms : 0;
        for (uint64_t r = 0; r < rounds; ++r) {
            uint64_t previous = before;
            for (const Event& event : round) {
                Event copy = event;
                // With events at 100, 150 and 200, "repeat 2 1" takes the last two and before =
                // 100. The copies come at 200 + 50 = 250 and 250 + 50 = 300, so the repeat line
                // itself must carry 300.
                copy.ms = events.back().ms + (event.ms - previous);
                previous = event.ms;
                if (copy.name == "frame") {
                    char number[16];
                    std::snprintf(number, sizeof number, "%04d", ++lastFrame);
                    // Only the leading number is replaced; the occasion and any note are copied as
                    // they stand.
                    const std::size_t rest = copy.args.find_first_not_of("0123456789");
                    copy.args = number + (rest == std::string::npos ? std::string() : copy.args.substr(rest));
                }
                events.push_back(copy);
            }
        }
        if (events.back().ms != e.ms) throw std::runtime_error("events.log: a repeat ends at another time: " + line);
    }
    return events;
}

Replay RunReplay(std::string_view keys, const ReplayOptions& options) {
    Replay replay;
    const std::filesystem::path scratch = ScratchDir("zebdisk-replay");
    replay.out = scratch / "out";
    const std::filesystem::path keyFile = scratch / "keys.txt";
    const std::filesystem::path errFile = scratch / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before the child starts.
    std::ofstream(keyFile, std::ios::binary) << keys;

    std::vector<std::string> args = {(EditionDir() / "zebdisk-replay").string(), "--keys", keyFile.string(),
                                     "--out", replay.out.string()};
    if (options.typeahead) args.push_back("--typeahead");
    if (options.pollRounds > 0) {
        args.push_back("--poll-rounds");
        args.push_back(std::to_string(options.pollRounds));
    }
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    const std::filesystem::path workDir = options.workDir.empty() ? EditionDir() : options.workDir;

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Only stderr is kept, in a file read back after the run. Input and normal output go to
        // /dev/null, apart from the test's own.
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_RDWR);
        if (err >= 0) dup2(err, 2);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
        }
        // Relative paths in args are resolved from workDir, since execv comes after this change. A
        // failed chdir exits with 126, a failed execv with 127. _exit skips the static
        // destructors, so the child does not remove the scratch directories its parent is using.
        if (chdir(workDir.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is called again until the child's status arrives.
    while (waitpid(child, &status, 0) < 0) {
    }
    // A child ended by a signal gets 128 plus its number, so signal 9 gives 137.
    replay.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    std::ifstream err(errFile);
    replay.errorOutput.assign(std::istreambuf_iterator<char>(err), {});
    replay.events = ReadEvents(replay.out);
    return replay;
}

}  // namespace zebtest
