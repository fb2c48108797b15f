// compose_mod: writes the edition's music, zeb1.mod, a four-channel ProTracker "M.K." module.
// Everything in it is made here: the 8-bit samples are synthesized, the patterns are written out
// below as text, one line per bar and channel. The output is the same on every run.
//
// usage: compose_mod OUT.mod
//
// The tune is in A minor at speed 6 / 125 BPM (4 rows a beat, 16 rows a bar, 4 bars a pattern),
// 10 positions of 7.68 s, 77 s in all. The last position turns around on G so that the restart at
// position 0 follows on naturally; the player repeats the song from there.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Samples

// A note at period 428 (C-2) plays the sample at this rate (PAL Amiga clock / 2 / 428).
constexpr double kBaseRate = 7093789.2 / 2.0 / 428.0;
constexpr double kTau = 2.0 * std::numbers::pi;

struct Sample {
    std::string name;
    std::vector<int8_t> data;
    int volume = 64;
    std::size_t loopStart = 0;   // bytes
    std::size_t loopLength = 0;  // bytes; 0: no loop
};

// Small deterministic noise source, so the drums come out the same on every build.
class Noise {
public:
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t state_ = 0x2E8D1994u;
};

std::vector<int8_t> Quantize(const std::vector<double>& wave, double gain) {
    double peak = 1e-9;
    for (double v : wave) peak = std::max(peak, std::abs(v));
    std::vector<int8_t> out(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i)
        out[i] = static_cast<int8_t>(std::clamp(std::lround(wave[i] / peak * gain * 127.0), -127L, 127L));
    return out;
}

// Whole cycles of a band-limited waveform that loop without a seam: `cycles` periods of
// `frequency` fit exactly into an even number of bytes, chosen to be as close in tune as possible.
// `harmonic(k)` gives the amplitude of the k-th sine partial.
template <typename Harmonic>
Sample LoopedTone(std::string name, double frequency, int partials, double gain, Harmonic harmonic) {
    const double samplesPerCycle = kBaseRate / frequency;
    std::size_t bestLength = 0;
    int bestCycles = 0;
    double bestError = 1e9;
    for (int cycles = 1; cycles <= 48; ++cycles) {
        const double exact = samplesPerCycle * cycles;
        const auto length = static_cast<std::size_t>(std::lround(exact / 2.0) * 2);
        const double cents = std::abs(1200.0 * std::log2(exact / static_cast<double>(length)));
        if (cents < bestError - 0.5) {
            bestError = cents;
            bestLength = length;
            bestCycles = cycles;
        }
    }
    std::vector<double> wave(bestLength);
    for (std::size_t i = 0; i < bestLength; ++i) {
        const double phase = kTau * bestCycles * static_cast<double>(i) / static_cast<double>(bestLength);
        for (int k = 1; k <= partials; ++k) wave[i] += harmonic(k) * std::sin(k * phase);
    }
    Sample s{std::move(name), Quantize(wave, gain)};
    s.loopStart = 0;
    s.loopLength = bestLength;
    return s;
}

// The plucked bass: a sawtooth whose upper partials die away faster than the fundamental, like
// a closing filter. Tuned so that C-2 sounds C3 (130.8 Hz).
Sample Bass() {
    const double f = 130.81;
    const std::size_t length = static_cast<std::size_t>(0.42 * kBaseRate) & ~std::size_t{1};
    std::vector<double> wave(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kBaseRate;
        const double body = std::exp(-t / 0.16);
        for (int k = 1; k <= 24 && k * f < kBaseRate / 2; ++k) {
            const double bright = std::exp(-t * (k - 1) * 9.0);
            wave[i] += body * bright / k * std::sin(kTau * k * f * t);
        }
        wave[i] *= std::min(1.0, t / 0.002);  // no click at the attack
    }
    Sample s{"bass", Quantize(wave, 0.95)};
    s.volume = 58;
    return s;
}

