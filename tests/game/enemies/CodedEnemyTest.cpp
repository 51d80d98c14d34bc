// The coded enemies and their projectiles under the frame pump: the damage guard and flash,
// the rocket bot's shoot cycle and flight, the mine's moves and single explosion, the mag
// bot's homing, the beam bot's laser cycle, bullets and lasers hurting the player.

#include <cmath>

#include "EnemyFixture.hpp"
#include "game/entities/enemies/prototype/BeamBot.hpp"
#include "game/entities/enemies/prototype/Enemy.hpp"
#include "game/entities/enemies/prototype/MagBot.hpp"
#include "game/entities/enemies/prototype/Mine.hpp"
#include "game/entities/enemies/prototype/RocketBot.hpp"
#include "game/entities/projectiles/prototype/Bullet.hpp"
#include "game/entities/projectiles/prototype/Laser.hpp"
#include "game/graphics/effects/Explosion.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"
#include "rovurivo/utils/BlendMode.hpp"
#include "rovurivo/utils/Draw.hpp"

namespace enemytest {
namespace {

using entities::enemies::prototype::BeamBot;
using entities::enemies::prototype::Enemy;
using entities::enemies::prototype::MagBot;
using entities::enemies::prototype::Mine;
using entities::enemies::prototype::RocketBot;
using entities::projectiles::prototype::Bullet;
using entities::projectiles::prototype::Laser;
using entities::projectiles::prototype::LaserAngle;
using entities::projectiles::prototype::Velocity;
using graphics::effects::Explosion;
using rovurivo::utils::BlendMode;
using rovurivo::utils::Draw;

// Keeps a motionless player at the track's origin, and lets tests count running tweens to see
// whether an enemy has bound or released its alarm.
class CodedEnemyTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        makePlayer(0, 0);
        player->active = false;  // stands still: these tests are about the enemies
    }
    std::size_t tweens() const {
        std::size_t n = 0;
        // Walks the tweener's linked list from its head, so the count covers every tween linked
        // there. Tests therefore compare it with a count taken beforehand.
        for (auto t = ZAZ::tweener->headTween(); t; t = t->_next) ++n;
        return n;
    }
};

TEST_F(CodedEnemyTest, DamageGuardIgnoresHitsForHalfASecondAndFlashesRed) {
    auto bot = addEntity(std::make_shared<RocketBot>(level, 0, 3000));
    EXPECT_FALSE(bot->get_invulnerable());
    bot->hurt(5.0);
    bot->hurt(5.0);  // the same step: ignored
    // The bot starts with 8 hit points: the first hit leaves 3, and the second falls inside the
    // guard that the first one started.
    EXPECT_EQ(bot->HP, 3.0);
    // The flash is applied in update and not in hurt, so one update has to run before the blend
    // and colour can be read.
    bot->update();
    EXPECT_EQ(bot->gfx->blend, BlendMode::Screen);
    EXPECT_EQ(bot->gfx->color, 0xFF0000);
    clockAdvance(0.499);
    bot->hurt(100.0);  // the bomb's whole-HP hit is ignored too
    EXPECT_EQ(bot->HP, 3.0);
    // Exactly 0.5 s after the counted hit the guard is over.
    platform::Lib::setManualClock(bot->showDamageBase * 1000 + 500);
    // The guard's end is exclusive: at 0.499 s a hit is still ignored, at exactly 0.5 s it would
    // count.
    EXPECT_FALSE(bot->get_invulnerable());
    bot->update();
    EXPECT_EQ(bot->gfx->blend, BlendMode::Alpha);
    EXPECT_EQ(bot->gfx->color, 0xFFFFFF);
    // A kick is a hit of the kick damage; leaving HP at exactly 0 kills (deferred).
    bot->HP = 5.0;
    // The kick costs 5, which takes the HP set above to exactly 0. That edge value must already
    // kill.
    bot->kick({123, 456}, true);
    EXPECT_EQ(bot->HP, 0.0);
    // Removal only takes effect when the scene updates its lists, so the dead bot still has its
    // scene until the next call.
    EXPECT_EQ(bot->get_scene(), scene.get());
    scene->updateLists();
    EXPECT_EQ(bot->get_scene(), nullptr);
    EXPECT_EQ(count<RocketBot>("enemy"), 0u);
}

