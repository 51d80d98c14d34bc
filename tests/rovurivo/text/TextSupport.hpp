#pragma once
// Test support for bitmap text: a font built in memory (size 10, line height 12, every glyph
// 10 pixels wide with advance 10, so one character at size 10 is 10 scene pixels), registered
// in the global asset cache under "test.fnt", and a batch that collects the drawn quads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/text/BitmapFontAtlas.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"

namespace texttest {

using namespace rovurivo::graphics::text;
using rovurivo::graphics::atlas::AtlasData;
using rovurivo::graphics::hardware::DrawCommandBatch;
using rovurivo::graphics::hardware::Texture;
using rovurivo::math::Rectangle;

// An atlas of the given glyphs, each cut from its own 10 x 10 cell of one picture.
inline std::shared_ptr<BitmapFontAtlas> makeFont(std::int32_t fontSize = 10, std::int32_t lineHeight = 12,
                                                 const std::string& glyphs = " -abcdefghijklmnopqrstuvwxyz",
                                                 std::int32_t advance = 10) {
    auto atlas = BitmapFontAtlas::create(AtlasData::create(Texture::create(512, 10, true, 0xFFFFFFFF)));
    atlas->fontSize = fontSize;
    atlas->lineHeight = lineHeight;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const std::string name(1, glyphs[i]);
        const Rectangle rect(static_cast<double>(i) * 10, 0, 10, 10);
        GlyphData g;
        g.glyph = name;
        g.rect = rect;
        g.xAdvance = advance;
        g.region = atlas->defineRegion(name, rect);
        atlas->glyphData[name] = g;
    }
    return atlas;
}

// A quad drawn: its top-left corner and size in screen pixels, colour and alpha.
struct Quad {
    double x, y, w, h;
    std::int32_t color;
    double alpha;
};

struct TextFixture : ::testing::Test {
    std::shared_ptr<BitmapFontAtlas> font = makeFont();
    DrawCommandBatch batch;
    rovurivo::Camera camera;

    void SetUp() override {
        if (!rovurivo::ZAZ::screen) rovurivo::ZAZ::screen = std::make_shared<rovurivo::Screen>();
        rovurivo::assets::AssetCache::global->addBitmapFont("test.fnt", font);
        BitmapText::resetTags();
        batch.visibleArea.setTo(-1e6, -1e6, 2e6, 2e6);
        AtlasData::startScene(&batch);
    }
    void TearDown() override {
        AtlasData::startScene(nullptr);
        BitmapText::resetTags();
    }

    std::shared_ptr<BitmapText> text(const std::string& s, std::int32_t width = 0, std::int32_t height = 0) {
        BitmapTextOptions o;
        o.font = "test.fnt";
        o.size = 10;
        return BitmapText::create(s, 0, 0, width, height, o);
    }

    std::vector<Quad> draw(BitmapText& t, double px = 0, double py = 0) {
        AtlasData::startScene(&batch);
        t.render({px, py}, camera);
        std::vector<Quad> out;
        auto& commands = batch.iterator();
        while (commands.hasNext()) {
            auto* cmd = commands.next();
            auto& tris = cmd->get_triangles();
            bool first = true;
            while (tris.hasNext()) {
                const auto* tri = tris.next();
                if (!first) {
                    first = true;
                    continue;
                }
                first = false;
                out.push_back({tri->tx1, tri->ty1, tri->tx2 - tri->tx1, tri->ty3 - tri->ty1, tri->color & 0xFFFFFF,
                               tri->alpha});
            }
        }
        return out;
    }
};

}  // namespace texttest
