// How long the interface spends setting text: laying out a wrapped paragraph,
// measuring a label, and rasterising the atlas's pre-warmed set at start-up.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"

namespace {

// The font is loaded on the first call and kept for the whole process, so the benchmarks share one
// instance. Each of them calls this ahead of its timing loop, which keeps the load out of the
// figures. A failed load ends the process with status 1.
const qv::Font& InterfaceFont() {
  static std::unique_ptr<qv::Font> font = [] {
    std::string error;
    auto loaded = qv::Font::LoadDefault(error);
    if (!loaded) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    return loaded;
  }();
  return *font;
}

// The escapes are UTF-8 bytes for accented letters, a dash, a degree sign and a times sign, and
// the newline forces a break besides the wrapped ones. A hex escape swallows every hex digit after
// it, so each one must be followed by something else, as the t and the spaces are here.
const std::string paragraph =
    "Roll the ball along the course, collect every star and reach the basket before the timer runs out. "
    "Lasers, fans and magnets stand in your way; checkpoints bring you back when you fall. "
    "\xC3\x89t\xC3\xA9 \xE2\x80\x94 90\xC2\xB0 \xC3\x97 3.\nTap to continue.";

void LayoutParagraph(benchmark::State& state) {
  const qv::Font& font = InterfaceFont();
  qv::TextStyle style;
  style.fontSize = 40;
  style.wrap = true;
  style.horizontalAlign = qv::HorizontalAlign::Center;
  std::size_t glyphs = 0;
  for (auto _ : state) {
    const qv::TextLayout layout =
        qv::Layout(font, paragraph, style, {static_cast<float>(state.range(0)), 600});
    glyphs = layout.glyphs.size();
    benchmark::DoNotOptimize(layout.glyphs.data());
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
  // Items are UTF-8 bytes, not characters: an accented letter counts as two.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * paragraph.size()));
}
BENCHMARK(LayoutParagraph)->Arg(400)->Arg(1600);

void MeasureLabel(benchmark::State& state) {
  const qv::Font& font = InterfaceFont();
  qv::TextStyle style;
  style.fontSize = 56;
  for (auto _ : state) benchmark::DoNotOptimize(qv::MeasureText(font, "LEVEL 12 \xE2\x80\x94 3/3", style));
}
BENCHMARK(MeasureLabel);

void WarmAtlas(benchmark::State& state) {
  const qv::Font& font = InterfaceFont();
  for (auto _ : state) {
    // Built anew in each pass, so its destruction is timed too.
    qv::GlyphAtlas atlas(font, static_cast<float>(state.range(0)));
    benchmark::DoNotOptimize(atlas.Pixels().data());
  }
  state.SetItemsProcessed(
      static_cast<std::int64_t>(state.iterations() * qv::GlyphAtlas::PrewarmedCharacters().size()));
}
BENCHMARK(WarmAtlas)->Arg(32)->Arg(48)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