TEST_F(CodedEnemyTest, SpawnPathCarriesTheEnemyAlongItsCurveThenEnds) {
    // The track stands still, so that only the path moves the enemy.
    game->levelSpeed = 0;
    const auto path = dynamic::Dynamic::record({{"startX", 0}, {"startY", 0}, {"controlX", 50}, {"controlY", 0},
                                                {"endX", 100}, {"endY", dynamic::Dynamic(-40.0)}, {"duration", 0.5}});
    auto e = std::make_shared<Enemy>(level, 10, 500, path);
    e->set_gfx(rovurivo::graphics::Image::create(AssetCache::global->getAtlasRegion("graphics/enemies/magbot.png")));
    ASSERT_TRUE(e->spawnPath);
    addEntity(e);
    EXPECT_EQ(e->backupX, 10);
    // The path lasts 0.5 s, which is 30 steps, so 45 steps go well past its end. Its points are
    // offsets from the spawn position: (10, 500) plus the end (100, -40) gives (110, 460).
    step(45);
    EXPECT_FALSE(e->spawnPath);
    EXPECT_NEAR(e->get_x(), 110, 1.0);
    EXPECT_NEAR(e->get_y(), 460, 1.0);
}

TEST_F(CodedEnemyTest, LifeTimeRaisesLeavingAndTellBaseKeepsTheWarningStart) {
    auto bot = addEntity(std::make_shared<MagBot>(level, 0, 3000));
    bot->lifeTime = 1.0;
    // 30 steps are 0.5 s, half the life time. The 40 steps further down bring the total to 70, or
    // about 1.17 s, which is past it.
    step(30);
    EXPECT_FALSE(bot->leaving);
    // Taken just before the warning begins. While telling is set the value must stay put, because
    // the warning's progress is measured from it.
    const double before = bot->tellBase;
    bot->telling = true;
    step(40);
    EXPECT_TRUE(bot->leaving);
    EXPECT_EQ(bot->tellBase, before);
}

// The alarm completes every 0.5 s and four completions make one round, hence one bullet every two
// seconds. The 120 frames below cover exactly one round.
TEST_F(CodedEnemyTest, RocketBotWarnsThenFiresOneBulletEveryTwoSeconds) {
    scene->camera->y = 0;
    player->set_x(600);  // far across the track, so the bullet is seen flying
    game->levelSpeed = 0;  // and the bot stays in the camera's view
    auto bot = addEntity(std::make_shared<RocketBot>(level, 0, 100));
    EXPECT_EQ(bot->HP, 8.0);
    // -1 marks an event not seen yet, so each variable keeps only the first frame at which its
    // event shows.
    int firstTell = -1, firstShot = -1;
    for (int f = 1; f <= 120; ++f) {
        step();
        if (bot->telling && firstTell < 0) firstTell = f;
        if (count<Bullet>("bullet") > 0 && firstShot < 0) firstShot = f;
    }
    // Alarm completions at 0.5 s (nothing), 1.0 s (warning), 1.5 s (the bullet).
    EXPECT_NEAR(firstTell, 60, 3);
    // The third completion at 1.5 s falls on frame 90. The margin allows for a few frames between
    // the alarm and the count.
    EXPECT_NEAR(firstShot, 90, 4);
    EXPECT_FALSE(bot->telling);
    std::vector<std::shared_ptr<rovurivo::Entity>> bullets;
    scene->getType("bullet", bullets);
    ASSERT_EQ(bullets.size(), 1u);
    auto b = std::dynamic_pointer_cast<Bullet>(bullets[0]);
    // Aiming sets only the direction: whatever the angle to the player, the two components
    // together keep the speed at 10.
    EXPECT_NEAR(std::hypot(b->dx, b->dy), 10.0, 1e-9);
    EXPECT_TRUE(b->hurtsPlayer);
}

