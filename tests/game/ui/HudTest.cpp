// The HUD: its objects and layer, the health icons for the run's hit points, the streak
// counter following the run, and the inventory panel's bin and selector.
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/Item.hpp"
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

// Puts a complete HUD in the scene next to a fresh run. The tests change the run or the player's
// inventory, step, and then read what the HUD's objects show.
class HudTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The run exists before the HUD gets its first update, because the health icons and the
        // streak counter take their values from it.
        run = std::make_shared<PerRunInfo>(nullptr);
        hud = std::make_shared<GameHUD>();
        scene->add(hud);
        step(2);
    }
    // Gives one frame number per health icon, in the order of imgRef, so that a whole bar can be
    // compared with a list.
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
        EXPECT_EQ(o->get_scene(), scene.get()) << name;
    }
    auto streak = std::dynamic_pointer_cast<VtText>(hud->objects.at("streak"));
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->bmt->x, 1080);
    EXPECT_EQ(streak->bmt->y, 40);
    // The member and the map entry must be the same object, so that arming the panel through
    // hud->inventory affects the one that is in the scene.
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
    // An icon stands for three hit points and its frame is the number missing from it, from 0
    // (full) to 3 (empty). With 7 points the icons hold 3, 3 and 1, which gives frames 0, 0 and 2;
    // with 5 they hold 3, 2 and 0, which gives 0, 1 and 3.
    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> cases = {
        {9, {0, 0, 0}}, {7, {0, 0, 2}}, {5, {0, 1, 3}}, {3, {0, 3, 3}}, {1, {2, 3, 3}},
        {0, {3, 3, 3}}, {-4, {3, 3, 3}}, {14, {0, 0, 0}}};  // beyond the icons: no failure
    for (const auto& [hp, expected] : cases) {
        // The same bar goes through all the cases, up and down, so its icons must follow the
        // present value and not keep frames from an earlier one.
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
    // Both increases fall before a single step, so the text must show the streak's value and not
    // count the updates in which it changed.
    step();
    EXPECT_EQ(streak->text, "2");
    run->cancelStreak();
    step();
    EXPECT_EQ(streak->text, "0");
    // Cancelling resets the current streak but leaves the record that the run reached.
    EXPECT_EQ(run->highestStreak, 2);
}

// A consumable kind of the panel tests, with any 32 x 32 picture as its icon.
class Token : public gameContext::Item {
public:
    Token(gameContext::InGameInventory& i, std::string name) : Item("graphics/hud/item_selector.png", i, std::move(name)) {}
};

// The factories go in first because addConsumable receives just a name. They are registered in a
// list that belongs to the class and outlives this inventory, so the test that calls this clears
// the list at its end.
std::shared_ptr<gameContext::InGameInventory> tokenInventory() {
    for (const char* name : {"t.A", "t.B", "t.C"})
        gameContext::InGameInventory::registerItemClass(
            name, [name](gameContext::InGameInventory& i) { return std::make_shared<Token>(i, name); });
    return std::make_shared<gameContext::InGameInventory>(nullptr);
}

TEST_F(HudTest, InventoryBinAndSelectorFollowThePlayersInventory) {
    auto& panel = *hud->inventory;
    EXPECT_EQ(panel.get_graphic(), nullptr);  // draws nothing until armed

    auto inv = tokenInventory();
    addPicture("graphics/charged.png", 32, 32);
    addPicture("graphics/charged_empty.png", 32, 32);
    inv->chargedItem = std::make_shared<gameContext::ChargedItem>("graphics/charged.png", "graphics/charged_empty.png", 40,
                                                                  *inv);
    // Both items are added before the panel is armed, while t.C comes afterwards. That covers the
    // two ways an item reaches the bin: reported on registration, or reported as it is added.
    inv->addConsumable("t.A");
    inv->addConsumable("t.B");
    // The inventory reports what it already holds as soon as the panel registers.
    hud->inventory->arm(inv);
    EXPECT_EQ(panel.get_graphic(), panel.graphics);
    auto charged = inv->chargedItem->getGraphic();
    EXPECT_EQ(charged->x, 34);
    EXPECT_EQ(charged->y, 34);
    auto a = inv->consumableItems[0]->getGraphic();
    auto b = inv->consumableItems[1]->getGraphic();
    // The bin is compared by pointer, so it must hold the items' own graphics. Their x is 20 plus
    // 36 for each slot, which gives 20 for a and 56 for b.
    EXPECT_EQ(panel.consumableBin, (std::vector<std::shared_ptr<rovurivo::Graphic>>{a, b}));
    EXPECT_EQ(a->x, 20);
    EXPECT_EQ(b->x, 56);
    EXPECT_EQ(b->y, 88);

    inv->addConsumable("t.C");
    auto c = inv->consumableItems[2]->getGraphic();
    inv->set_activeConsumableIndex(2);
    step();
    // The selector stands at 4 plus 36 times the active index, so index 2 gives 76. It is read
    // after a step because the panel moves it in its update.
    EXPECT_EQ(panel.itemSelector->x, 76);
    EXPECT_TRUE(panel.itemSelector->get_visible());

    // Using the first of three moves the others down a slot.
    inv->set_activeConsumableIndex(0);
    // Index 0 now refers to b. The selector therefore returns to x 4 while both remaining graphics
    // move 36 pixels to the left.
    inv->useConsumable();
    step();
    EXPECT_EQ(panel.consumableBin, (std::vector<std::shared_ptr<rovurivo::Graphic>>{b, c}));
    EXPECT_EQ(b->x, 20);
    EXPECT_EQ(c->x, 56);
    EXPECT_EQ(panel.itemSelector->x, 4);

    panel.notify(inv->chargedItem, false);  // not in the bin: nothing changes
    EXPECT_EQ(panel.consumableBin.size(), 2u);

    // These two uses empty the bin. The index falls to -1, and the selector is hidden but keeps
    // the x of slot 0 instead of moving to 4 - 36 = -32.
    inv->useConsumable();
    inv->useConsumable();
    step();
    EXPECT_EQ(inv->activeConsumableIndex, -1);
    EXPECT_FALSE(panel.itemSelector->get_visible());
    EXPECT_EQ(panel.itemSelector->x, 4);
    EXPECT_TRUE(panel.consumableBin.empty());
    // The registered classes are shared by all inventories, so the three token kinds would
    // otherwise still be there for later tests in this process.
    gameContext::InGameInventory::itemClasses().clear();
}

// Built on the plain fixture, without a HUD or a run made here, to show that a panel can be armed
// before it enters a scene.
TEST_F(UiTest, InventoryWithoutChargedItemStillWorks) {
    auto panel = std::make_shared<Inventory>(120, 16);
    auto inv = std::make_shared<gameContext::InGameInventory>(nullptr);
    panel->arm(inv);
    // With a charged item there would be its graphic to place as well; without one, arming must
    // add nothing in its stead.
    EXPECT_EQ(panel->graphics->get_children().size(), 2u);  // panel and selector
    scene->add(panel);
    step(2);
    // A new inventory's index is 0 until it is first set: the selector shows over slot 0.
    EXPECT_TRUE(panel->itemSelector->get_visible());
    EXPECT_THROW(panel->arm(nullptr), std::runtime_error);
}

}  // namespace
}  // namespace uitest
