// The HUD: its objects and layer, the health icons for the run's hit points, the streak
// counter following the run, and the inventory panel's bin and selector.
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/hud/Healthbar.hpp"
#include "game/ui/hud/Inventory.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace uitest {
namespace {

using ui::VtText;
using ui::hud::GameHUD;
using ui::hud::Healthbar;
using ui::hud::Inventory;

class HudTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        run = std::make_shared<PerRunInfo>(nullptr);
        hud = std::make_shared<GameHUD>();
        scene->add(hud);
        step(2);
    }
    std::vector<std::int32_t> frames() const {
        std::vector<std::int32_t> out;
        for (const auto& icon : std::dynamic_pointer_cast<Healthbar>(hud->objects.at("health"))->imgRef)
            out.push_back(icon->get_frame());
        return out;
    }

    std::shared_ptr<GameHUD> hud;
};

TEST_F(HudTest, ObjectsOnTheHudLayerAtTheirPlaces) {
    EXPECT_EQ(hud->get_layer(), -10);
    ASSERT_EQ(hud->objects.size(), 3u);
    for (const auto& [name, o] : hud->objects) {
        EXPECT_EQ(o->get_layer(), -10) << name;
        EXPECT_EQ(o->_scene, scene.get()) << name;
    }
    auto streak = std::dynamic_pointer_cast<VtText>(hud->objects.at("streak"));
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->bmt->x, 1080);
    EXPECT_EQ(streak->bmt->y, 40);
    EXPECT_EQ(hud->inventory, hud->objects.at("inventory"));
    EXPECT_EQ(hud->inventory->get_x(), 120);
    EXPECT_EQ(hud->inventory->get_y(), 16);

    // Three icons 37 pixels apart, centred on the 1280-pixel screen.
    auto bar = std::dynamic_pointer_cast<Healthbar>(hud->objects.at("health"));
    ASSERT_EQ(bar->imgRef.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->imgRef[i]->x, 544 + 37 * static_cast<double>(i));
        EXPECT_EQ(bar->imgRef[i]->y, 32);
    }
}

TEST_F(HudTest, IconsShowTheRunsHitPoints) {
    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> cases = {
        {9, {0, 0, 0}}, {7, {0, 0, 2}}, {5, {0, 1, 3}}, {3, {0, 3, 3}}, {1, {2, 3, 3}},
        {0, {3, 3, 3}}, {-4, {3, 3, 3}}, {14, {0, 0, 0}}};  // beyond the icons: no failure
    for (const auto& [hp, expected] : cases) {
        run->playerHP = hp;
        step();
        EXPECT_EQ(frames(), expected) << "hp " << hp;
    }
}

TEST_F(HudTest, StreakCounterFollowsTheCurrentStreak) {
    auto streak = std::dynamic_pointer_cast<VtText>(hud->objects.at("streak"));
    EXPECT_EQ(streak->text, "0");
    run->increaseStreak();
    run->increaseStreak();
    step();
    EXPECT_EQ(streak->text, "2");
    run->cancelStreak();
    step();
    EXPECT_EQ(streak->text, "0");
    EXPECT_EQ(run->highestStreak, 2);
}

TEST_F(HudTest, InventoryBinAndSelectorFollowThePlayersInventory) {
    auto& panel = *hud->inventory;
    EXPECT_EQ(panel.graphic, nullptr);  // draws nothing until armed

    auto a = rovurivo::graphics::Image::createRect(32, 32);
    auto b = rovurivo::graphics::Image::createRect(32, 32);
    auto c = rovurivo::graphics::Image::createRect(32, 32);
    auto charged = rovurivo::graphics::Image::createRect(32, 32);
    std::int32_t active = 0;
    // The inventory reports what it already holds as soon as the panel registers.
    panel.arm([&] { return active; }, [&] { panel.notify(a, true), panel.notify(b, true); }, charged);
    EXPECT_EQ(panel.graphic, panel.graphics);
    EXPECT_EQ(charged->x, 34);
    EXPECT_EQ(charged->y, 34);
    EXPECT_EQ(panel.consumableBin, (std::vector<std::shared_ptr<rovurivo::Graphic>>{a, b}));
    EXPECT_EQ(a->x, 20);
    EXPECT_EQ(b->x, 56);
    EXPECT_EQ(b->y, 88);

    panel.notify(c, true);
    active = 2;
    step();
    EXPECT_EQ(panel.itemSelector->x, 76);
    EXPECT_TRUE(panel.itemSelector->get_visible());

    // Using the first of three moves the others down a slot.
    panel.notify(a, false);
    active = 0;
    step();
    EXPECT_EQ(panel.consumableBin, (std::vector<std::shared_ptr<rovurivo::Graphic>>{b, c}));
    EXPECT_EQ(b->x, 20);
    EXPECT_EQ(c->x, 56);
    EXPECT_EQ(panel.itemSelector->x, 4);

    panel.notify(a, false);  // not in the bin: nothing changes
    EXPECT_EQ(panel.consumableBin.size(), 2u);

    active = -1;
    step();
    EXPECT_FALSE(panel.itemSelector->get_visible());
    EXPECT_EQ(panel.itemSelector->x, 4);
}

TEST_F(UiTest, InventoryWithoutChargedItemStillWorks) {
    auto panel = std::make_shared<Inventory>(120, 16);
    panel->arm([] { return 0; }, nullptr, nullptr);
    EXPECT_EQ(panel->graphics->get_children().size(), 2u);  // panel and selector
    scene->add(panel);
    step(2);
    EXPECT_TRUE(panel->itemSelector->get_visible());
}

}  // namespace
}  // namespace uitest