TEST_F(CodedEnemyTest, RocketBotLeavingUnbindsItsClockAndItsFlight) {
    const std::size_t before = tweens();
    auto bot = addEntity(std::make_shared<RocketBot>(level, 0, 100));
    // Joining the scene binds exactly two things: one alarm in the tweener and one callback in the
    // static fleeCall. Both would outlive the bot if they were not undone.
    EXPECT_EQ(tweens(), before + 1);
    EXPECT_EQ(scenes::GameScene::fleeCall.callbacks.size(), 1u);
    scene->remove(bot);
    scene->updateLists();
    EXPECT_EQ(tweens(), before);
    EXPECT_TRUE(scenes::GameScene::fleeCall.callbacks.empty());
    // A bot that is freed without leaving a scene lets go of both as well.
    {
        auto other = std::make_shared<RocketBot>(level, 0, 200);
        // Called by hand with no scene involved, so no scene will call removed(), and only the
        // destructor at the end of this block can release the bindings.
        other->added();
        EXPECT_EQ(tweens(), before + 1);
        EXPECT_EQ(scenes::GameScene::fleeCall.callbacks.size(), 1u);
    }
    EXPECT_EQ(tweens(), before);
    EXPECT_TRUE(scenes::GameScene::fleeCall.callbacks.empty());
}

TEST_F(CodedEnemyTest, RocketBotFleesFasterAndLeavesOnceOutOfView) {
    auto bot = addEntity(std::make_shared<RocketBot>(level, 0, 100));
    step(2);
    scenes::GameScene::fleeCall.invoke();
    EXPECT_TRUE(bot->leaving);
    const double y0 = bot->get_y();
    step();
    // One step after the call the bot has moved (1/60 + 1) * 8, about 8.133. The first term is one
    // step's time, so the speed grows with the time since it began to flee.
    EXPECT_NEAR(bot->get_y() - y0, (1.0 / 60.0 + 1) * 8.0, 1e-6);
    // At most 600 steps, or ten seconds, so a bot that never leaves fails the check below and does
    // not hang the test.
    for (int i = 0; i < 600 && bot->get_scene(); ++i) step();
    EXPECT_EQ(bot->get_scene(), nullptr);
}

TEST_F(CodedEnemyTest, RocketBotWarningLineKeepsItsOwnDrawingSettings) {
    auto bot = addEntity(std::make_shared<RocketBot>(level, 0, 100));
    // What another user (the debug console) left in the shared context.
    Draw::setColor(0x000000, 0.5);
    Draw::set_lineThickness(4);
    bot->telling = true;
    // The warning lasts 0.5 s, so a start 0.25 s ago puts the drawing halfway, where the line is
    // really drawn and the settings are really changed.
    bot->tellBase = RocketBot::now() - 0.25;  // ratio 0.5
    rovurivo::Camera cam;
    bot->renderHook(cam);
    // The context is given back as it was.
    EXPECT_EQ(Draw::get_color(), 0x000000);
    EXPECT_EQ(Draw::get_alpha(), 0.5);
    EXPECT_EQ(Draw::get_lineThickness(), 4);
}

TEST_F(CodedEnemyTest, BulletVelocityRotationAndHitbox) {
    struct Case {
        Velocity v;
        double dx, dy, angle;
    };
    const Case cases[] = {
        {Velocity::Raw(3, -4), 3, -4, 53.13010235415598},
        {Velocity::Raw(1, 0), 1, 0, 0},
        {Velocity::Raw(0, 1), 0, 1, 270},
        {Velocity::Raw(-1, 0), -1, 0, 180},
        {Velocity::Raw(0, -1), 0, -1, 90},
        // Aim at the start point itself: no motion, angle 0.
        {Velocity::Aim(0, 500, 10), 0, 0, 0},
        // The straight track: track (0, 500 + 30) is 30 below the start in the flat world.
        {Velocity::Aim(0, 530, 10), 0, 10, 270},
    };
    // Angles run counter-clockwise while y grows downwards, so the sign of dy is flipped: (3, -4)
    // gives atan2(4, 3) = 53.13 degrees, and straight down gives 270 and not -90. The origin (13,
    // 3) is half of the 26 by 6 box, which centres it on the bullet's position.
    for (const auto& c : cases) {
        auto b = std::make_shared<Bullet>(bt, 0, 500, c.v);
        EXPECT_NEAR(b->dx, c.dx, 1e-12);
        EXPECT_NEAR(b->dy, c.dy, 1e-12);
        EXPECT_NEAR(b->gfx->angle, c.angle, 1e-9);
        EXPECT_EQ(b->width, 26);
        EXPECT_EQ(b->height, 6);
        EXPECT_EQ(b->originX, 13);
        EXPECT_EQ(b->originY, 3);
        EXPECT_EQ(b->get_type(), "bullet");
        EXPECT_EQ(b->get_layer(), -1);
        EXPECT_TRUE(b->hurtsPlayer);
    }
}

