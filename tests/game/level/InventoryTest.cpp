// The inventory's consumable list, selection and watchers, the checkpoint round trip through
// the item names, and the charged item's meter and pulse.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.hpp"
#include "game/gameContext/ChargedItem.hpp"
#include "game/gameContext/IWatcher.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "rovurivo/graphics/Image.hpp"

using gameContext::ChargedItem;
using gameContext::InGameInventory;
using gameContext::Item;

namespace {

// An item kind that records its activation; its icon is any 32 x 32 picture.
class Probe : public Item {
public:
    // The name becomes `_class`, which is how log entries tell one probe from another. The log is
    // held by reference, so it has to outlive the item.
    Probe(InGameInventory& i, std::string name, std::vector<std::string>& log)
        : Item("graphics/speedpad.png", i, std::move(name)), _log(log) {}
    void activate() override { _log.push_back("activate " + _class); }
    std::vector<std::string>& _log;
};

// Overrides only the cancel, so the meter and pulse tested through it are those of `ChargedItem`.
class Shield : public ChargedItem {
public:
    // The 40 is the full meter: `set_charge(41)` comes back as 40, and the pulse starts there but
    // not at 39.
    Shield(InGameInventory& i, std::vector<std::string>& log)
        : ChargedItem("graphics/speedpad.png", "graphics/breakthrough.png", 40, i), _log(log) {}
    void cancel() override { _log.push_back("cancel"); }
    std::vector<std::string>& _log;
};

class InventoryTest : public leveltest::LevelFixture {
protected:
    // One log shared by item activations, cancels and watcher notices, so a single comparison also
    // checks their order relative to each other.
    std::vector<std::string> events;
    std::shared_ptr<gameContext::IWatcher> watcher = std::make_shared<gameContext::IWatcher>();
    std::unique_ptr<InGameInventory> inv;
    void SetUp() override {
        LevelFixture::SetUp();
        // Each factory copies the `name` pointer, which stays valid after the loop because it
        // points to a string literal. It also captures this fixture to reach `events`.
        for (const char* name : {"a.Ball", "a.Buddy", "a.Bomb"})
            InGameInventory::registerItemClass(
                name, [this, name](InGameInventory& i) { return std::make_shared<Probe>(i, name, events); });
        inv = std::make_unique<InGameInventory>(player);
        watcher->notify = [this](const std::shared_ptr<Item>& i, bool added) {
            events.push_back(std::string(added ? "+" : "-") + i->_class);
        };
    }
    void TearDown() override {
        inv.reset();
        // The registry is static and its factories hold this fixture's pointer, so they must not
        // survive into the next test.
        InGameInventory::itemClasses().clear();
        LevelFixture::TearDown();
    }
};

}  // namespace

TEST_F(InventoryTest, ConsumablesSelectionAndWatchers) {
    EXPECT_EQ(inv->activeConsumableIndex, 0);
    EXPECT_FALSE(inv->chargedItem);
    inv->addConsumable("a.Ball");
    inv->addConsumable("a.Buddy");
    inv->registerActiveItemWatcher(watcher);  // replayed at once
    EXPECT_EQ(events, (std::vector<std::string>{"+a.Ball", "+a.Buddy"}));
    inv->addConsumable("a.Bomb");
    inv->addConsumable("a.Bomb");  // full: nothing made, nobody told
    EXPECT_EQ(inv->consumableItems.size(), 3u);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(inv->activeConsumableIndex, 0);  // the selection does not follow new items

    // With three items the valid indices are 0 to 2, so 3 is refused and the setter returns the
    // unchanged selection.
    EXPECT_EQ(inv->set_activeConsumableIndex(3), 0);
    inv->set_activeConsumableIndex(2);
    events.clear();
    // The item acts first and is then removed. Using index 2 of three leaves two items, so the
    // selection drops to 1; using index 0 next keeps it at 0, where a.Buddy has moved up.
    inv->useConsumable();
    EXPECT_EQ(events, (std::vector<std::string>{"activate a.Bomb", "-a.Bomb"}));
    EXPECT_EQ(inv->activeConsumableIndex, 1);
    inv->set_activeConsumableIndex(0);
    inv->useConsumable();
    EXPECT_EQ(inv->activeConsumableIndex, 0);
    EXPECT_EQ(inv->dumpItemClasses(), (std::vector<std::string>{"a.Buddy"}));
    inv->useConsumable();
    EXPECT_EQ(inv->activeConsumableIndex, -1);
    inv->useConsumable();  // empty: nothing
    inv->addConsumable("a.Ball");
    EXPECT_EQ(inv->activeConsumableIndex, 0);
    EXPECT_THROW(inv->addConsumable("a.Unknown"), std::runtime_error);
    // An index standing on no item uses and updates nothing.
    inv->activeConsumableIndex = -3;
    // The list still holds a.Ball here, so it is the index, not an empty list, that stops the use.
    events.clear();
    inv->useConsumable();
    inv->update();
    EXPECT_TRUE(events.empty());
}