// Kick drum: a sine that drops from 160 Hz to 45 Hz, with a short click on top. Played at C-2.
Sample Kick() {
    const std::size_t length = static_cast<std::size_t>(0.30 * kBaseRate) & ~std::size_t{1};
    std::vector<double> wave(length);
    Noise noise;
    double phase = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kBaseRate;
        const double f = 45.0 + 115.0 * std::exp(-t / 0.025);
        phase += kTau * f / kBaseRate;
        wave[i] = std::sin(phase) * std::exp(-t / 0.11) + 0.25 * noise.Next() * std::exp(-t / 0.004);
    }
    Sample s{"kick", Quantize(wave, 1.0)};
    return s;
}

// Snare: a tone at 185 Hz for the body and low-passed noise for the rattle. Played at C-2.
Sample Snare() {
    const std::size_t length = static_cast<std::size_t>(0.24 * kBaseRate) & ~std::size_t{1};
    std::vector<double> wave(length);
    Noise noise;
    double smooth = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kBaseRate;
        smooth = 0.6 * smooth + 0.4 * noise.Next();
        wave[i] = 0.55 * std::sin(kTau * 185.0 * t) * std::exp(-t / 0.035) + smooth * std::exp(-t / 0.065);
    }
    Sample s{"snare", Quantize(wave, 1.0)};
    return s;
}

// Closed hi-hat: high-passed noise, very short. Synthesized for playing at C-3 (twice the rate).
Sample HiHat() {
    const double rate = 2.0 * kBaseRate;
    const std::size_t length = static_cast<std::size_t>(0.07 * rate) & ~std::size_t{1};
    std::vector<double> wave(length);
    Noise noise;
    double previous = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double n = noise.Next();
        wave[i] = (n - previous) * std::exp(-t / 0.018);
        previous = n;
    }
    Sample s{"hihat", Quantize(wave, 1.0)};
    s.volume = 40;
    return s;
}

// The lead: a soft pulse wave (duty 30 %), C-2 sounds C5 (523.3 Hz).
Sample Lead() {
    Sample s =
        LoopedTone("lead", 523.25, 6, 0.9, [](int k) { return std::sin(std::numbers::pi * k * 0.30) / k; });
    s.volume = 46;
    return s;
}