TEST_F(CodedEnemyTest, PlayerBulletHurtsOnceAndIsRemoved) {
    // Bullets are placed in the flat world and the player on the track, so the player's position
    // is converted before the two are lined up.
    const auto p = bt->frenetToCartesian(player->get_x(), player->get_y());
    // A velocity of zero keeps the bullet where the next lines put it, so the step tests the
    // contact at exactly that spot.
    auto b = addEntity(std::make_shared<Bullet>(bt, player->get_x(), player->get_y() - 20, Velocity::Raw(0, 0)));
    b->set_x(p.x - 13);  // the bullet's box right edge touches the player's box left edge
    b->set_y(p.y);
    const auto hp0 = hp();
    step();
    EXPECT_EQ(hp(), hp0 - 1);
    EXPECT_EQ(b->get_scene(), nullptr);
}

TEST_F(CodedEnemyTest, EnemyBulletPassesThroughHurtingEveryEnemyItOverlaps) {
    auto bot = addEntity(std::make_shared<BeamBot>(level, 0, 300, 2.0));
    auto mag = addEntity(std::make_shared<MagBot>(level, 0, 300));
    // Both enemies are frozen so that neither moves out from under the resting bullet.
    mag->active = false;
    bot->active = false;
    // The last argument turns hurtsPlayer off, which makes the bullet hit enemies instead. Such a
    // bullet is not used up by a hit, so one step can damage several.
    auto b = addEntity(std::make_shared<Bullet>(bt, 0, 300, Velocity::Raw(0, 0), false));
    const auto hp0 = hp();
    step();
    EXPECT_EQ(bot->HP, 3.0);
    EXPECT_EQ(mag->get_scene(), nullptr);  // 1 hit point: dead
    EXPECT_EQ(b->get_scene(), scene.get());
    // The list is only scratch space for one update. Emptied afterwards, it does not keep dead
    // enemies alive.
    EXPECT_TRUE(b->entityFetch.empty());
    EXPECT_EQ(hp(), hp0);
    step();
    EXPECT_EQ(bot->HP, 3.0);  // the guard
}

TEST_F(CodedEnemyTest, MineDirectionsAndBounce) {
    struct Case {
        std::optional<double> d;
        double dx, dy;
    };
    // Directions are in degrees, counter-clockwise, with y growing downwards: 90 is up, so dy is
    // -6. No direction at all behaves like 0.
    for (const auto& c : {Case{std::nullopt, 6, 0}, Case{90.0, 0, -6}, Case{180.0, -6, 0}, Case{270.0, 0, 6}}) {
        Mine m(level, c.d, 0, 0);
        EXPECT_NEAR(m.dx, c.dx, 1e-12);
        EXPECT_NEAR(m.dy, c.dy, 1e-12);
    }
    Mine m90(level, 90.0);
    EXPECT_NE(m90.dx, 0.0);  // 3.7e-16, not exactly 0
    auto mine = addEntity(std::make_shared<Mine>(level, std::nullopt, 0, 5000));
    // The wall stands just right of the mine's start and spans y 4000 to 6000, so the very first
    // move along +x runs into it. Its type "level" is what makes it solid.
    auto wall = std::make_shared<rovurivo::Entity>(36, 4000);
    wall->setHitbox(100, 2000);
    wall->set_type("level");
    addEntity(wall);
    const double x0 = mine->get_x();
    step();
    EXPECT_EQ(mine->dx, -6.0);
    // The step that hits the wall may still bring the mine up to it, so x is only bounded here.
    // The way back shows on the step after.
    EXPECT_LE(mine->get_x(), x0 + 6);
    step();
    EXPECT_LT(mine->get_x(), x0);
}

