// The HUD's inventory panel as drawn from the game's own pictures: the shield's full icon in
// the charged slot, three consumables in the bin and the selector over the second, compared
// with a recorded frame (VANTOR_UPDATE_GOLDEN=1 records it anew).
#include <gtest/gtest.h>

#include "../../rovurivo/graphics/hardware/GLFixture.hpp"
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/items/BombItem.hpp"
#include "game/gameContext/items/BuddyItem.hpp"
#include "game/gameContext/items/SoccerBallItem.hpp"
#include "game/ui/hud/Inventory.hpp"
#include "platform/Lib.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "support/Golden.hpp"

namespace {

using rovurivo::assets::AssetCache;

// Fixture that pairs the GL test surface with the game's real asset folder and a 1280 x 720
// screen. The asset tables, screen and item kinds set up here are shared statics, so TearDown has
// to undo them or they would reach the next test in the same process.
struct HudGolden : renderertest::GLFixture {
    rovurivo::Camera camera;
    void SetUp() override {
        GLFixture::SetUp();
        platform::assets::Assets::reset();
        platform::assets::Assets::init(VANTOR_ASSET_DIR);
        AssetCache::initStatics();
        rovurivo::ZAZ::screen = std::make_shared<rovurivo::Screen>();
        rovurivo::ZAZ::screen->width = 1280;
        rovurivo::ZAZ::screen->height = 720;
        // Regions drawn from here on go into this fixture's batch; TearDown detaches it first, so
        // that the static does not outlive the batch it points to.
        rovurivo::graphics::atlas::AtlasData::startScene(&batch);
    }
    void TearDown() override {
        rovurivo::graphics::atlas::AtlasData::startScene(nullptr);
        rovurivo::ZAZ::screen = nullptr;
        // Only the three kinds registered by the test are taken out; other entries in the shared
        // table stay.
        gameContext::InGameInventory::itemClasses().erase(gameContext::items::SoccerBallItem::CLASS_NAME);
        gameContext::InGameInventory::itemClasses().erase(gameContext::items::BuddyItem::CLASS_NAME);
        gameContext::InGameInventory::itemClasses().erase(gameContext::items::BombItem::CLASS_NAME);
        AssetCache::initStatics();
        platform::assets::Assets::reset();
        platform::Lib::setManualClock(std::nullopt);
    }
};

TEST_F(HudGolden, PanelWithTheChargedIconAndTheSelectedConsumable) {
    // Consumables are added by class name below, so their kinds have to be registered first.
    gameContext::items::SoccerBallItem::registerKind();
    gameContext::items::BuddyItem::registerKind();
    gameContext::items::BombItem::registerKind();
    auto inv = std::make_shared<gameContext::InGameInventory>(nullptr);
    // The shield's two icons (the shield item itself needs a player on a level).
    inv->chargedItem = std::make_shared<gameContext::ChargedItem>(
        "graphics/items/hud/shield_field.png", "graphics/items/hud/shield_field_empty.png", 40, *inv);
    // 30 of 40 is a partial charge, so the picture holds both icons: about 24 of 32 rows coloured,
    // the rest grey.
    inv->chargedItem->set_charge(30);
    inv->addConsumable(gameContext::items::SoccerBallItem::CLASS_NAME);
    inv->addConsumable(gameContext::items::BuddyItem::CLASS_NAME);
    inv->addConsumable(gameContext::items::BombItem::CLASS_NAME);
    inv->set_activeConsumableIndex(1);
    auto panel = std::make_shared<ui::hud::Inventory>(120, 16);
    panel->arm(inv);
    panel->update();

    startFrame(0x305070);
    panel->get_graphic()->doRender({panel->get_x(), panel->get_y()}, camera);
    drawScene();
    readBack();
    // The crop starts 10 pixels left of and above the panel's corner at (120, 16) and spans
    // columns 110 to 249 and rows 6 to 137.
    const int x0 = 110, y0 = 6, w = 140, h = 132;
    std::vector<std::uint32_t> crop(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            crop[static_cast<std::size_t>(y) * w + x] = pixels[static_cast<std::size_t>(y0 + y) * 1280 + x0 + x];
    EXPECT_TRUE(testsupport::matchesGolden("items_hud_inventory", testsupport::opaque(crop), w, h, 3));

    // The selector frames the buddy's slot: its gold edge at (120 + 40, 16 + 72).
    const auto edge = at(120 + 40 + 1, 16 + 72 + 1);
    // The background 0x305070 has red 48 and green 80, so a missing or misplaced selector fails
    // the red and green checks.
    EXPECT_GT(edge.r, 200);
    EXPECT_GT(edge.g, 150);
    EXPECT_LT(edge.b, 150);
}

}  // namespace
