// Streams of Canvas operations with any arguments, extreme ones included: nothing is drawn
// outside the frame, no fill runs away, no text overruns its glyph tables, every colour number
// stays 0-15, and every pixel an operation changes is in the area it marks for the display.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/graphics_start.h"
#include "graphics/stroke_font.h"
#include "platform/program_wide.h"

namespace {

// Turns the fuzzer's bytes into arguments. Past the end Byte gives 0 and stays put, so an
// operation cut short by the end of the input still gets all its arguments.
class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Low byte first: the two reads are sequenced, so one input always means the same word.
    uint16_t Word() {
        const uint8_t low = Byte();
        const uint8_t high = Byte();
        return static_cast<uint16_t>(low | high << 8);
    }
    // The same 16 bits read as two's complement: FF FF gives -1 and 00 80 gives -32768, so
    // coordinates far off the frame come up easily.
    int16_t Signed() { return static_cast<int16_t>(Word()); }

private:
    // Borrowed, not copied: the input must outlive the Reader.
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Runs at the start of every input, because a crash can be replayed from its input alone only if
// nothing carries over from earlier ones. The reset has to come before the fonts and the canvas
// are set up.
void Open() {
    platform::ResetProgramWide();
    for (const graphics::StrokeFontData* font :
         {&graphics::kGothicFont, &graphics::kTriplexFont, &graphics::kSansSerifFont, &graphics::kSmallFont})
        RegisterBGIfont(*font);
    graphics::OpenCanvas();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Open();
    Reader in(data, size);
    const platform::GraphicsFrame& frame = graphics::Frame();
    // A copy to compare with, while frame is a reference and shows what each operation draws.
    std::vector<uint8_t> before(frame.pixels.begin(), frame.pixels.end());
    // Marks left over from opening would cover for a first operation that fails to mark its own
    // area.
    frame.changes.Forget();
    // The cap of 64 bounds the time one input can take.
    for (int op = 0; op < 64 && in.More(); ++op) {
        // The remainder picks the operation, so no byte is wasted: 17 gives 3, SetLineStyle. A new
        // case needs the 14 raised with it.
        switch (in.Byte() % 14) {
            case 0: SetColor(in.Word()); break;
            case 1: SetBkColor(in.Word()); break;
            case 2: ClearDevice(); break;
            case 3: {
                // C++ does not fix the order in which call arguments are evaluated. All reads but
                // the last therefore go into locals first, so that an input means the same
                // operation under every compiler.
                const uint16_t style = in.Word(), pattern = in.Word();
                SetLineStyle(style, pattern, in.Word());
                break;
            }
            case 4: {
                const int16_t x1 = in.Signed(), y1 = in.Signed(), x2 = in.Signed();
                Line(x1, y1, x2, in.Signed());
                break;
            }
            case 5: {
                const int16_t x1 = in.Signed(), y1 = in.Signed(), x2 = in.Signed();
                Rectangle(x1, y1, x2, in.Signed());
                break;
            }
            case 6: {
                const int16_t x = in.Signed(), y = in.Signed();
                Circle(x, y, in.Word());
                break;
            }
            case 7: {
                const int16_t x = in.Signed(), y = in.Signed();
                const uint16_t start = in.Word(), end = in.Word(), rx = in.Word();
                Ellipse(x, y, start, end, rx, in.Word());
                break;
            }
            case 8: {
                const int16_t x = in.Signed(), y = in.Signed();
                PutPixel(x, y, in.Word());
                break;
            }
            case 9: {
                const uint16_t pattern = in.Word();
                SetFillStyle(pattern, in.Word());
                break;
            }
            case 10: {
                const int16_t x = in.Signed(), y = in.Signed();
                FloodFill(x, y, in.Word());
                break;
            }
            case 11: {
                const uint16_t font = in.Word(), direction = in.Word();
                SetTextStyle(font, direction, in.Word());
                break;
            }
            case 12: {
                const uint16_t mx = in.Word(), dx = in.Word(), my = in.Word();
                SetUserCharSize(mx, dx, my, in.Word());
                break;
            }
            case 13: {
                const int16_t x = in.Signed(), y = in.Signed();
                // Length 0 to 47, so empty text is tried too; a length byte of 100 gives 4
                // characters. The characters themselves may be any byte value.
                std::vector<uint8_t> text(in.Byte() % 48);
                for (uint8_t& c : text) c = in.Byte();
                graphics::OutTextCp437(x, y, text);
                // The width is not checked; the call is here to run the measuring code over the
                // same bytes.
                graphics::TextWidth({reinterpret_cast<const char*>(text.data()), text.size()});
                break;
            }
        }
        // The cheap comparison of the whole frame spares the pixel loop when nothing changed.
        // Marking more than was changed is accepted; changing an unmarked pixel traps, which the
        // fuzzer reports as a crash.
        if (std::memcmp(before.data(), frame.pixels.data(), before.size()) != 0) {
            for (std::size_t i = 0; i < before.size(); ++i)
                if (before[i] != frame.pixels[i] &&
                    !frame.changes.Marked(static_cast<int>(i % platform::kGraphicsWidth),
                                          static_cast<int>(i / platform::kGraphicsWidth)))
                    __builtin_trap();
            before.assign(frame.pixels.begin(), frame.pixels.end());
        }
        // Each operation must answer for its own changes, so its marks may not excuse the next
        // one.
        frame.changes.Forget();
    }
    for (const uint8_t colour : graphics::Frame().pixels)
        if (colour > 15) __builtin_trap();
    return 0;
}