TEST_F(CodedEnemyTest, MineExplodesOnceOnThePlayer) {
    // Headed straight at the player, on both axes at once.
    auto mine = addEntity(std::make_shared<Mine>(level, 315.0, -50, -50));
    const auto hp0 = hp();
    for (int i = 0; i < 20 && mine->get_scene(); ++i) step();
    EXPECT_EQ(mine->get_scene(), nullptr);
    EXPECT_EQ(hp(), hp0 - 3);
    // The explosion joins the scene through the same deferred lists, so it can be counted only
    // after this call.
    scene->updateLists();
    std::vector<std::shared_ptr<rovurivo::Entity>> all;
    scene->getAll(all);
    std::size_t explosions = 0;
    for (const auto& e : all)
        if (dynamic_cast<Explosion*>(e.get())) ++explosions;
    EXPECT_EQ(explosions, 1u);
    // The soccer ball's call after the contact changes nothing.
    mine->die();
    // Without this flush a second explosion would still be waiting to be added, and the count
    // would miss it.
    scene->updateLists();
    all.clear();
    scene->getAll(all);
    explosions = 0;
    for (const auto& e : all)
        if (dynamic_cast<Explosion*>(e.get())) ++explosions;
    EXPECT_EQ(explosions, 1u);
}

TEST_F(CodedEnemyTest, MineBehindThePlayerOutOfViewLeaves) {
    scene->camera->y = 0;
    auto ahead = addEntity(std::make_shared<Mine>(level, 180.0, 0, 100000));
    auto behind = addEntity(std::make_shared<Mine>(level, 180.0, 0, -100000));
    ahead->active = true;
    // Both mines are far outside the view and differ only in the side they are on, so being out of
    // view is not enough to be removed.
    step();
    EXPECT_EQ(ahead->get_scene(), scene.get());
    EXPECT_EQ(behind->get_scene(), nullptr);
}

TEST_F(CodedEnemyTest, MagBotAcceleratesTowardItsSampleAndHurtsOnContact) {
    auto bot = addEntity(std::make_shared<MagBot>(level, 0, 2000));
    game->levelSpeed = 0;
    for (int i = 1; i <= 25; ++i) {
        step();
        // Speed grows by 0.2 a step and reaches its cap of 4 at step 20. The five steps after that
        // show that it stays there.
        if (i < 20) {
            EXPECT_NEAR(bot->dy, -0.2 * i, 1e-9) << i;
        }
    }
    EXPECT_NEAR(bot->dy, -4.0, 1e-9);
    EXPECT_NEAR(bot->dx, 0.0, 1e-9);
    // The first sample is taken 0.6 s after the bot joined.
    player->set_x(37);
    // With the 25 steps above this makes 37, or about 0.617 s, just past the first sample at 0.6
    // s.
    step(12);
    EXPECT_EQ(bot->targetX, 37);
    EXPECT_EQ(bot->distanceSinceTarget, 0);
    // Running into the player hurts it by 1.
    const auto hp0 = hp();
    for (int i = 0; i < 600 && hp() == hp0; ++i) step();
    EXPECT_EQ(hp(), hp0 - 1);
}

TEST_F(CodedEnemyTest, LaserHalfLineHurtTest) {
    auto anchor = addEntity(std::make_shared<MagBot>(level, 0, 0));
    anchor->active = false;
    anchor->set_x(0);
    anchor->set_y(-200);
    // Frenet 270 on the straight track (direction 270 on screen at y): the beam points along +y.
    auto laser = std::make_shared<Laser>(bt, anchor, LaserAngle::Cartesian(270));
    // Half of the beam's thickness of 24, so the picture is centred on the line. The hurt test
    // below uses the same 12 as its limit.
    EXPECT_EQ(laser->gfx->originY, 12);
    // The picture is stretched to the screen's diagonal, enough to cross the view at any angle.
    // The hurt test does not stop there, as the case at 100000 shows.
    EXPECT_NEAR(laser->gfx->scaleX, std::sqrt(double(ZAZ::width * ZAZ::width + ZAZ::height * ZAZ::height)), 1e-9);
    EXPECT_EQ(laser->get_layer(), -1);
    addEntity(laser);
    struct Case {
        double px, py;
        bool hurt;
    };
    const Case cases[] = {
        {0, -300, false},     // behind the start
        {12, 0, false},       // exactly half the thickness away
        {11.9, 0, true},      // a fraction closer
        {0, 100000, true},    // on the line, far beyond the screen
    };
    for (const auto& c : cases) {
        // A hit makes the player briefly invulnerable, which would hide the hit of a following
        // case.
        player->invFrames = 0;
        player->set_x(c.px);
        player->set_y(c.py);
        const auto hp0 = hp();
        laser->update();
        EXPECT_EQ(hp() < hp0, c.hurt) << c.px << "," << c.py;
    }
}

