// One line of text in the baked default font, drawn on the real GL path headless, with a
// colour tag and a half transparent word, compared with its recorded frame; plus a pixel check
// that the glyphs really cover pixels in the tint. VANTOR_UPDATE_GOLDEN=1 records it anew.
#include <gtest/gtest.h>

#include "../graphics/hardware/GLFixture.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/text/BitmapFontAtlas.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "support/Golden.hpp"

using namespace rovurivo::graphics::text;
using rovurivo::ZAZ;
using rovurivo::graphics::atlas::AtlasData;

namespace {
struct TextGolden : renderertest::GLFixture {
    rovurivo::Camera camera;
    void SetUp() override {
        GLFixture::SetUp();
        ZAZ::screen = std::make_shared<rovurivo::Screen>();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        BitmapText::resetTags();
        AtlasData::startScene(&batch);
    }
    void TearDown() override {
        AtlasData::startScene(nullptr);
        BitmapText::resetTags();
        platform::assets::Assets::reset();
        ZAZ::screen = nullptr;
    }
};
}  // namespace

TEST_F(TextGolden, OneLineInTheDefaultFont) {
    BitmapText::defineFormatTag("gold", {.color = 0xFFD040});
    BitmapText::defineFormatTag("faint", {.alpha = 0.5});
    auto line = BitmapText::create("Score: <gold>1280</gold> <faint>bits</faint> Ok!", 6, 4);
    line->doRender({0, 0}, camera);
    startFrame(0x101018);
    drawScene();
    readBack();
    constexpr int w = 280, h = 24;
    std::vector<std::uint32_t> crop(static_cast<std::size_t>(w) * h);
    int gold = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * 1280 + x];
            crop[static_cast<std::size_t>(y) * w + x] = p;
            const auto c = renderertest::rgbOf(p);
            if (c.r > 0xE0 && c.g > 0xB0 && c.b < 0x60) ++gold;
        }
    EXPECT_GT(gold, 20);  // the digits are drawn, in the tag's colour
    EXPECT_EQ(line->get_textWidth(), 20 * 8);  // twenty monospaced cells of 8 pixels
    EXPECT_TRUE(testsupport::matchesGolden("text_one_line", testsupport::opaque(crop), w, h, 3));
}