// The chord voice, played as arpeggios: a square wave, C-2 sounds C4 (261.6 Hz).
Sample ChordVoice() {
    Sample s = LoopedTone("chords", 261.63, 11, 0.9, [](int k) { return k % 2 ? 1.0 / k : 0.0; });
    s.volume = 26;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Patterns

constexpr int kRows = 64;
constexpr int kChannels = 4;
constexpr int kRowsPerBar = 16;

// Amiga panning is L R R L: drums and chords on the left, bass and lead on the right.
enum Channel { kDrums = 0, kBassChannel = 1, kLeadChannel = 2, kChordChannel = 3 };
enum SampleNumber { kKick = 1, kSnare, kHat, kBass, kLead, kChords };

struct Cell {
    int note = -1;  // 0 = C-1 ... 35 = B-3; -1: none
    int sample = 0;
    int effect = 0;
    int param = 0;
};
using Pattern = std::array<std::array<Cell, kChannels>, kRows>;

// ProTracker periods, finetune 0, C-1 to B-3.
constexpr std::array<uint16_t, 36> kPeriods = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                               428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                               214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// "A-1", "C#2" -> 0..35.
int ParseNote(std::string_view name) {
    static const std::map<std::string_view, int> kSteps = {{"C-", 0}, {"C#", 1}, {"D-", 2},  {"D#", 3},
                                                           {"E-", 4}, {"F-", 5}, {"F#", 6},  {"G-", 7},
                                                           {"G#", 8}, {"A-", 9}, {"A#", 10}, {"B-", 11}};
    const auto step = kSteps.find(name.substr(0, 2));
    const int octave = name.size() == 3 ? name[2] - '1' : -1;
    if (step == kSteps.end() || octave < 0 || octave > 2) {
        std::cerr << "compose_mod: bad note " << name << "\n";
        std::exit(1);
    }
    return octave * 12 + step->second;
}

enum Effect { kArpeggio = 0x0, kVibrato = 0x4, kVolumeSlide = 0xA, kSetVolume = 0xC };

// A chord of the progression: the root for bass and arpeggio, minor or major.
struct Chord {
    std::string_view root;  // bass note in octave 1, e.g. "A-1"
    bool minor;
};

constexpr Chord Am{"A-1", true}, F{"F-1", false}, C{"C-2", false}, G{"G-1", false}, Em{"E-1", true},
    E{"E-1", false}, Dm{"D-1", true};

// Drums, one bar: K kick, S snare, s soft snare, H hat, h soft hat, '.' nothing.
void DrumBar(Pattern& p, int bar, std::string_view hits) {
    for (int i = 0; i < kRowsPerBar; ++i) {
        Cell& cell = p[bar * kRowsPerBar + i][kDrums];
        switch (hits[i]) {
            case 'K':
                cell = {ParseNote("C-2"), kKick};
                break;
            case 'S':
                cell = {ParseNote("C-2"), kSnare};
                break;
            case 's':
                cell = {ParseNote("C-2"), kSnare, kSetVolume, 30};
                break;
            case 'H':
                cell = {ParseNote("C-3"), kHat};
                break;
            case 'h':
                cell = {ParseNote("C-3"), kHat, kSetVolume, 22};
                break;
            default:
                break;
        }
    }
}

// Bass, one bar: R the root, r the root an octave up, '.' let ring.
void BassBar(Pattern& p, int bar, const Chord& chord, std::string_view rhythm) {
    const int root = ParseNote(chord.root);
    for (int i = 0; i < kRowsPerBar; ++i) {
        Cell& cell = p[bar * kRowsPerBar + i][kBassChannel];
        if (rhythm[i] == 'R') cell = {root, kBass};
        if (rhythm[i] == 'r') cell = {root + 12, kBass};
    }
}

// Chords, one bar: the tracker chord, an arpeggio over the root (minor 0x37, major 0x47) on every
// row; x strikes the chord anew, '-' holds it, '.' is silence.
void ChordBar(Pattern& p, int bar, const Chord& chord, std::string_view rhythm) {
    const int root = ParseNote(chord.root) + 12;
    const int arpeggio = chord.minor ? 0x37 : 0x47;
    for (int i = 0; i < kRowsPerBar; ++i) {
        Cell& cell = p[bar * kRowsPerBar + i][kChordChannel];
        if (rhythm[i] == 'x') cell = {root, kChords, kArpeggio, arpeggio};
        if (rhythm[i] == '-') cell = {-1, 0, kArpeggio, arpeggio};
        if (rhythm[i] == '.') cell = {-1, 0, kSetVolume, 0};
    }
}

// Lead, a whole pattern: "NOTE:rows" tokens, NOTE like "A-2" or "---" for a rest. Notes of six
// rows or more get a vibrato after their first two rows and fade a little at the end.
void LeadLine(Pattern& p, std::string_view line) {
    std::istringstream tokens{std::string(line)};
    std::string token;
    int row = 0;
    while (tokens >> token) {
        const std::size_t colon = token.find(':');
        const std::string name = token.substr(0, colon);
        const int length = std::stoi(token.substr(colon + 1));
        if (row + length > kRows) {
            std::cerr << "compose_mod: lead line longer than a pattern: " << line << "\n";
            std::exit(1);
        }
        if (name == "---") {
            p[row][kLeadChannel] = {-1, 0, kSetVolume, 0};
        } else {
            p[row][kLeadChannel] = {ParseNote(name), kLead};
            for (int i = 2; length >= 6 && i < length; ++i)
                p[row + i][kLeadChannel] = {-1, 0, i < length - 2 ? kVibrato : kVolumeSlide,
                                            i < length - 2 ? 0x34 : 0x04};
        }
        row += length;
    }
    if (row != kRows) {
        std::cerr << "compose_mod: lead line fills " << row << " rows, not 64: " << line << "\n";
        std::exit(1);
    }
}

// One pattern: four bars of chords, drums and bass rhythm, and the lead line.
struct Section {
    std::array<Chord, 4> chords;
    std::array<std::string_view, 4> drums;
    std::array<std::string_view, 4> bass;
    std::array<std::string_view, 4> chordRhythm;
    std::string_view lead;
};

Pattern Build(const Section& s) {
    Pattern p{};
    for (int bar = 0; bar < 4; ++bar) {
        DrumBar(p, bar, s.drums[bar]);
        BassBar(p, bar, s.chords[bar], s.bass[bar]);
        ChordBar(p, bar, s.chords[bar], s.chordRhythm[bar]);
    }
    LeadLine(p, s.lead);
    return p;
}

constexpr std::string_view kBeat = "K.H.S.H.K.KHS.H.";
constexpr std::string_view kBeatEnd = "K.H.S.H.K.KHS.SS";
constexpr std::string_view kDrive = "K.HKS.H.K.HKS.Hh";
constexpr std::string_view kDriveEnd = "K.HKS.H.K.HKSsSS";
constexpr std::string_view kBounce = "R.r.R.r.R.r.R.r.";
constexpr std::string_view kPump = "x-.x-.x-.-x-x-.-";
constexpr std::string_view kHold = "x---------x-----";

std::vector<Pattern> Patterns() {
    const Section intro{{Am, F, C, G},
                        {"K...h...K...h...", "K...h...K...h.h.", "K...h...K...h...", "K...h...K.s.sSSS"},
                        {"R.......R.......", "R.......R.......", kBounce, kBounce},
                        {kHold, kHold, kPump, kPump},
                        "---:64"};
    const Section verse1{{Am, F, C, G},
                         {kBeat, kBeat, kBeat, kBeatEnd},
                         {kBounce, kBounce, kBounce, kBounce},
                         {kPump, kPump, kPump, kPump},
                         "E-2:2 A-2:2 C-3:2 B-2:2 A-2:4 E-2:4 "
                         "F-2:2 A-2:2 C-3:2 A-2:2 G-2:4 F-2:4 "
                         "E-2:2 G-2:2 C-3:2 D-3:2 E-3:4 D-3:2 C-3:2 "
                         "B-2:6 A-2:2 G-2:4 ---:4"};
    const Section verse2{{Am, F, C, G},
                         {kBeat, kBeat, kBeat, kBeatEnd},
                         {kBounce, kBounce, kBounce, kBounce},
                         {kPump, kPump, kPump, kPump},
                         "E-2:2 A-2:2 C-3:2 B-2:2 A-2:4 E-3:4 "
                         "D-3:2 C-3:2 A-2:2 C-3:2 F-3:4 E-3:2 D-3:2 "
                         "E-3:4 C-3:2 G-2:2 E-2:4 G-2:2 C-3:2 "
                         "B-2:4 D-3:4 G-2:8"};
    const Section chorus1{{F, G, Em, Am},
                          {kDrive, kDrive, kDrive, kDriveEnd},
                          {kBounce, kBounce, kBounce, kBounce},
                          {kPump, kPump, kPump, kPump},
                          "A-2:6 C-3:2 F-3:4 E-3:4 "
                          "D-3:6 B-2:2 G-2:4 D-3:4 "
                          "E-3:6 D-3:2 B-2:4 G-2:4 "
                          "A-2:12 C-3:2 B-2:2"};
    const Section chorus2{{F, G, E, Am},
                          {kDrive, kDrive, kDrive, kDriveEnd},
                          {kBounce, kBounce, kBounce, kBounce},
                          {kPump, kPump, kPump, kPump},
                          "A-2:6 C-3:2 F-3:4 E-3:4 "
                          "D-3:6 E-3:2 D-3:4 B-2:4 "
                          "G#2:6 B-2:2 E-3:4 D-3:4 "
                          "C-3:4 B-2:2 A-2:10"};
    const Section bridge{{Dm, Em, F, G},
                         {"K.h.h.h.S.h.h.h.", "K.h.h.h.S.h.h.h.", "K.h.h.h.S.h.h.h.", "K.H.S.H.SSS.SSSS"},
                         {"R..R..r.R..R..r.", "R..R..r.R..R..r.", "R..R..r.R..R..r.", kBounce},
                         {kHold, kHold, kHold, kPump},
                         "D-2:2 F-2:2 A-2:2 D-3:2 C-3:2 A-2:2 F-2:2 A-2:2 "
                         "E-2:2 G-2:2 B-2:2 E-3:2 D-3:2 B-2:2 G-2:2 B-2:2 "
                         "F-2:2 A-2:2 C-3:2 F-3:2 E-3:2 C-3:2 A-2:2 C-3:2 "
                         "D-3:2 B-2:2 G-2:2 B-2:2 D-3:4 G-3:4"};
    const Section outro{{Am, F, C, G},
                        {"K...H...S...H...", "K...H...S...H...", "K...H...S...H...", "s.s.s.s.SsSsSSSS"},
                        {kBounce, kBounce, kBounce, kBounce},
                        {kHold, kHold, kHold, kHold},
                        "A-2:8 ---:8 ---:16 E-2:8 ---:8 G-2:4 B-2:4 D-3:6 ---:2"};
    return {Build(intro),   Build(verse1), Build(verse2), Build(chorus1),
            Build(chorus2), Build(bridge), Build(outro)};
}

// Pattern numbers in playing order: intro, verse, verse, chorus, chorus, bridge, verse, chorus,
// chorus, outro.
constexpr std::array<uint8_t, 10> kOrder = {0, 1, 2, 3, 4, 5, 1, 3, 4, 6};

// ---------------------------------------------------------------------------------------------
// The file

void Put16(std::string& out, std::size_t value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

void PutText(std::string& out, std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    field.resize(width, '\0');
    out += field;
}

std::string Module(const std::vector<Sample>& samples, const std::vector<Pattern>& patterns) {
    std::string out;
    PutText(out, "zeb-disk 04/94", 20);
    for (std::size_t i = 0; i < 31; ++i) {
        if (i >= samples.size()) {
            PutText(out, "", 22);
            Put16(out, 0);
            out.push_back(0);
            out.push_back(0);
            Put16(out, 0);
            Put16(out, 1);
            continue;
        }
        const Sample& s = samples[i];
        PutText(out, s.name, 22);
        Put16(out, s.data.size() / 2);
        out.push_back(0);  // finetune
        out.push_back(static_cast<char>(s.volume));
        Put16(out, s.loopLength ? s.loopStart / 2 : 0);
        Put16(out, s.loopLength ? s.loopLength / 2 : 1);
    }
    out.push_back(static_cast<char>(kOrder.size()));
    out.push_back(127);  // ProTracker's mark: the song restarts at position 0
    for (std::size_t i = 0; i < 128; ++i) out.push_back(static_cast<char>(i < kOrder.size() ? kOrder[i] : 0));
    out += "M.K.";
    for (const Pattern& p : patterns) {
        for (const auto& row : p) {
            for (const Cell& c : row) {
                const int period = c.note >= 0 ? kPeriods[static_cast<std::size_t>(c.note)] : 0;
                out.push_back(static_cast<char>((c.sample & 0xF0) | (period >> 8)));
                out.push_back(static_cast<char>(period & 0xFF));
                out.push_back(static_cast<char>(((c.sample & 0x0F) << 4) | c.effect));
                out.push_back(static_cast<char>(c.param));
            }
        }
    }
    for (const Sample& s : samples) out.append(reinterpret_cast<const char*>(s.data.data()), s.data.size());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: compose_mod OUT.mod\n";
        return 2;
    }
    std::vector<Sample> samples = {Kick(), Snare(), HiHat(), Bass(), Lead(), ChordVoice()};
    for (Sample& s : samples) {
        if (s.data.size() % 2) s.data.push_back(0);
        // ProTracker plays the first word of a one-shot sample as silence after it ends.
        if (!s.loopLength) s.data[0] = s.data[1] = 0;
    }
    const std::string module = Module(samples, Patterns());
    const std::string temporary = std::string(argv[1]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(module.data(), static_cast<std::streamsize>(module.size()));
        if (!out) {
            std::cerr << "compose_mod: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[1]) != 0) {
        std::cerr << "compose_mod: cannot rename " << temporary << " to " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