TEST_F(CodedEnemyTest, FrenetLasersFollowTheTrack) {
    auto anchor = std::make_shared<MagBot>(level, 0, 0);
    Laser a(bt, anchor, LaserAngle::Frenet(0));
    Laser b(bt, anchor, LaserAngle::Frenet(180));
    a.update();
    b.update();
    // The track's own direction is added to both beams, so only their difference is fixed: 0 and
    // 180 along the track stay opposite wherever the track turns.
    EXPECT_NEAR(std::fmod(std::abs(a.gfx->angle - b.gfx->angle), 360.0), 180.0, 1e-9);
    Laser c(bt, anchor, LaserAngle::Cartesian(0));
    c.update();
    // A Cartesian angle ignores the track, so the value is exact and needs no tolerance.
    EXPECT_EQ(c.gfx->angle, 0);
}

// The warning shows at 2.5 s, then 2 and 4 lasers, then none, and at 6.5 s the warning is back, so
// a round takes four seconds. The samples lie between the changes, where a frame more or less does
// not matter.
TEST_F(CodedEnemyTest, BeamBotCycleOfTwoSecondInterval) {
    auto bot = addEntity(std::make_shared<BeamBot>(level, 0, 100000, 2.0));
    EXPECT_EQ(bot->HP, 4.0);
    EXPECT_EQ(bot->angle, 0);
    // Steps until the given time since clock reading 100000 ms and then counts the lasers. It only
    // moves forward, so the times have to be given in rising order.
    auto lasersAt = [&](double seconds) {
        while (true) {
            const double t = (platform::Lib::getTimer() - 100000.0) / 1000.0;
            // The small allowance keeps rounding in the division from costing one step too many.
            if (t >= seconds - 1e-9) break;
            step();
        }
        return count<Laser>("laser");
    };
    EXPECT_EQ(lasersAt(1.9), 0u);
    EXPECT_FALSE(bot->telling);
    lasersAt(2.5);
    EXPECT_TRUE(bot->telling);
    EXPECT_EQ(lasersAt(3.5), 2u);
    EXPECT_EQ(lasersAt(4.5), 4u);
    EXPECT_EQ(lasersAt(5.5), 0u);
    lasersAt(6.5);
    EXPECT_TRUE(bot->telling);
    // Leaving takes every laser and the alarm along.
    lasersAt(8.5);
    ASSERT_EQ(count<Laser>("laser"), 4u);
    scene->remove(bot);
    scene->updateLists();
    // The first pass takes the bot out, and its leaving asks for the lasers' removal. That request
    // is carried out by the second pass.
    scene->updateLists();
    EXPECT_EQ(count<Laser>("laser"), 0u);
    EXPECT_TRUE(bot->lasers.empty());
    // An alarm without a parent is no longer in the tweener, so it cannot fire for a bot that has
    // left.
    EXPECT_FALSE(bot->shootTimer->_parent);
}

TEST_F(CodedEnemyTest, BeamBotIntervalZeroNeverFiresAndNegativeIsRefused) {
    auto bot = addEntity(std::make_shared<BeamBot>(level, 0, 100000, 0.0));
    // 300 steps are five seconds, longer than the whole round at interval 2, so a bot that fires
    // at all would have shown it.
    step(300);
    EXPECT_EQ(count<Laser>("laser"), 0u);
    EXPECT_FALSE(bot->telling);
    // The constructor itself throws, so no bot with a negative interval can ever reach a scene.
    EXPECT_THROW(BeamBot(level, 0, 0, -1.0), std::invalid_argument);
}

TEST_F(CodedEnemyTest, BeamBotWarningArcsKeepTheDrawingSettings) {
    auto bot = addEntity(std::make_shared<BeamBot>(level, 0, 100000, 2.0));
    // Draw's settings are shared by all who draw, so unusual values are set first. If the hook
    // changed them without restoring them, the checks below would see it.
    Draw::setColor(0x123456, 0.25);
    Draw::set_lineThickness(4);
    bot->telling = true;
    bot->tellBase = Enemy::now() - 0.5;
    rovurivo::Camera cam;
    bot->renderHook(cam);
    EXPECT_EQ(Draw::get_color(), 0x123456);
    EXPECT_EQ(Draw::get_alpha(), 0.25);
    EXPECT_EQ(Draw::get_lineThickness(), 4);
}

}  // namespace
}  // namespace enemytest
