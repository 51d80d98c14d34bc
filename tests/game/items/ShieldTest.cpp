// The shield: the charged item's use at a full meter, the field on the player that refuses every
// hit until its clock time is up, the cancel of a checkpoint restore, and the field's reuse.
#include <gtest/gtest.h>

#include "ItemsFixture.hpp"
#include "game/entities/items/ShieldField.hpp"

namespace itemstest {
namespace {

using entities::items::ShieldField;

TEST_F(ItemsTest, ANewShieldWatchesThePlayersDamage) {
    makePlayer();
    auto item = gameContext::items::ShieldFieldItem::create(*player->inventory);
    EXPECT_EQ(item->charge, 0);
    EXPECT_FALSE(item->active);
    EXPECT_EQ(item->_class, "gameContext.items.ShieldFieldItem");
    ASSERT_FALSE(player->damageWatchers.empty());
    EXPECT_EQ(player->damageWatchers.back().get(), static_cast<entities::IDamageWatcher*>(item.get()));
    EXPECT_EQ(item->entity->parentItem, item.get());
    EXPECT_EQ(item->entity->sprite->get_width(), 96);
    EXPECT_EQ(item->entity->width, 96);

    // An inventory without its player cannot make one.
    gameContext::InGameInventory orphan(nullptr);
    EXPECT_THROW(gameContext::items::ShieldFieldItem::create(orphan), std::runtime_error);
}

TEST_F(ItemsTest, TheShieldBlocksEveryHitForItsTimeThenLetsThemThrough) {
    makeShieldedPlayer();
    auto item = shield();
    item->set_charge(39);
    down(Key::V);  // "charged" below a full meter: nothing
    step();
    up(Key::V);
    step();
    EXPECT_FALSE(item->active);
    EXPECT_EQ(item->charge, 39);
    EXPECT_TRUE(all<ShieldField>().empty());

    item->set_charge(40);
    down(Key::V);
    step();
    up(Key::V);
    EXPECT_TRUE(item->active);
    EXPECT_EQ(item->charge, 0);
    step();
    ASSERT_EQ(all<ShieldField>().size(), 1u);
    auto field = item->entity;
    EXPECT_EQ(field->get_x(), player->get_x());
    EXPECT_EQ(field->get_y(), player->get_y());

    const auto hp = player->get_hp();
    player->hurt(2);
    EXPECT_EQ(player->get_hp(), hp);
    EXPECT_EQ(player->invFrames, 0);  // a refused hit starts no invincibility

    // The field's time is clock time: at exactly 4 s it is still up, just past it is gone.
    advance(4.0);
    step();
    EXPECT_TRUE(item->active);
    EXPECT_EQ(field->get_x(), player->get_x());
    EXPECT_EQ(field->get_y(), player->get_y());
    advance(0.01);
    step();
    EXPECT_FALSE(item->active);
    step();
    EXPECT_TRUE(all<ShieldField>().empty());
    player->hurt(2);
    EXPECT_EQ(player->get_hp(), hp - 2);

    // The same field comes back at the next use, with a fresh life time.
    item->set_charge(40);
    item->activate();
    step();
    EXPECT_EQ(all<ShieldField>().size(), 1u);
    EXPECT_EQ(field->timeBase, ShieldField::now());
    advance(3.0);
    step();
    EXPECT_TRUE(item->active);
}

TEST_F(ItemsTest, EmptyingTheConsumablesCancelsARunningShield) {
    makeShieldedPlayer();
    auto item = shield();
    item->activate();
    step();
    ASSERT_TRUE(item->active);
    player->inventory->emptyConsumables();
    EXPECT_FALSE(item->active);
    step();
    EXPECT_TRUE(all<ShieldField>().empty());
    EXPECT_EQ(item->charge, 0);  // the charge stays as it was
    // A cancel while the shield is down changes nothing.
    item->cancel();
    EXPECT_FALSE(item->active);
}

TEST_F(ItemsTest, AFieldOutlivingItsItemForgetsIt) {
    makeShieldedPlayer();
    auto field = shield()->entity;
    shield()->activate();
    step();
    player->inventory->chargedItem.reset();
    player->damageWatchers.clear();
    EXPECT_EQ(field->parentItem, nullptr);
    advance(5);
    step(2);  // runs out without reaching the gone item
    EXPECT_EQ(field->get_scene(), nullptr);
}

}  // namespace
}  // namespace itemstest
