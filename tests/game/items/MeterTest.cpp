// The charged item's meter as drawn: the coloured icon shows from the bottom up as far as the
// charge goes and the grey icon covers the rest, read back from the real GL path.
#include <gtest/gtest.h>

#include "../../rovurivo/graphics/hardware/GLFixture.hpp"
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"

namespace {

using rovurivo::assets::AssetCache;
using rovurivo::graphics::atlas::Atlas;
using rovurivo::graphics::atlas::AtlasData;
using rovurivo::graphics::hardware::Texture;

// Fixture with two plain 32 x 32 textures in place of icon files, so each pixel read back can be
// told apart by colour alone.
struct MeterTest : renderertest::GLFixture {
    rovurivo::Camera camera;
    void SetUp() override {
        GLFixture::SetUp();
        AssetCache::initStatics();
        rovurivo::ZAZ::screen = std::make_shared<rovurivo::Screen>();
        rovurivo::ZAZ::screen->width = 1280;
        rovurivo::ZAZ::screen->height = 720;
        AtlasData::startScene(&batch);
        // Cached under the names the test hands to ChargedItem; this has to follow initStatics,
        // which sets up the cache.
        AssetCache::global->addAtlasRegion("meter/full.png", Atlas::loadImageAsRegion(AtlasData::create(
                                                                 Texture::create(32, 32, true, 0xFFE03030))));
        AssetCache::global->addAtlasRegion("meter/empty.png", Atlas::loadImageAsRegion(AtlasData::create(
                                                                  Texture::create(32, 32, true, 0xFF808080))));
    }
    void TearDown() override {
        AtlasData::startScene(nullptr);
        rovurivo::ZAZ::screen = nullptr;
        AssetCache::initStatics();
    }
};

TEST_F(MeterTest, TheColouredPartFollowsTheCharge) {
    gameContext::InGameInventory inv(nullptr);
    gameContext::ChargedItem item("meter/full.png", "meter/empty.png", 40, inv);
    // Drawn centred on (100, 100): the icons cover rows and columns 84 to 115.
    for (int charge : {0, 10, 20, 39, 40}) {
        // One item goes through all the charges, so its graphic has to follow each change, not
        // just the first value.
        item.set_charge(charge);
        batch.recycle();
        startFrame(0x000000);
        item.getGraphic()->doRender({100, 100}, camera);
        drawScene();
        readBack();
        int red = 0, grey = 0, firstRed = -1;
        // The scan runs down one column through the icon, with four rows to spare at each end; the
        // black background there counts as neither colour.
        for (int y = 80; y < 120; ++y) {
            const auto c = at(100, y);
            // The full texture has red 224 and green 48; the grey one has 128 in each channel and
            // falls in the other branch.
            if (c.r > 200 && c.g < 80) {
                ++red;
                if (firstRed < 0) firstRed = y;
            } else if (c.r > 100 && c.r < 160 && c.g > 100) {
                ++grey;
                EXPECT_TRUE(red == 0) << "grey below the coloured part at charge " << charge;
            }
        }
        // Charge 10 gives 8 coloured rows and 24 grey ones, with the first coloured row at 116 - 8
        // = 108. Charge 39 gives 31.2, cut to 31; the tolerance of one row allows for rounding.
        const int expected = static_cast<int>(32.0 * charge / 40.0);
        EXPECT_NEAR(red, expected, 1) << "charge " << charge;
        EXPECT_NEAR(grey, 32 - expected, 1) << "charge " << charge;
        // At charge 0 no row is coloured and firstRed is still -1, so there is no edge to check.
        if (red > 0) {
            EXPECT_NEAR(firstRed, 116 - expected, 1) << "charge " << charge;
        }
        // Nothing outside the icon's columns.
        EXPECT_EQ(at(83, 110).r, 0);
        EXPECT_EQ(at(116, 110).r, 0);
    }
}

}  // namespace