TEST_F(InventoryTest, CheckpointRoundTripThroughTheNames) {
    inv->chargedItem = std::make_shared<Shield>(*inv, events);
    inv->chargedItem->set_charge(13);
    for (const char* n : {"a.Ball", "a.Bomb"}) inv->addConsumable(n);
    inv->set_activeConsumableIndex(1);
    // Only names are saved, so the restore below builds new items through the registered
    // factories.
    const auto saved = inv->dumpItemClasses();
    const auto index = inv->activeConsumableIndex;
    inv->addConsumable("a.Buddy");
    inv->set_activeConsumableIndex(2);
    inv->registerActiveItemWatcher(watcher);
    events.clear();
    inv->emptyConsumables();
    EXPECT_EQ(inv->activeConsumableIndex, 2);  // left for the caller
    EXPECT_EQ(inv->chargedItem->charge, 13);
    // Items go back before the index, because the setter refuses an index beyond the list.
    for (const auto& n : saved) inv->addConsumable(n);
    inv->set_activeConsumableIndex(index);
    // The charged item is cancelled before any consumable is removed, and removals are told in
    // list order.
    EXPECT_EQ(events, (std::vector<std::string>{"cancel", "-a.Ball", "-a.Bomb", "-a.Buddy", "+a.Ball", "+a.Bomb"}));
    EXPECT_EQ(inv->activeConsumableIndex, 1);
}

TEST_F(InventoryTest, ChargeMeterAndPulse) {
    Shield s(*inv, events);
    const double h = s.hud_img->get_height();
    EXPECT_EQ(s.hud_img->get_clipRect()->y, h);  // nothing coloured at charge 0
    EXPECT_EQ(s.gray_hud_img->get_clipRect()->height, s.gray_hud_img->get_height());
    EXPECT_EQ(s.hud_img->get_clipRect()->width, 1.25 * s.hud_img->get_width());
    EXPECT_EQ(s.set_charge(41), 40);
    EXPECT_EQ(s.hud_img->get_clipRect()->y, 0);
    EXPECT_EQ(s.gray_hud_img->get_clipRect()->height, 0);
    // The coloured picture is clipped from the top and the grey one fills the rest: both edges lie
    // at h * (1 - charge / 40), so 20 of 40 gives h / 2.
    s.set_charge(20);
    EXPECT_EQ(s.hud_img->get_clipRect()->y, h / 2);
    EXPECT_EQ(s.gray_hud_img->get_clipRect()->height, h / 2);
    EXPECT_EQ(s.getGraphic(), s.graphic);
    EXPECT_EQ(s.graphic->get_children().size(), 2u);

    s.set_charge(39);
    s.update();
    EXPECT_EQ(s.hud_img->scale, 1.0);
    s.set_charge(40);
    platform::Lib::setManualClock(2000);  // a whole second: the pulse's top
    s.update();
    // The scale swings between 1.0 and 1.25 once a second: at 2.0 s the cosine is about 1, giving
    // 1.25, and at 2.5 s about -1, giving 1.0.
    EXPECT_DOUBLE_EQ(s.hud_img->scale, std::cos(2 * 3.1415926 * 2) * 0.125 + 1.125);
    platform::Lib::setManualClock(2500);
    s.update();
    EXPECT_NEAR(s.hud_img->scale, 1.0, 1e-6);
}

// An item kept after its inventory is gone (a watcher or a caller still holding it) no longer
// reaches a player.
TEST_F(InventoryTest, AnItemKeptPastItsInventoryFindsNoPlayer) {
    auto held = std::make_shared<InGameInventory>(player);
    held->addConsumable("a.Ball");
    // This copy of the pointer keeps the item alive once the inventory is released.
    const auto item = held->consumableItems.at(0);
    EXPECT_EQ(item->get_player(), player);
    held.reset();
    // The fixture still holds the player, so the null comes from the inventory being gone.
    EXPECT_EQ(item->get_player(), nullptr);
}
