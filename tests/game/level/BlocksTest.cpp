// The blocks' behaviour on the straight track of a small level: contact with the player, the
// removal rule behind the player, spikes turning to a wall, speed pad rows, the incinerator,
// the finish line and the breakthrough chain.
#include <gtest/gtest.h>

#include "LevelFixture.hpp"
#include "game/ui/menu/SumScreen.hpp"
#include "game/gameContext/blocks/Breakthrough.hpp"
#include "game/gameContext/blocks/FinishLine.hpp"
#include "game/gameContext/blocks/Incinerator.hpp"
#include "game/gameContext/blocks/SpeedPad.hpp"
#include "game/gameContext/blocks/SpikesBlock.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "rovurivo/masks/Grid.hpp"

using namespace gameContext::blocks;
using leveltest::fixture;

namespace {

class BlocksTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        load(fixture("small.json"));
        level->triggers.clear();
        view(0, 2000);
        player->set_x(0);
        player->set_y(2000);
        // Every hit the player is dealt is counted and refused, so no invincibility follows.
        player->registerDamageWatcher(counter);
    }
    template <class T>
    std::shared_ptr<T> put(std::shared_ptr<T> b) {
        scene->add(b);
        scene->updateLists();
        return b;
    }
    // Counts the hits the player is dealt and refuses them.
    struct HitCounter : entities::IDamageWatcher {
        int hits = 0;
        bool notify() override {
            ++hits;
            return false;
        }
    };
    std::shared_ptr<HitCounter> counter = std::make_shared<HitCounter>();
    const int& hurts = counter->hits;
};

}  // namespace

TEST_F(BlocksTest, ContactActsInEveryUpdateOfOverlapAndBlocksDrawOnTheBlockLayer) {
    auto spikes = put(SpikesBlock::create(level, 0, 2000));
    EXPECT_EQ(spikes->width, 38);
    EXPECT_EQ(spikes->height, 20);
    for (int i = 0; i < 3; ++i) spikes->update();
    EXPECT_EQ(hurts, 3);
    EXPECT_EQ(spikes->get_layer(), 20);
    player->set_x(100);  // apart
    spikes->update();
    EXPECT_EQ(hurts, 3);
    // The frame follows the clock: 16 changes a second.
    platform::Lib::setManualClock(1000);
    spikes->update();
    EXPECT_EQ(spikes->s->frame, 0);
    platform::Lib::setManualClock(1000 + 63);
    spikes->update();
    EXPECT_EQ(spikes->s->frame, 1);
}

TEST_F(BlocksTest, BlocksLeaveOnlyWhenPassedAndOutOfView) {
    auto ahead = put(Breakthrough::create(level, 0, 3000));   // out of view, ahead
    auto level_ = put(Breakthrough::create(level, 0, 2000));  // equal y
    auto seen = put(Breakthrough::create(level, 0, 1700));    // behind, in view
    auto gone = put(Breakthrough::create(level, 0, 1000));    // behind, out of view
    view(0, 3000);
    player->set_y(2000);
    for (auto& b : {ahead, level_, seen, gone}) b->update();
    scene->updateLists();
    EXPECT_EQ(ahead->get_scene(), scene.get());
    EXPECT_EQ(level_->get_scene(), scene.get());  // equal y is not past
    EXPECT_EQ(gone->get_scene(), nullptr);
    // 1700 lies 1300 behind the view centre at 3000: beyond 360 + 32, so it goes too; closer it stays.
    EXPECT_EQ(seen->get_scene(), nullptr);
    auto near = put(Breakthrough::create(level, 0, 2620));
    near->update();
    scene->updateLists();
    EXPECT_EQ(near->get_scene(), scene.get());
    // A block not in a scene never runs the rule.
    auto loose = Breakthrough::create(level, 0, 10);
    loose->update();
    EXPECT_EQ(loose->get_layer(), 20);
}

