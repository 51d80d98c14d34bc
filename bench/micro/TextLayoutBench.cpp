// The layout of a bitmap text as the text grows: plain words on one line, wrapped words, and
// words with colour tags between them. Each character is read and measured once, so the
// characters laid out per second ("items_per_second") stay flat from 1 000 to 64 000 characters
// while the time per layout grows in proportion to the text.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/text/BitmapFontAtlas.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"

namespace {

using namespace rovurivo::graphics::text;
using rovurivo::graphics::atlas::AtlasData;
using rovurivo::graphics::hardware::Texture;

// A font in memory: every glyph of the letters, the space and the hyphen 10 pixels wide.
std::shared_ptr<BitmapFontAtlas> makeFont() {
    const std::string glyphs = " -abcdefghijklmnopqrstuvwxyz";
    auto atlas = BitmapFontAtlas::create(AtlasData::create(Texture::create(512, 10, true, 0xFFFFFFFF)));
    atlas->fontSize = 10;
    atlas->lineHeight = 12;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const std::string name(1, glyphs[i]);
        const rovurivo::math::Rectangle rect(static_cast<double>(i) * 10, 0, 10, 10);
        GlyphData g;
        g.glyph = name;
        g.rect = rect;
        g.xAdvance = 10;
        g.region = atlas->defineRegion(name, rect);
        atlas->glyphData[name] = g;
    }
    return atlas;
}

// n characters of words of five letters and a space, with a colour tag every `tagEvery` words.
std::string makeText(std::size_t n, std::size_t tagEvery) {
    std::string s;
    s.reserve(n + n / 2);
    std::size_t words = 0;
    while (s.size() < n) {
        if (tagEvery && words % tagEvery == tagEvery - 1) s += "<red>";
        s += "abcde ";
        if (tagEvery && words % tagEvery == tagEvery - 1) s += "</red>";
        ++words;
    }
    return s;
}

void layout(benchmark::State& state, std::int32_t width, std::size_t tagEvery) {
    rovurivo::assets::AssetCache::initStatics();
    rovurivo::assets::AssetCache::global->addBitmapFont("bench.fnt", makeFont());
    BitmapText::resetTags();
    FormatTagOptions red;
    red.color = 0xFF0000;
    BitmapText::defineFormatTag("red", red);
    const auto n = static_cast<std::size_t>(state.range(0));
    BitmapTextOptions o;
    o.font = "bench.fnt";
    o.size = 10;
    o.wordWrap = width > 0;
    auto text = BitmapText::create(makeText(n, tagEvery), 0, 0, width, 0, o);
    for (auto _ : state) {
        text->parseText();
        benchmark::DoNotOptimize(text->opCodes.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(n));
}

void BM_LayoutOneLine(benchmark::State& state) { layout(state, 0, 0); }
void BM_LayoutWrapped(benchmark::State& state) { layout(state, 400, 0); }
void BM_LayoutWithTags(benchmark::State& state) { layout(state, 0, 4); }

}  // namespace

BENCHMARK(BM_LayoutOneLine)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutWrapped)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutWithTags)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);
