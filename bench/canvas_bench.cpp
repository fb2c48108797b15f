// Canvas speed: a page is a few hundred of these operations and must appear at once. The memset
// of the whole buffer is the yardstick a full-screen fill is held to.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "graphics/canvas.h"
#include "platform/backend.h"
#include "platform/display.h"

namespace {

constexpr std::size_t kPixels = 640 * 480;

void OpenFreshCanvas() {
    platform::InstallBackend(nullptr);
    graphics::ResetCanvas();
    graphics::OpenCanvas();
}

// Fixed pseudo-random coordinates, the same in every run.
struct Coordinates {
    std::vector<int16_t> values;
    explicit Coordinates(std::size_t count) {
        uint32_t state = 1;
        for (std::size_t i = 0; i < count; ++i) {
            state = state * 1103515245u + 12345u;
            values.push_back(static_cast<int16_t>((state >> 16) % 640));
        }
    }
};

void BM_MemsetReference(benchmark::State& state) {
    static std::array<uint8_t, kPixels> buffer;
    uint8_t value = 0;
    for (auto _ : state) {
        std::memset(buffer.data(), ++value, buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels));
}
BENCHMARK(BM_MemsetReference);

void BM_ClearDevice(benchmark::State& state) {
    OpenFreshCanvas();
    for (auto _ : state) {
        ClearDevice();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels));
}
BENCHMARK(BM_ClearDevice);

// The whole screen is one region; every round fills it again (the fill colour is not the border).
// `anyCpu`: with the row painting any CPU runs, as on machines without AVX2.
void FullScreenFill(benchmark::State& state, uint16_t pattern, bool anyCpu = false) {
    OpenFreshCanvas();
    const std::string_view fastest = graphics::FillRowPainters().front();
    graphics::UseFillRowPainter(anyCpu ? graphics::FillRowPainters().back() : fastest);
    SetFillStyle(pattern, 1);
    for (auto _ : state) {
        FloodFill(320, 240, 15);
        benchmark::ClobberMemory();
    }
    graphics::UseFillRowPainter(fastest);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPixels));
}
void BM_FloodFillFullScreenSolid(benchmark::State& state) {
    FullScreenFill(state, 1);
}
void BM_FloodFillFullScreenPattern(benchmark::State& state) {
    FullScreenFill(state, 8);
}
void BM_FloodFillFullScreenSolidAnyCpu(benchmark::State& state) {
    FullScreenFill(state, 1, true);
}
void BM_FloodFillFullScreenPatternAnyCpu(benchmark::State& state) {
    FullScreenFill(state, 8, true);
}
BENCHMARK(BM_FloodFillFullScreenSolid);
BENCHMARK(BM_FloodFillFullScreenPattern);
BENCHMARK(BM_FloodFillFullScreenSolidAnyCpu);
BENCHMARK(BM_FloodFillFullScreenPatternAnyCpu);

// 10,000 random lines per round; arg: 0 thin solid, 1 thick solid, 2 thin styled (title screen mask), 3 thick
// styled.
void BM_RandomLines(benchmark::State& state) {
    OpenFreshCanvas();
    const bool thick = state.range(0) & 1;
    const bool styled = state.range(0) & 2;
    SetLineStyle(styled ? 4 : 0, 0xC256, thick ? 3 : 1);
    static const Coordinates c(40000);
    for (auto _ : state) {
        for (std::size_t i = 0; i < 40000; i += 4)
            Line(c.values[i], static_cast<int16_t>(c.values[i + 1] * 3 / 4), c.values[i + 2],
                 static_cast<int16_t>(c.values[i + 3] * 3 / 4));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RandomLines)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// 1,000 arcs per round of radii up to 100; arg: thickness.
void BM_Arcs(benchmark::State& state) {
    OpenFreshCanvas();
    SetLineStyle(0, 0, static_cast<uint16_t>(state.range(0)));
    static const Coordinates c(5000);
    for (auto _ : state) {
        for (std::size_t i = 0; i < 5000; i += 5)
            Ellipse(static_cast<int16_t>(c.values[i]), static_cast<int16_t>(c.values[i + 1] * 3 / 4),
                    c.values[i + 2] % 360,
                    static_cast<uint16_t>(c.values[i + 2] % 360 + 30 + c.values[i + 3] % 330),
                    c.values[i + 3] % 100, c.values[i + 4] % 100);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Arcs)->Arg(1)->Arg(3);

void BM_PutPixel(benchmark::State& state) {
    OpenFreshCanvas();
    static const Coordinates c(20000);
    for (auto _ : state) {
        for (std::size_t i = 0; i < 20000; i += 2)
            PutPixel(c.values[i], static_cast<int16_t>(c.values[i + 1] * 3 / 4),
                     static_cast<uint16_t>(i & 15));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PutPixel);

// Rendering one picture of the twinkling stars for the display: the 200 rounds of dots lit and
// put out between two pictures mark both bands of sky nearly whole, of which a few hundred
// pixels changed. Arg 0 renders the marked areas, arg 1 only what changed (the displays' way).
// Target: arg 1 under a third of arg 0.
void BM_StarPicture(benchmark::State& state) {
    static platform::GraphicsFrame frame;
    static const Coordinates c(4 * 200 * 64);
    std::vector<uint32_t> out(kPixels);
    platform::ShownGraphics shown;
    const auto render = [&] {
        if (state.range(0) == 0) {
            for (const platform::FrameArea& area : frame.changes.Take()) platform::RenderGraphics(frame, area, out);
        } else {
            shown.Render(frame, out);
        }
    };
    render();
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int round = 0; round < 200; ++round, next = (next + 4) % c.values.size()) {
            const int x = c.values[next], y = c.values[next + 1] % 100 + 1;
            const int bottom = c.values[next + 2] % 100 + 379;
            const uint8_t colour = static_cast<uint8_t>(c.values[next + 3] % 15 + 1);
            for (const auto [px, py, k] : {std::array{x, y, int{colour}}, std::array{639 - x, y, 0},
                                           std::array{x, bottom, int{colour}}, std::array{639 - x, bottom, 0}}) {
                frame.pixels[py * 640 + px] = static_cast<uint8_t>(k);
                frame.changes.Mark(px, py, px, py);
            }
        }
        state.ResumeTiming();
        render();
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_StarPicture)->Arg(0)->Arg(1);

}  // namespace
