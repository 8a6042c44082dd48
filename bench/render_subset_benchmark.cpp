// How long rendering the whole default subset at 12 pixels takes, without writing files.
#include <benchmark/benchmark.h>

#include "font/font_state.h"
#include "imaging/glyph_rasteriser.h"
#include "subset/default_subset.h"

namespace {

// Shared by the three benchmarks below, which differ only in the quality they ask for. The square
// and its device context are made before the timed loop, so an iteration times making the font and
// drawing the subset.
void RenderDefaultSubset(benchmark::State& benchmarkState, rf::gdi::BYTE quality) {
  rf::FontState font;
  rf::gdi::LOGFONTW logFont = rf::LogFontForFace(rf::kStartFace, -12);
  logFont.lfQuality = quality;
  const rf::GlyphColours colours;
  const rf::SlashOption slash;
  const int side = 24;
  rf::gdi::BITMAPINFOHEADER header = rf::GlyphSquareHeader(side);
  const rf::gdi::BitmapHandle bitmap = rf::gdi::CreateDIBSection(header);
  const rf::gdi::DcHandle dc = rf::gdi::CreateCompatibleDC();
  // The bitmap is declared before the context and so is destroyed after it: the context never
  // outlives what it has selected.
  rf::gdi::SelectObject(*dc, bitmap.get());

  std::int64_t drawn = 0;
  for (auto _ : benchmarkState) {
    // A new font each time: a font renders each glyph once and keeps it.
    font.CreateFromLogFont(logFont, rf::FontSourceKind::Installed, nullptr);
    for (const char16_t c : rf::DefaultSubset) {
      drawn += rf::RenderGlyph(nullptr, side, header, c, *dc, rf::GlyphSources{font, colours, slash}) ? 1 : 0;
    }
  }
  // Items are the characters tried, whether or not they were drawn.
  benchmarkState.SetItemsProcessed(static_cast<std::int64_t>(benchmarkState.iterations()) *
                                   static_cast<std::int64_t>(rf::DefaultSubset.size()));
  // The count runs over all iterations, so it is divided by them: 300 drawn in 3 iterations shows
  // as 100.
  benchmarkState.counters["drawn"] = static_cast<double>(drawn) / static_cast<double>(benchmarkState.iterations());
}

void BM_RenderDefaultSubset_Greyscale(benchmark::State& state) { RenderDefaultSubset(state, rf::DEFAULT_QUALITY); }
void BM_RenderDefaultSubset_Mono(benchmark::State& state) { RenderDefaultSubset(state, rf::NONANTIALIASED_QUALITY); }
void BM_RenderDefaultSubset_ClearType(benchmark::State& state) { RenderDefaultSubset(state, rf::CLEARTYPE_QUALITY); }

BENCHMARK(BM_RenderDefaultSubset_Greyscale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderDefaultSubset_Mono)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderDefaultSubset_ClearType)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