TEST_F(BlocksTest, SpikesTurnToTheFirstSolidNeighbour) {
    // Cell (4, 6) of the 10-wide level at (0, 0): left edge -160.
    const double cx = -160 + 4.5 * 32, cy = 6.5 * 32;
    struct Case {
        std::vector<std::pair<int, int>> solid;
        double x, y, angle;
        bool vflip;
    };
    const Case table[] = {
        {{{5, 6}, {4, 7}}, -160 + 5 * 32 - 10, 6 * 32 + 19, 0, true},  // across wins over along
        {{{3, 6}}, -160 + 4 * 32 + 10, 6 * 32 + 19, 0, false},
        {{{4, 7}}, -160 + 4 * 32 + 19, 7 * 32 - 10, 90, false},
        {{{4, 5}}, -160 + 4 * 32 + 19, 6 * 32 + 10, -90, false},
        {{}, cx, cy, 0, false},
    };
    auto& grid = *level->grids[1].grid;
    for (const auto& c : table) {
        for (auto [col, row] : c.solid) grid.setTile(col, row, true);
        auto s = put(SpikesBlock::create(level, cx, cy));
        EXPECT_EQ(s->get_x(), c.x);
        EXPECT_EQ(s->get_y(), c.y);
        EXPECT_EQ(s->s->angle, c.angle);
        EXPECT_EQ(s->get_vflip(), c.vflip);
        for (auto [col, row] : c.solid) grid.setTile(col, row, false);
        scene->remove(s);
        scene->updateLists();
    }
    // A neighbour outside every grid is not solid: column 10 of a 10-wide level.
    auto edge = put(SpikesBlock::create(level, -160 + 9.5 * 32, 8.5 * 32));
    EXPECT_EQ(edge->get_x(), -160 + 9.5 * 32);
}

TEST_F(BlocksTest, SpeedPadsBoostOncePerRow) {
    auto a = put(SpeedPad::create(level, -40, 2000));
    auto b = put(SpeedPad::create(level, 0, 2000));
    auto c = put(SpeedPad::create(level, 200, 2000 + 1e-9));
    scene->levelSpeed = 10.0;
    a->update();
    EXPECT_DOUBLE_EQ(scene->levelSpeed, 12.0);
    EXPECT_TRUE(a->triggered);
    EXPECT_TRUE(b->triggered);  // same row, marked by the first
    EXPECT_FALSE(c->triggered);
    b->execute(nullptr);
    EXPECT_DOUBLE_EQ(scene->levelSpeed, 12.0);
    scene->levelSpeed = 15.0;
    c->execute(nullptr);
    EXPECT_DOUBLE_EQ(scene->levelSpeed, 16.0);  // limited to the maximum
    EXPECT_FALSE(a->angleHook);
}

TEST_F(BlocksTest, IncineratorEndsTheRunsLife) {
    auto inc = put(Incinerator::create(level, 0, 2000));
    EXPECT_EQ(inc->get_type(), "incinerator");
    player->set_x(300);
    inc->update();
    EXPECT_TRUE(Main::run->alive);
    player->set_x(0);
    inc->update();
    EXPECT_FALSE(Main::run->alive);
}

TEST_F(BlocksTest, FinishLineWinsOnceAndBlinks) {
    auto line = put(FinishLine::create(level, -160, 2000, 320));
    EXPECT_EQ(line->get_x(), 0);
    EXPECT_EQ(line->originX, 160);
    EXPECT_EQ(line->originY, 8);
    line->update();
    EXPECT_FALSE(line->get_graphic()->get_visible());
    line->update();
    EXPECT_TRUE(line->get_graphic()->get_visible());
    EXPECT_TRUE(player->victory);
    line->update();
    EXPECT_EQ(std::count_if(scene->_add.begin(), scene->_add.end(),
                            [](const auto& e) { return std::dynamic_pointer_cast<ui::menu::SumScreen>(e) != nullptr; }),
              1);
}

TEST_F(BlocksTest, BreakthroughChainBreaksOutwardEveryThirdUpdate) {
    auto a = put(Breakthrough::create(level, 0, 2000));
    auto b = put(Breakthrough::create(level, 32, 2000));
    auto c = put(Breakthrough::create(level, 64, 2000));
    auto alone = put(Breakthrough::create(level, 0, 2200));
    a->kill();
    EXPECT_FALSE(a->active);
    std::vector<std::shared_ptr<rovurivo::Entity>> added(scene->_add.begin(), scene->_add.end());
    ASSERT_EQ(added.size(), 1u);  // the wall's explosion, at the wall
    EXPECT_EQ(added[0]->get_x(), 0);
    EXPECT_EQ(added[0]->get_y(), 2000);
    EXPECT_TRUE(b->ignited);
    EXPECT_FALSE(c->ignited);
    scene->updateLists();
    EXPECT_EQ(a->get_scene(), nullptr);
    b->update();
    b->update();
    EXPECT_TRUE(b->active);
    b->ignited = true;  // a second ignition keeps the running timer
    EXPECT_EQ(b->timer, 0);
    b->update();
    EXPECT_FALSE(b->active);
    EXPECT_TRUE(c->ignited);
    // A wall already broken breaks only once, however often it is met.
    c->ignited = false;
    b->kill();
    EXPECT_FALSE(c->ignited);
    alone->update();
    EXPECT_FALSE(alone->ignited);
    EXPECT_TRUE(alone->active);
}
