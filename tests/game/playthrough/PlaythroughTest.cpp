// The game as one program: started exactly as the executable starts it (the game's set-up and
// configuration, the window, the loading screen, the title), then played by key events injected
// on the frame pump from a timed input script, from "Start Game" to the run summary.
//
// An input script is a text file of lines "<frame> <key> down|up" ('#' starts a comment); the
// frame counts the pumped frames from the start of the program. Each pumped frame moves the
// clock on by FRAME_MS, so the fixed step runs about twice a frame.
//
// Every run's render pass runs every frame, as the program's does; only the frames whose pixels
// a run reads are rasterised (see ChosenFrames.hpp). The route is drawn on GL every frame in
// three parts that run side by side, while one test plays it whole.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_ASAN 1
#endif
#endif
#ifdef VANTOR_ASAN
// The address sanitizer's count of the bytes allocated and not yet freed (its runtime's own
// interface; g++ does not ship the header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"
#include "rovurivo/debug/Console.hpp"
#include "rovurivo/debug/LogPanel.hpp"
#include "rovurivo/debug/Metric.hpp"
#include "game/GameSetup.hpp"
#include "game/Main.hpp"
#include "game/PerRunInfo.hpp"
#include "game/Utils.hpp"
#include "game/entities/Collectible.hpp"
#include "game/entities/Player.hpp"
#include "game/entities/enemies/Enemy.hpp"
#include "game/entities/enemies/prototype/Enemy.hpp"
#include "game/entities/enemies/prototype/Mine.hpp"
#include "game/scripts/EnemyScript.hpp"
#include "game/scripts/Toolbelt.hpp"
#include "game/entities/attacks/MainAttack.hpp"
#include "game/entities/items/SoccerBall.hpp"
#include "game/entities/projectiles/prototype/Bullet.hpp"
#include "game/entities/projectiles/prototype/Laser.hpp"
#include "game/gameContext/EndingHalf.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/items/ShieldFieldItem.hpp"
#include "game/gameContext/NeoCamera.hpp"
#include "game/gameContext/VtLevelGraphics.hpp"
#include "game/graphics/VtBackdrop.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "game/graphics/VtHorizon.hpp"
#include "game/gameContext/blocks/Breakthrough.hpp"
#include "game/renderFunctions/BendTransform.hpp"
#include "game/scenes/GameScene.hpp"
#include "game/scenes/TitleScreen.hpp"
#include "game/ui/TitleMenu.hpp"
#include "game/ui/VtText.hpp"
#include "game/ui/MenuOption.hpp"
#include "game/ui/hud/GameHUD.hpp"
#include "game/ui/splash/SplashCanvas.hpp"
#include "game/ui/menu/SumScreen.hpp"
#include "platform/Lib.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/Window.hpp"
#include "platform/assets/Assets.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"
#include "rovurivo/math/Random.hpp"
#include "support/ChosenFrames.hpp"
#include "support/CountingAllocator.hpp"
#include "support/Golden.hpp"
#include "support/InputScript.hpp"
#include "support/LaunchedGame.hpp"

namespace {

using scenes::GameScene;
using dynamic::Dynamic;

constexpr double FRAME_MS = testsupport::kFrameMs;

using KeyEvent = testsupport::InputEvent;

std::vector<KeyEvent> readScript(const std::string& name) {
    return testsupport::readInputScript(std::string(VANTOR_SOURCE_DIR) + "/tests/game/playthrough/" + name);
}

// The bytes the program holds allocated right now.
std::size_t liveBytes() {
#ifdef VANTOR_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What one run of a script saw.
struct Record {
    int minHp = 1 << 30;
    bool hurtThenInvincible = false;
    bool leftTheView = false;  // the player's box left the view while the run was alive
    bool cameraCaughtUp = false;
    int brokenByKick = 0;
    int brokenBySwitch = 0;
    bool switchLandedOnFarWall = false;
    int maxStreak = 0;
    int maxStreakShown = 0;  // the highest number the HUD's streak counter showed
    int deaths = 0;
    bool restoredAtCheckpoint = true;  // every restore put the player at the last checkpoint
    std::vector<double> checkpointAtDeath;  // the last checkpoint's position along the track at each death
    // The checkpoints reached (each new place of the checkpoint record) and the "checkpoint!"
    // splash: how often it came into the scene, the most frames it stayed in a row, and whether
    // each slide moved it from the right border towards the left one.
    int checkpointsReached = 0;
    int splashWakes = 0;
    int longestSplash = 0;
    bool splashSlidesLeft = true;
    bool won = false;
    bool viewHeldAfterWin = true;
    bool summaryShown = false;
    int framesToWin = -1;
    std::set<std::string> enemiesMet;  // the enemies that came into view, by class or script
    // What the script-driven enemies' scripts did by name while in the game, by main script:
    // the kind's start hook (flying, hit points), the Toolbelt's dodge, the brain's links, the
    // queue's standing action or the update hook (the age kept in the store), an armed shot
    // fired through preShoot and shoot, and motion across the track.
    struct Scripted {
        bool flying = false;
        double hpMax = 0;
        bool dodged = false;
        const void* firstLink = nullptr;
        bool linkMoved = false;
        std::int32_t age = 0;
        std::int32_t shots = 0;
        bool movedAcross = false;
    };
    std::map<std::string, Scripted> scripted;
    bool hurtByLaser = false;
    bool hurtByBullet = false;
    std::vector<std::string> kickedToDeath;  // the enemies a kick's attack killed, by class
    // Per pumped frame (the first at index 0): the heap allocations made in it, the game scene's
    // entity count after it (-1 without a game scene) and the draws the engine sent to GL in it.
    std::vector<long> frameAllocations;
    std::vector<std::int32_t> entityCounts;
    std::vector<std::int32_t> glDraws;
};

// The median of the allocations of the steady frames among those at indices [first, end) of the
// record, leaving out loading, the title and the level's build (the first 60): those where the
// entity count is the same after the frame before, this one and the one after (an entity made
// in a frame joins the scene's lists in the next), so that no entity came or went around them.
// Frames that make entities, load a picture, lay out a changed text or grow a pool allocate;
// the typical steady frame does not. The number of steady frames comes back in `steady`.
long steadyAllocationMedian(const Record& r, std::size_t first, std::size_t end, std::size_t& steady) {
    std::vector<long> allocs;
    const auto& n = r.entityCounts;
    for (std::size_t i = std::max<std::size_t>(first, 60); i + 1 < std::min(end + 1, n.size()); ++i)
        if (n[i] >= 0 && n[i - 1] == n[i] && n[i + 1] == n[i]) allocs.push_back(r.frameAllocations[i]);
    steady = allocs.size();
    if (allocs.empty()) return -1;
    std::nth_element(allocs.begin(), allocs.begin() + static_cast<std::ptrdiff_t>(allocs.size() / 2), allocs.end());
    return allocs[allocs.size() / 2];
}

// The entities whose updates are watched, as the kind of thing that is running.
enum class Running { Nothing, Laser, Bullet };

// Tells what hurt the player: each laser and each enemy bullet marks its own update, and a
// damage watcher in front of the player's own notes which was running when a hit came in.
struct HurtSource : entities::IDamageWatcher {
    Running running = Running::Nothing;
    Running lastHit = Running::Nothing;  // what was updating at the last hit of this frame
    bool notify() override {
        lastHit = running;
        return true;
    }
};

// Watches the updates of a game scene's lasers, enemy bullets and kick attacks: each laser and
// bullet marks its update for `source`; while a kick's attack updates (the kick's damage is
// dealt there), the coded enemies alive when it began and out of hit points when it ends died
// from the kick. The scene's entities are looked at before each of its steps, so that one added
// in a step is bound before its first update.
struct UpdateWatch : std::enable_shared_from_this<UpdateWatch> {
    std::shared_ptr<HurtSource> source = std::make_shared<HurtSource>();
    std::vector<std::string> killed;  // the enemies kicked to death, by class, since last read
    std::weak_ptr<GameScene> scene;   // the scene whose steps are watched

    void watch(const std::shared_ptr<GameScene>& s) {
        if (scene.lock() == s) return;
        scene = s;
        watched.clear();
        GameScene* in = s.get();  // the scene calls its own hook
        s->preUpdate.bind([w = weak_from_this(), in] {
            if (auto me = w.lock()) me->bindNew(*in);
        });
    }

private:
    std::vector<std::weak_ptr<rovurivo::Entity>> watched;  // each is bound once
    std::vector<std::weak_ptr<entities::enemies::prototype::Enemy>> aliveAtKick;

    void bindNew(GameScene& s) {
        std::erase_if(watched, [](const auto& w) { return w.expired(); });
        const auto w = weak_from_this();
        for (const auto& e : s._update) {
            if (std::any_of(watched.begin(), watched.end(), [&](const auto& x) { return x.lock() == e; })) continue;
            Running kind = Running::Nothing;
            if (std::dynamic_pointer_cast<entities::projectiles::prototype::Laser>(e)) kind = Running::Laser;
            else if (auto b = std::dynamic_pointer_cast<entities::projectiles::prototype::Bullet>(e); b && b->hurtsPlayer)
                kind = Running::Bullet;
            if (kind != Running::Nothing) {
                e->preUpdate().bind([w, kind] {
                    if (auto me = w.lock()) me->source->running = kind;
                });
                e->postUpdate().bind([w] {
                    if (auto me = w.lock()) me->source->running = Running::Nothing;
                });
            } else if (std::dynamic_pointer_cast<entities::attacks::MainAttack>(e)) {
                GameScene* in = &s;
                e->preUpdate().bind([w, in] {
                    if (auto me = w.lock()) me->kickBegins(*in);
                });
                e->postUpdate().bind([w] {
                    if (auto me = w.lock()) me->kickEnds();
                });
            } else {
                continue;
            }
            watched.push_back(e);
        }
    }
    void kickBegins(GameScene& s) {
        aliveAtKick.clear();
        for (const auto& e : s._update)
            if (auto enemy = std::dynamic_pointer_cast<entities::enemies::prototype::Enemy>(e); enemy && enemy->HP > 0)
                aliveAtKick.push_back(enemy);
    }
    void kickEnds() {
        for (const auto& w : aliveAtKick)
            if (auto enemy = w.lock(); enemy && enemy->HP <= 0) killed.push_back(enemy->toString());
        aliveAtKick.clear();
    }
};

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    // The program's start, as its entry does it.
    void start() {
        frame = 0;
        testsupport::launchGame(application, game, VANTOR_ASSET_DIR, seed);
    }
    // The program's end: the game, then its window and application.
    void stop() {
        chosen = nullptr;  // goes with the game's engine
        testsupport::endGame(application, game);
    }

    void pump() {
        if (drawn && game) {
            if (!chosen) {
                auto renderer = std::make_unique<testsupport::ChosenFramesRenderer>();
                chosen = renderer.get();
                game->setRenderer(std::move(renderer));
            }
            chosen->drawing = drawn(frame + 1);
        }
        platform::Lib::advanceClock(FRAME_MS);
        ASSERT_TRUE(application->pumpFrames(1));
        ++frame;
    }

    // Plays the script until the run summary has been up for a while or `limit` frames pass;
    // `atFrame` is called after every frame.
    Record play(const std::vector<KeyEvent>& script, int limit, const std::function<void()>& atFrame = {}) {
        Record r;
        std::size_t next = 0;
        double lastCheckpointY = 0;
        double cameraAtWin = 0;
        int lastDeaths = 0;
        int wonAt = -1;
        bool kicking = false;  // the kick's attack was out after the last frame
        std::vector<std::weak_ptr<gameContext::blocks::Breakthrough>> walls;
        const auto watch = std::make_shared<UpdateWatch>();
        const auto& source = watch->source;
        std::weak_ptr<entities::Player> watchedPlayer;
        int hpBefore = 0;
        int splashFrames = 0;
        double splashX = 0;
        while (frame < limit) {
            while (next < script.size() && script[next].frame <= frame) {
                application->injectKey(script[next].key, script[next].down);
                ++next;
            }
            auto scene = GameScene::get_current();
            std::shared_ptr<entities::Player> player = scene ? scene->player : nullptr;
            const std::int32_t directionBefore = player ? player->direction : 0;
            const double xBefore = player ? player->get_x() : 0.0;
            if (player && watchedPlayer.lock() != player) {
                watchedPlayer = player;
                player->damageWatchers.insert(player->damageWatchers.begin(), source);
            }
            if (scene) watch->watch(scene);
            if (Main::run) hpBefore = Main::run->playerHP;
            source->lastHit = Running::Nothing;
            const long allocationsBefore = testsupport::allocations.load();
            rovurivo::graphics::hardware::HardwareRenderer::glDrawCount = 0;
            pump();
            if (HasFatalFailure()) return r;
            r.frameAllocations.push_back(testsupport::allocations.load() - allocationsBefore);
            r.glDraws.push_back(rovurivo::graphics::hardware::HardwareRenderer::glDrawCount);
            const auto after = GameScene::get_current();
            r.entityCounts.push_back(after ? after->get_count() : -1);
            if (atFrame) atFrame();
            if (!scene || !Main::run || game->get_scene() != scene) continue;

            const auto& run = *Main::run;
            if (std::getenv("VANTOR_TRACE") && frame % 10 == 0)
                std::printf("f%d y%.0f x%.0f d%d g%d hp%d st%d dead%d cam%.0f v%d\n", frame, player->get_y(), player->get_x(),
                            player->direction, player->isGrounded, run.playerHP, run.streak, run.deathCount,
                            scene->neoCamera ? scene->neoCamera->y : -1.0, player->victory);
            if (run.playerHP < r.minHp) {
                if (r.minHp != (1 << 30) && player->invFrames > 0) r.hurtThenInvincible = true;
                r.minHp = run.playerHP;
            }
            r.maxStreak = std::max(r.maxStreak, run.streak);
            if (Main::hud)
                if (const auto it = Main::hud->objects.find("streak"); it != Main::hud->objects.end())
                    if (const auto* counter = dynamic_cast<const ui::VtText*>(it->second.get()); counter && !counter->text.empty())
                        r.maxStreakShown = std::max(r.maxStreakShown, std::stoi(counter->text));
            if (run.playerHP < hpBefore && source->lastHit == Running::Laser) r.hurtByLaser = true;
            if (run.playerHP < hpBefore && source->lastHit == Running::Bullet) r.hurtByBullet = true;
            r.kickedToDeath.insert(r.kickedToDeath.end(), watch->killed.begin(), watch->killed.end());
            watch->killed.clear();
            if (run.alive && !player->victory &&
                !Utils::isFrenetVisible(player->get_x(), player->get_y(), player->get_width(), player->get_height()))
                r.leftTheView = true;
            if (scene->neoCamera && scene->neoCamera->moveForthMode) r.cameraCaughtUp = true;
            // A gravity switch within this frame turned the player's gravity side.
            const bool switched = player->direction == -directionBefore;
            // Walls that broke this frame, by what the player was doing: a kick while its attack
            // is out, a switch in the frame it turned the player's side.
            for (const auto& e : scene->_update)
                if (auto b = std::dynamic_pointer_cast<gameContext::blocks::Breakthrough>(e)) {
                    if (std::none_of(walls.begin(), walls.end(), [&](const auto& w) { return w.lock() == b; }))
                        walls.push_back(b);
                }
            for (auto it = walls.begin(); it != walls.end();) {
                auto b = it->lock();
                if (b && b->get_active()) {
                    ++it;
                    continue;
                }
                if (switched)
                    ++r.brokenBySwitch;
                else if (kicking)
                    ++r.brokenByKick;
                it = walls.erase(it);
            }
            kicking = std::any_of(scene->_update.begin(), scene->_update.end(), [](const auto& e) {
                return std::dynamic_pointer_cast<entities::attacks::MainAttack>(e) != nullptr;
            });
            if (switched && player->isGrounded && run.alive && std::signbit(player->get_x()) != std::signbit(xBefore))
                r.switchLandedOnFarWall = true;
            for (const auto& e : scene->_update) {
                std::string name;
                if (auto* coded = dynamic_cast<entities::enemies::prototype::Enemy*>(e.get()))
                    name = coded->toString();
                else if (auto* scripted = dynamic_cast<entities::enemies::Enemy*>(e.get())) {
                    name = scripted->mainScript ? scripted->mainScript->name() : "entities.enemies.Enemy";
                    auto& seen = r.scripted[name];
                    seen.flying = seen.flying || scripted->enemyType == entities::enemies::EnemyType::FLYING;
                    seen.hpMax = std::max(seen.hpMax, scripted->hpMax);
                    seen.dodged = seen.dodged || scripted->brain->exists("dodge");
                    if (const void* link = scripted->mainBrain.get()) {
                        if (!seen.firstLink) seen.firstLink = link;
                        seen.linkMoved = seen.linkMoved || link != seen.firstLink;
                    }
                    seen.age = std::max(seen.age, scripted->storageGet("age").toInt());
                    seen.shots = std::max(seen.shots, scripted->storageGet("shots").toInt());
                    seen.movedAcross = seen.movedAcross || scripted->dx != 0;
                }
                else if (auto* mine = dynamic_cast<entities::enemies::prototype::Mine*>(e.get()))
                    name = mine->toString();
                if (!name.empty() && Utils::isFrenetVisible(e->get_x(), e->get_y(), e->get_width(), e->get_height()))
                    r.enemiesMet.insert(name);
            }
            if (GameScene::checkpoint && GameScene::checkpoint->y != lastCheckpointY) ++r.checkpointsReached;
            if (GameScene::checkpoint) lastCheckpointY = GameScene::checkpoint->y;
            if (Main::splash) {
                const auto it = Main::splash->objects.find("checkpoint");
                const bool up = it != Main::splash->objects.end() && it->second->get_scene() == scene.get();
                if (up) {
                    const double x = it->second->get_x();
                    if (splashFrames == 0) {
                        ++r.splashWakes;
                    } else if (x >= splashX) {
                        r.splashSlidesLeft = false;
                    }
                    splashX = x;
                    r.longestSplash = std::max(r.longestSplash, ++splashFrames);
                } else {
                    splashFrames = 0;
                }
            }
            if (run.deathCount > lastDeaths) {
                lastDeaths = run.deathCount;
                ++r.deaths;
                r.checkpointAtDeath.push_back(lastCheckpointY);
                // Restored in this frame's first step, then run on for the rest of the frame.
                if (std::fabs(player->get_y() - lastCheckpointY) > scene->levelSpeed * 4) r.restoredAtCheckpoint = false;
            }
            if (player->victory && wonAt < 0) {
                wonAt = frame;
                r.won = true;
                r.framesToWin = frame;
                cameraAtWin = scene->neoCamera->y;
            }
            if (wonAt >= 0) {
                if (scene->neoCamera->y != cameraAtWin) r.viewHeldAfterWin = false;
                for (const auto& e : scene->_update)
                    if (std::dynamic_pointer_cast<ui::menu::SumScreen>(e)) r.summaryShown = true;
                if (frame - wonAt > 60) break;
            }
        }
        return r;
    }

    // Plays the route, drawing one part of it (below).
    void drawRoutePart(int from, int to);

    std::unique_ptr<platform::app::Application> application;
    std::shared_ptr<Main> game;
    // The frames (counted as `frame` counts them) whose draw commands go to GL; unset, the
    // game's own renderer draws every frame.
    std::function<bool(int)> drawn;
    testsupport::ChosenFramesRenderer* chosen = nullptr;  // the game's renderer while `drawn` is set
    std::int32_t seed = 12345;
    int frame = 0;
};

// A damage watcher in front of the player's own that counts the hits the player is about to
// take (and lets each through to the shield).
struct HitCounter : entities::IDamageWatcher {
    int hits = 0;
    bool notify() override {
        ++hits;
        return true;
    }
};

// What the route's item keys did: the shield put up by "charged", the soccer balls brought in by
// "consumable" and the selection moved by "modifier".
struct ItemRecord {
    std::shared_ptr<HitCounter> counter;
    std::weak_ptr<entities::Player> player;
    int shieldUps = 0, shieldUpFrames = 0, chargeWhenUp = -1;
    int hitsWhileUp = 0;
    bool hpLostWhileUp = false;
    int lastHp = 0;
    bool selectionMoved = false;
    struct Ball {
        std::weak_ptr<entities::items::SoccerBall> ball;
        double firstY = 0, lastY = 0;
        bool kicked = false;
    };
    std::vector<Ball> balls;
    std::vector<std::size_t> held;  // the number of consumables after each frame of the run

    void atFrame() {
        auto scene = GameScene::get_current();
        if (!scene || !Main::run) return;
        auto p = scene->player;
        if (p != player.lock()) {
            player = p;
            counter = std::make_shared<HitCounter>();
            p->damageWatchers.insert(p->damageWatchers.begin(), counter);
            lastHp = Main::run->playerHP;
        }
        const auto& inv = *p->inventory;
        auto shield = std::dynamic_pointer_cast<gameContext::items::ShieldFieldItem>(inv.chargedItem);
        const int hits = std::exchange(counter->hits, 0);
        if (shield && shield->active) {
            if (shieldUpFrames++ == 0 || chargeWhenUp < 0) chargeWhenUp = shield->charge;
            hitsWhileUp += hits;
            if (Main::run->playerHP < lastHp) hpLostWhileUp = true;
        } else if (shieldUpFrames > 0 && shieldUps == 0) {
            shieldUps = 1;  // the first shield is down again
        }
        lastHp = Main::run->playerHP;
        if (inv.activeConsumableIndex > 0) selectionMoved = true;
        held.push_back(inv.consumableItems.size());
        for (const auto& e : scene->_update)
            if (auto b = std::dynamic_pointer_cast<entities::items::SoccerBall>(e)) {
                auto it = std::find_if(balls.begin(), balls.end(), [&](const Ball& k) { return k.ball.lock() == b; });
                if (it == balls.end()) it = balls.insert(balls.end(), Ball{b, b->get_y(), b->get_y(), false});
                it->lastY = b->get_y();
                it->kicked = it->kicked || b->kicked;
            }
    }
};

// The route: start from the title, run the level kicking and switching, and reach the finish.
// On the way it puts up the shield, picks the soccer ball won at a streak of 10 and kicks it
// along the track, then brings in the ball the player started with. The frames compared with
// goldens are drawn (the title, one mid-run and the run summary, the last frame played); the
// route's every frame is drawn in the parts below.
TEST_F(Playthrough, TheAuthoredLevelFromTitleToRunSummary) {
    const auto script = readScript("route.txt");
    bool titleSeen = false, hudSeen = false;
    ItemRecord items;
    int winFrame = -1;  // play() ends 61 frames after the win, with the summary up
    drawn = [&](int f) { return f == 20 || f == 140 || (winFrame >= 0 && f == winFrame + 61); };
    const Record r = play(script, 4000, [&] {
        items.atFrame();
        if (const auto scene = GameScene::get_current(); winFrame < 0 && scene && scene->player && scene->player->victory)
            winFrame = frame;
        if (frame == 20) {
            ASSERT_TRUE(std::dynamic_pointer_cast<scenes::TitleScreen>(game->get_scene())) << "the title comes first";
            EXPECT_TRUE(testsupport::matchesGolden("game_title", application->window(), 8));
            titleSeen = true;
        }
        if (frame == 140 && GameScene::get_current()) {
            EXPECT_TRUE(testsupport::matchesGolden("game_midrun", application->window(), 8));
            hudSeen = true;
            // What the behaviour scripts reach by name in the running game: the application
            // sprite and its engine, the player's render function over the level's track, and
            // the track's curve.
            const dynamic::Dynamic zaz(dynamic::Registry::global().findClass("rovurivo.ZAZ"));
            const dynamic::Dynamic app = dynamic::get(zaz, "app");
            EXPECT_TRUE(dynamic::instanceOf(app, "rovurivo._internal.FlashApp"));
            EXPECT_EQ(dynamic::get(app, "engine").objectPtr(), static_cast<dynamic::Object*>(game.get()));
            const auto track = renderFunctions::BendTransform::get_current();
            const dynamic::Dynamic f = dynamic::get(dynamic::Dynamic(GameScene::get_current()->player), "renderFunc");
            EXPECT_TRUE(dynamic::instanceOf(f, "renderFunctions.BendRenderFunc"));
            EXPECT_EQ(dynamic::get(f, "axisDef").objectPtr(), track.get());
            EXPECT_EQ(dynamic::get(dynamic::get(f, "axisDef"), "discreteBezier").objectPtr(), track->discreteBezier.get());
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(titleSeen);
    EXPECT_TRUE(hudSeen);
    EXPECT_LT(r.minHp, 9) << "the run loses hit points";
    EXPECT_TRUE(r.hurtThenInvincible) << "a hit is followed by invincibility";
    EXPECT_FALSE(r.leftTheView) << "the player stays on screen while it runs";
    EXPECT_TRUE(r.cameraCaughtUp) << "running ahead, the camera catches up";
    EXPECT_GE(r.brokenByKick, 1) << "a kick breaks a breakthrough wall";
    EXPECT_GE(r.brokenBySwitch, 1) << "a gravity switch breaks a breakthrough wall";
    EXPECT_TRUE(r.switchLandedOnFarWall) << "the switch lands on the far wall";
    EXPECT_GT(r.maxStreak, 0) << "collectibles raise the streak";
    // The counter shows the streak of each step, which may rise and break again within one frame.
    ASSERT_TRUE(Main::run);
    EXPECT_GE(r.maxStreakShown, r.maxStreak);
    EXPECT_EQ(r.maxStreakShown, Main::run->highestStreak) << "the HUD's counter follows the run's streak";
    EXPECT_TRUE(r.won) << "the finish line ends the run";
    EXPECT_TRUE(r.viewHeldAfterWin) << "the view holds still after the win";
    EXPECT_TRUE(r.summaryShown) << "the run summary shows";
    EXPECT_TRUE(r.restoredAtCheckpoint);
    // Each checkpoint wakes the "checkpoint!" text for its slide of 60 steps (about 30 frames
    // of 34 ms), after which it sleeps again.
    EXPECT_GE(r.checkpointsReached, 3);
    EXPECT_GE(r.splashWakes, r.checkpointsReached);
    EXPECT_TRUE(r.splashSlidesLeft);
    EXPECT_GE(r.longestSplash, 28);
    EXPECT_LE(r.longestSplash, 31);
    EXPECT_TRUE(r.hurtByLaser) << "a laser hurts the player";
    EXPECT_TRUE(r.hurtByBullet) << "a rocket bot's bullet hurts the player";
    EXPECT_FALSE(r.kickedToDeath.empty()) << "a kick kills an enemy";
    // Every enemy kind the authored level places comes into view on the way.
    for (const char* kind : {"entities.enemies.prototype.RocketBot", "entities.enemies.prototype.Mine",
                             "entities.enemies.prototype.MagBot", "entities.enemies.prototype.BeamBot", "bat-red",
                             "crawler-green"})
        EXPECT_TRUE(r.enemiesMet.count(kind)) << kind << " is met on the way";
    // The authored scripts ran in the game and reached the enemy, its brain, its store and the
    // Toolbelt by name.
    const auto seenOf = [&r](const char* name) {
        const auto it = r.scripted.find(name);
        return it == r.scripted.end() ? Record::Scripted{} : it->second;
    };
    const auto bat = seenOf("bat-red"), crawler = seenOf("crawler-green");
    EXPECT_TRUE(bat.flying && bat.hpMax == 3) << "the bat kind's start hook";
    EXPECT_TRUE(bat.dodged) << "the Toolbelt's dodge";
    EXPECT_TRUE(bat.linkMoved) << "the bat's brain moves from its hover link to its dive link";
    EXPECT_GE(bat.shots, 1) << "the bat's armed shot";
    EXPECT_FALSE(crawler.flying);
    EXPECT_EQ(crawler.hpMax, 2) << "the crawler kind's start hook";
    EXPECT_GE(crawler.age, 60) << "the crawler's update hook keeps its age in the store";
    EXPECT_TRUE(crawler.movedAcross) << "the crawler's action sways it across the track";
    // The shield: up at a full meter (emptied as it goes up), no hit gets through while it is up,
    // though the spikes try, and it goes down by itself after its 4 s (118 frames of 34 ms).
    EXPECT_EQ(items.chargeWhenUp, 0);
    EXPECT_GT(items.hitsWhileUp, 0) << "the spikes meet the shield";
    EXPECT_FALSE(items.hpLostWhileUp);
    EXPECT_EQ(items.shieldUps, 1) << "the shield times out";
    EXPECT_NEAR(items.shieldUpFrames, 4000 / FRAME_MS, 3);
    // The balls: the one won at 10 (selected with "modifier") and the starting one, each come
    // into play, kicked and carried along the track.
    EXPECT_TRUE(items.selectionMoved);
    ASSERT_EQ(items.balls.size(), 2u);
    for (const auto& b : items.balls) {
        EXPECT_TRUE(b.kicked);
        EXPECT_GT(b.lastY - b.firstY, 300) << "the ball travels along the track";
    }
    // One ball at the start, two after the reward, none once both are used, one again after the
    // second streak of 10.
    std::vector<std::size_t> counts;
    for (const auto n : items.held)
        if (counts.empty() || counts.back() != n) counts.push_back(n);
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 1, 0, 1}));
    // The typical steady frame of the whole route allocates nothing (not counted where the
    // address sanitizer owns the allocation functions).
    if (VANTOR_COUNT_ALLOCATIONS) {
        std::size_t steady = 0;
        EXPECT_EQ(steadyAllocationMedian(r, 0, r.frameAllocations.size(), steady), 0);
        EXPECT_GT(steady, 300u) << "most frames of the route are steady";
    }
    if (r.won) {
        // The summary box over the track, and the HUD with the run's last hit points and items.
        EXPECT_TRUE(testsupport::matchesGolden("game_summary", application->window(), 8));
    }
}

// The route drawn on GL every frame, in three parts cut at its checkpoints that run side by
// side: each plays the route from the program's start as the test above does and draws the
// frames from the one that passes its first checkpoint to the one that passes its last (the
// first part from the program's start, the last to the end of the run summary). In every frame
// of its part in which the game's engine renders, the engine sends draws to GL, and (where
// allocations are counted) the part's typical steady frame, drawn, allocates nothing.
// `from` and `to` count checkpoints passed: the part is drawn while from <= passed < to, or to
// the end for a `to` of 0.
void Playthrough::drawRoutePart(int from, int to) {
    int passed = 0;  // the checkpoints passed by the end of the last frame played
    double checkpointY = 0;
    const auto inPart = [&] { return passed >= from && (to == 0 || passed < to); };
    drawn = [&](int) { return inPart(); };
    std::vector<std::size_t> partFrames;  // record indices of the part's frames
    std::vector<bool> engineRan;          // per frame: the game's engine existed
    int horizonFrames = 0, layersGone = 0;  // drawn frames with the horizon line on the screen, far layers off it then
    const Record r = play(readScript("route.txt"), 4000, [&] {
        if (inPart()) {
            partFrames.push_back(static_cast<std::size_t>(frame - 1));
            // The level's far layers (the hills and rocks) stand on the horizon: wherever the run
            // has got to, while the horizon line is on the screen they show.
            const auto scene = GameScene::get_current();
            if (scene && scene->backdrop && scene->neoCamera) {
                const auto list = std::dynamic_pointer_cast<rovurivo::graphics::Graphiclist>(scene->backdrop->get_graphic());
                std::optional<double> line;
                if (list)
                    for (const auto& g : list->get_children())
                        if (const auto h = std::dynamic_pointer_cast<graphics::VtHorizon>(g)) line = h->_point.y;
                const double screenHeight = rovurivo::ZAZ::height;
                if (line && *line > 0 && *line < screenHeight) {
                    ++horizonFrames;
                    for (const auto& weak : scene->backdrop->backdrops)
                        if (const auto layer = weak.lock();
                            layer && (layer->_point.y + layer->_height <= 0 || layer->_point.y >= screenHeight))
                            ++layersGone;
                }
            }
        }
        engineRan.push_back(game != nullptr);
        if (GameScene::checkpoint && (passed == 0 || GameScene::checkpoint->y != checkpointY)) {
            checkpointY = GameScene::checkpoint->y;
            ++passed;
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(partFrames.empty()) << "the route reaches the part";
    EXPECT_GE(passed, to) << "the route passes the part's last checkpoint";
    int undrawn = 0;
    for (const std::size_t i : partFrames)
        if (engineRan[i] && r.glDraws[i] == 0) ++undrawn;
    EXPECT_EQ(undrawn, 0) << "frames of the part in which the engine sent nothing to GL";
    EXPECT_EQ(layersGone, 0) << "frames with the horizon line on the screen and the hills or rocks off it";
    if (VANTOR_COUNT_ALLOCATIONS) {
        std::size_t steady = 0;
        EXPECT_EQ(steadyAllocationMedian(r, partFrames.front(), partFrames.back() + 1, steady), 0);
        EXPECT_GT(steady, partFrames.size() / 4) << "most frames of the part are steady";
    }
}

TEST_F(Playthrough, TheRouteIsDrawnToTheSecondCheckpoint) { drawRoutePart(0, 2); }
TEST_F(Playthrough, TheRouteIsDrawnFromTheSecondToTheThirdCheckpoint) { drawRoutePart(2, 3); }
TEST_F(Playthrough, TheRouteIsDrawnFromTheThirdCheckpointToTheRunSummary) { drawRoutePart(3, 0); }

// A script-driven enemy of a kind written for this test joins the running game, and its main
// script reaches the game by name once: the level class's tile size and the current level's
// document (read and written), the player handed to its hook (hurt, hit points, its collision
// types, a damage and an input watcher of its own), the engine's pause flag and one of its
// signals, the shared scratch point, written and read back, and the other names every enemy
// script is given (an easing function, a new Point, the enemy kinds, a Toolbelt function). What
// it saw is kept in the enemy's storage.
TEST_F(Playthrough, AnEnemyScriptReachesTheRunningGameByName) {
    const std::map<std::string, std::string> files = {
        {"probe-byname.hx", R"(
function update(a) {
    var e = a[0];
    var p = a[1];
    var s = e.storage;
    if (s.exists("tile")) return;
    s.set("tile", Level.TILE_SIZE);
    s.set("invincible", p.invFrames > 0);
    s.set("hpBefore", p.hp);
    s.set("asked", 0);
    s.set("watched", 0);
    s.set("watchersBefore", p.damageWatchers.length);
    p.registerDamageWatcher({notify: function() { s.set("asked", s.get("asked") + 1); return true; }});
    p.registerInputWatcher({notify: function(input) { s.set("watched", s.get("watched") + 1); }});
    var watchers = p.damageWatchers;
    watchers.push({notify: function() { s.set("told", s.get("told") + 1); return true; }});
    s.set("told", 0);
    s.set("watchers", p.damageWatchers.length);
    s.set("pushedIsLast", p.damageWatchers[watchers.length - 1] == watchers[watchers.length - 1]);
    s.set("tangible", p.tangibles[0]);
    p.hurt(1);
    s.set("hpAfter", p.hp);
    var doc = Level.current.data;
    s.set("layers", doc.layers);
    doc.probe = true;
    s.set("paused", ZAZ.engine.paused);
    s.set("ticks", 0);
    ZAZ.engine.postUpdate.bind(function() { s.set("ticks", s.get("ticks") + 1); });
    ZAZ.point.x = 50;
    s.set("pointX", ZAZ.point.x);
    s.set("eased", Ease.quadIn(0.5));
    s.set("made", new Point(3, 4).y);
    s.set("kind", e.enemyType == EnemyType.UNTYPED);
    s.set("shared", Toolbelt.f("clamp", [7, 0, 5]));
}
)"},
        {"probe.hx", "function start(a) { a[0].hpMax = 50; }\n"},
        {"probe-byname-sprite.hx", R"(
function start(a) {
    a[0].makeSprite([{name: "fly", mapFile: "graphics/enemies/bat-red.png", frameWidth: 48, origin: {x: 24, y: 20}}]);
    a[0].animate("fly");
}
)"},
    };
    std::vector<std::filesystem::path> written;
    std::shared_ptr<entities::enemies::Enemy> probe;
    std::shared_ptr<entities::Player> player;
    std::shared_ptr<gameContext::Level> level;
    int placedAt = 0;
    drawn = [](int) { return false; };
    play(readScript("route.txt"), 200, [&] {
        auto scene = GameScene::get_current();
        if (probe || !scene || !scene->player || frame < 120) return;
        player = scene->player;
        level = scene->level;
        // The script folder the game's enemies read from, as the running program finds it.
        for (const auto& [name, text] : files) {
            written.emplace_back(scripts::EnemyScript::pathBack("assets/hscript/" + name, 4));
            std::ofstream(written.back()) << text;
        }
        const dynamic::Dynamic made = dynamic::create(
            "entities.enemies.Enemy", {dynamic::Dynamic(scene->level), dynamic::Dynamic(0.0),
                                       dynamic::Dynamic(scene->player->get_y() + 400), dynamic::Dynamic("probe"),
                                       dynamic::Dynamic("byname")});
        probe = made.asObject<entities::enemies::Enemy>();
        ASSERT_TRUE(probe);
        scene->add(probe);
        placedAt = frame;
    });
    for (const auto& f : written) std::filesystem::remove(f);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(probe) << "the game scene came up";
    const auto& seen = *probe->storage;
    ASSERT_TRUE(seen.exists("tile")) << "the enemy's update hook ran";
    EXPECT_EQ(seen.get("tile"), dynamic::Dynamic(gameContext::Level::TILE_SIZE));
    if (!seen.get("invincible").toBool()) {
        EXPECT_EQ(seen.get("hpAfter").toInt(), seen.get("hpBefore").toInt() - 1) << "player.hurt costs a hit point";
    }
    EXPECT_EQ(seen.get("paused"), dynamic::Dynamic(false));
    EXPECT_EQ(seen.get("pointX"), dynamic::Dynamic(50.0));
    // The other names handed to every enemy script.
    EXPECT_EQ(seen.get("eased"), dynamic::Dynamic(0.25));
    EXPECT_EQ(seen.get("made"), dynamic::Dynamic(4.0));
    EXPECT_EQ(seen.get("kind"), dynamic::Dynamic(true));
    EXPECT_EQ(seen.get("shared"), dynamic::Dynamic(5));
    // The player's watchers: the script's damage watcher joined the others and was asked at
    // the hit; its input watcher is shown every step's input since.
    EXPECT_GE(seen.get("watchersBefore").toInt(), 1) << "the shield";
    // The watcher it pushed onto the list it read is the player's own, told of the hit.
    EXPECT_EQ(seen.get("watchers").toInt(), seen.get("watchersBefore").toInt() + 2);
    EXPECT_EQ(seen.get("pushedIsLast"), dynamic::Dynamic(true));
    if (!seen.get("invincible").toBool()) {
        EXPECT_GE(seen.get("asked").toInt(), 1);
        EXPECT_GE(seen.get("told").toInt(), 1);
    }
    EXPECT_GE(seen.get("watched").toInt(), (200 - placedAt) / 2);
    EXPECT_EQ(seen.get("tangible"), dynamic::Dynamic("level"));
    // The level's document: read by the script, and its write is in the level's own document.
    EXPECT_EQ(seen.get("layers"), dynamic::Dynamic(1));
    EXPECT_EQ(dynamic::get(dynamic::get(dynamic::Dynamic(level), "data"), "probe"), dynamic::Dynamic(true));
    // The script's watchers hold its functions, which hold the player: let them go.
    player->damageWatchers.clear();
    player->inputWatchers.clear();
    // The callback bound to the engine's postUpdate runs at every update since (the fixed step
    // runs about twice a frame).
    EXPECT_GE(seen.get("ticks").toInt(), 200 - placedAt - 2);
    EXPECT_LE(seen.get("ticks").toInt(), 3 * (200 - placedAt));
}

// A script-driven enemy that writes ZAZ.scene in the running game. A plain scene is refused
// with an error naming ZAZ.scene and the script, which ends the frame (and the program) with the
// game scene still current, instead of leaving the game on a scene from which the run cannot
// end; a new game scene enters through the game's own scene flow, with a run and a HUD of its
// own, and the game goes on in it.
// A push or a pop of the engine's scene stack by name meets the same rule: a plain scene pushed
// is refused naming Engine.pushScene, and a pop, which would leave the run without its scene,
// naming Engine.popScene.
TEST_F(Playthrough, AnEnemyScriptThatWritesTheSceneGoesThroughTheGamesSceneFlow) {
    struct Case {
        const char* variant;
        const char* write;
        const char* error;  // null: the scene enters
    };
    const Case cases[] = {
        {"plain", "ZAZ.scene = new rovurivo.Scene()",
         "ZAZ.scene must be a new scenes.GameScene or scenes.TitleScreen, not rovurivo.Scene"},
        {"push", "ZAZ.engine.pushScene(new rovurivo.Scene())",
         "Engine.pushScene must be a new scenes.GameScene or scenes.TitleScreen, not rovurivo.Scene"},
        {"pop", "ZAZ.engine.popScene()", "Engine.popScene is refused: the game changes scenes only through"},
        {"restart", "ZAZ.scene = new scenes.GameScene()", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        if (&c != cases) {
            stop();
            start();
        }
        const std::string main = std::string("probe-") + c.variant;
        const std::map<std::string, std::string> files = {
            {main + ".hx", std::string("function update(a) {\n    if (a[0].storage.exists(\"done\")) return;\n"
                                       "    a[0].storage.set(\"done\", true);\n    ") +
                               c.write + ";\n}\n"},
            {"probe.hx", "function start(a) { a[0].hpMax = 50; }\n"},
            {main + "-sprite.hx", R"(
function start(a) {
    a[0].makeSprite([{name: "fly", mapFile: "graphics/enemies/bat-red.png", frameWidth: 48, origin: {x: 24, y: 20}}]);
    a[0].animate("fly");
}
)"},
        };
        std::vector<std::filesystem::path> written;
        std::shared_ptr<GameScene> first;
        std::string error;
        try {
            play(readScript("route.txt"), 150, [&] {
                auto scene = GameScene::get_current();
                if (first || !scene || !scene->player || game->get_scene() != scene || frame < 40) return;
                for (const auto& [name, text] : files) {
                    written.emplace_back(scripts::EnemyScript::pathBack("assets/hscript/" + name, 4));
                    std::ofstream(written.back()) << text;
                }
                const dynamic::Dynamic made = dynamic::create(
                    "entities.enemies.Enemy", {dynamic::Dynamic(scene->level), dynamic::Dynamic(0.0),
                                               dynamic::Dynamic(scene->player->get_y() + 400),
                                               dynamic::Dynamic("probe"), dynamic::Dynamic(c.variant)});
                auto probe = made.asObject<entities::enemies::Enemy>();
                ASSERT_TRUE(probe);
                scene->add(probe);
                first = scene;
            });
        } catch (const std::exception& e) {
            error = e.what();
        }
        for (const auto& f : written) std::filesystem::remove(f);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(first) << "the game scene came up";
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find(main + ".hx"), std::string::npos) << error;
            EXPECT_EQ(game->get_scene(), first);
            EXPECT_EQ(game->scenes(), (std::vector<std::shared_ptr<rovurivo::Scene>>{first}));
            EXPECT_EQ(GameScene::get_current(), first);
            continue;
        }
        ASSERT_EQ(error, "");
        const auto now = std::dynamic_pointer_cast<GameScene>(game->get_scene());
        ASSERT_TRUE(now);
        EXPECT_NE(now, first);
        EXPECT_EQ(GameScene::get_current(), now);
        EXPECT_TRUE(Main::run->alive);
        EXPECT_EQ(Main::hud->get_scene(), now.get());
        // The new run moves along its track as the first did.
        const double y = now->player->get_y();
        play({}, frame + 30);
        EXPECT_NE(now->player->get_y(), y);
        EXPECT_EQ(game->get_scene(), now);
    }
}

// The route's start, then straight on along the right wall without avoiding anything: the spikes
// and the mine hurt, the incinerator kills, and each death restores the player at the checkpoint
// passed before it, from where the run goes on. The first deaths come by frame 560, so 600
// frames show two or more.
// The debug console reached by name in the running game, as an application or a tool turns it
// on: a script handed the console's class enables it during the run. Later in the run another
// script reads the mean of its frame-rate samples and walks a graph's data with the buffer's
// iterator, makes a graph of its own over a buffer it made, logs a line, and gives a graph and
// the log panel buffers of other capacities; the console samples, updates and draws over the
// game through all of it.
TEST_F(Playthrough, AScriptReachesTheConsoleByName) {
    hscript::Interp interp;
    auto& registry = dynamic::Registry::global();
    interp.variables->set("Console", Dynamic(registry.findClass("rovurivo.debug.Console")));
    interp.variables->set("ZAZ", Dynamic(registry.findClass("rovurivo.ZAZ")));
    auto run = [&](const char* text) { interp.execute(hscript::Parser().parse(text, "console.hx")); };
    std::shared_ptr<rovurivo::debug::Console> console;
    double typedMean = 0;
    drawn = [](int f) { return f >= 100 && f % 10 == 0; };
    play(readScript("route.txt"), 240, [&] {
        if (frame == 100) {
            ASSERT_TRUE(GameScene::get_current()) << "the level is up";
            run("Console.enabled = true;");
            console = std::dynamic_pointer_cast<rovurivo::debug::Console>(game->console);
            ASSERT_TRUE(console);
            console->toggleDebugDraw();  // the graphs and the panel are updated and drawn
        }
        if (frame == 200) {
            ASSERT_TRUE(console);
            typedMean = rovurivo::debug::Console::avg(*console->fps);
            run(R"(
var c = ZAZ.engine.console;
var data = c.fpsChart.data;
var it = data.iterator();
var sum = 0.0;
var n = 0;
while (it.hasNext()) { sum = sum + it.next(); n = n + 1; }
var mine = new rovurivo.utils.CircularBuffer(4);
mine.push(c.triangles.last);
mine.push(c.entities.last);
var graph = new rovurivo.debug.Metric("Mine", mine, 16711935, 16);
graph.x = 200;
c.add(graph);
c.log("fps " + Console.avg(c.fps));
var three = new rovurivo.utils.CircularBuffer(3);
c.memoryChart.data = three;
c.logPanel.logMessages = three;
for (line in ["one", "two", "three", "four"]) c.log(line);
seen = {avg: Console.avg(data), same: data == c.fps, length: data.length, capacity: data.maxLength,
        sum: sum, n: n, last: data.last, mine: graph.data == mine, kept: three.length,
        caption: c.fpsChart.label.size, captionWide: c.fpsChart.label.textWidth > 0,
        captionText: graph.label.text};
)");
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(console);
    ASSERT_TRUE(interp.variables->exists("seen")) << "the second script ran";
    const Dynamic seen = interp.variables->get("seen");
    // The frame-rate samples of the running game, read by name as the console holds them.
    EXPECT_EQ(dynamic::get(seen, "same"), Dynamic(true));
    EXPECT_EQ(dynamic::get(seen, "capacity"), Dynamic(rovurivo::debug::Console::DATA_SIZE));
    const int n = dynamic::get(seen, "n").toInt();
    EXPECT_GE(n, 5) << "the console sampled the run for 100 frames";
    EXPECT_EQ(dynamic::get(seen, "length").toInt(), n);
    EXPECT_GT(typedMean, 0);
    EXPECT_DOUBLE_EQ(dynamic::get(seen, "avg").toFloat(), typedMean);
    EXPECT_DOUBLE_EQ(dynamic::get(seen, "sum").toFloat() / n, typedMean);
    EXPECT_GT(dynamic::get(seen, "last").toFloat(), 0);
    EXPECT_EQ(dynamic::get(seen, "mine"), Dynamic(true));
    // The graph made by name joined the console and showed its newest sample; the log panel
    // kept the last three lines in its new buffer, which the memory graph reads as no samples.
    EXPECT_EQ(dynamic::get(seen, "kept"), Dynamic(3));
    // A graph's caption is a bitmap text, read by name with its layout members.
    EXPECT_EQ(dynamic::get(seen, "caption"), Dynamic(12));
    EXPECT_EQ(dynamic::get(seen, "captionWide"), Dynamic(true));
    EXPECT_EQ(dynamic::get(seen, "captionText").toString(), "Mine");
    bool shown = false;
    for (const auto& e : console->_update)
        if (auto m = std::dynamic_pointer_cast<rovurivo::debug::Metric>(e); m && m->metricName == "Mine")
            shown = m->label->get_text().rfind("Mine: ", 0) == 0 && m->label->get_text() != "Mine: 0";
    EXPECT_TRUE(shown) << "the script's graph is in the console with its newest sample";
    EXPECT_EQ(console->logPanel->label->get_text().rfind("four\nMouse: ", 0), 0u) << console->logPanel->label->get_text();
    EXPECT_EQ(console->memoryChart->data->get_maxLength(), 3);
    EXPECT_EQ(console->memoryChart->label->get_text(), "Memory (MB): 0");
    EXPECT_GE(console->memory->get_length(), n) << "the console kept sampling into its own buffer";
}

TEST_F(Playthrough, CarelessRunDiesAndIsRestoredAtTheLastCheckpoint) {
    drawn = [](int) { return false; };
    const Record r = play(readScript("careless.txt"), 600);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LT(r.minHp, 9);
    EXPECT_GE(r.deaths, 2);
    EXPECT_TRUE(r.restoredAtCheckpoint);
    // Every death is past the second checkpoint (row 220 of the 32-pixel grid), before the
    // incinerator on the right wall.
    for (const double y : r.checkpointAtDeath) EXPECT_NEAR(y, 220 * 32, 64);
    ASSERT_TRUE(Main::run);
    EXPECT_TRUE(Main::run->alive);
    EXPECT_EQ(Main::run->deathCount, r.deaths);
    EXPECT_FALSE(r.won);
}

// One seed repeats a run: the careless route's first 600 frames (its deaths and restores come
// by frame 560), played twice from the program's start with the same seed, draw the same frames.
// The second run follows the first's start and end in this process.
TEST_F(Playthrough, TheSameSeedDrawsTheSameFrames) {
    const auto script = readScript("careless.txt");
    drawn = [](int f) { return f % 30 == 0; };
    auto fingerprints = [&] {
        std::vector<std::uint64_t> prints;
        play(script, 600, [&] {
            if (frame % 30 != 0) return;
            std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the frame's pixels
            for (const std::uint32_t p : testsupport::opaque(application->window().readPixels()))
                h = (h ^ p) * 1099511628211ull;
            prints.push_back(h);
        });
        return prints;
    };
    const std::vector<std::uint64_t> first = fingerprints();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Main::run && Main::run->deathCount >= 1) << "the run died and was restored";
    stop();
    start();
    const std::vector<std::uint64_t> second = fingerprints();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "frame " << (i + 1) * 30;
    EXPECT_GT(std::set<std::uint64_t>(first.begin(), first.end()).size(), first.size() / 2) << "the frames move";
}

// Reloads past the ending leave the scene as the first did. The run is sent back to a
// checkpoint on the level's last row of checkpoints, from where it runs on until both ending
// halves are in (they write the endpoint; the finish line is placed), and dies there, three
// times: every time the halves are in, the scene holds the same entities, two halves among them.
TEST_F(Playthrough, ReloadsPastTheEndingLeaveTheSceneAsTheFirstDid) {
    drawn = [](int) { return false; };
    play(readScript("careless.txt"), 80);
    ASSERT_FALSE(HasFatalFailure());
    const auto scene = GameScene::get_current();
    ASSERT_TRUE(scene && GameScene::checkpoint && Main::run) << "the level came up past its first checkpoint";
    // The authored level's last checkpoint (row 530, column 6 of 12), as its trigger records it.
    GameScene::checkpoint->x = (6 + 0.5) * gameContext::Level::TILE_SIZE - scene->level->width * 0.5;
    GameScene::checkpoint->y = (530 + 0.5) * gameContext::Level::TILE_SIZE;
    std::vector<std::int32_t> counts, halves;
    for (int reload = 0; reload < 3; ++reload) {
        Main::run->alive = false;  // reloaded at the scene's next update
        const int limit = frame + 400;
        pump();
        while (frame < limit && !scene->level->triggers.empty()) pump();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(scene->level->triggers.empty()) << "the ending came into view after reload " << reload;
        for (int f = 0; f < 2; ++f) pump();  // the halves enter, then the line
        ASSERT_EQ(game->get_scene(), scene);
        EXPECT_FALSE(scene->player->victory);
        counts.push_back(scene->get_count());
        std::int32_t n = 0;
        for (const auto& e : scene->_update) n += std::dynamic_pointer_cast<gameContext::EndingHalf>(e) != nullptr;
        halves.push_back(n);
    }
    EXPECT_EQ(counts, std::vector<std::int32_t>(3, counts.front())) << "the scene's entities after each reload";
    EXPECT_EQ(halves, std::vector<std::int32_t>(3, 2)) << "the ending halves in the scene after each reload";
}

// A second start in the same process draws as the first did: the first frame of the level
// after "Start Game", from the program's start and again after that program's end, is the same
// picture to the pixel. Everything drawn in it (the horizon's sky and underground, the hills,
// the track's edges, the HUD) must not depend on GL objects kept from the first program's
// window, such as the programs of the shared default shaders.
TEST_F(Playthrough, ASecondStartDrawsTheLevelsFirstFrameAsTheFirstDid) {
    const auto script = readScript("careless.txt");
    auto firstLevelFrame = [&] {
        std::vector<std::uint32_t> pixels;
        play(script, 40, [&] {
            if (pixels.empty() && GameScene::get_current() && game->get_scene() == GameScene::get_current())
                pixels = testsupport::opaque(application->window().readPixels());
        });
        return pixels;
    };
    const std::vector<std::uint32_t> first = firstLevelFrame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(first.empty()) << "the level came up";
    stop();
    start();
    const std::vector<std::uint32_t> second = firstLevelFrame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(second.size(), first.size()) << "the level came up again";
    std::size_t differ = 0;
    for (std::size_t i = 0; i < first.size(); ++i) differ += first[i] != second[i];
    EXPECT_EQ(differ, 0u) << "pixels of the second start's first level frame differ from the first's";
}

// What a run made goes with it. The route is played into the level (enemies of every kind met,
// some of them gone behind), then the game goes back to the title, as a script's write of
// ZAZ.scene takes it there, and "Start Game" begins a second run: once that is up, nothing holds
// the first run's scene, level, player or any entity it had. The program's end lets go of the
// second run's in the same way. Before the first run ends, its scripts' doings are played by
// name: an enemy made and never added keeps itself in its store, an enemy's script keeps the
// scene in a variable, a callback on the scene's signal holds the scene, a tween on the player
// holds the player, and the scene's signals are cleared (the enemies in it go on working). In the
// engine-wide holders, which span scenes, a tween on the global tweener, callbacks on the
// engine's signals and a Toolbelt variable hold the scene and the player: the run's end lets go
// of them too, while what the game itself bound there in code stays.
TEST_F(Playthrough, ARunsObjectsAreFreedOnceTheGameLeavesItsScene) {
    using Held = std::vector<std::weak_ptr<dynamic::Object>>;
    auto hold = [] {
        const auto s = GameScene::get_current();
        Held held{s, s->level, s->player};
        for (const auto& e : s->_update) held.push_back(e);
        return held;
    };
    auto stillHeld = [](const Held& held) {
        std::string out;
        for (const auto& w : held)
            if (const auto o = w.lock()) out += " " + o->dynamicClass()->name();
        return out;
    };
    drawn = [](int) { return false; };
    const auto ticks = std::make_shared<int>(0);
    rovurivo::Signal0::Callback gameOwn;
    play(readScript("route.txt"), 700);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(GameScene::get_current()) << "the level came up";
    Held first = hold();
    ASSERT_TRUE(std::any_of(first.begin(), first.end(),
                            [](const auto& w) { return std::dynamic_pointer_cast<entities::enemies::Enemy>(w.lock()); }))
        << "a script-driven enemy is in the level";
    {
        const auto s = GameScene::get_current();
        const Dynamic made = dynamic::create("entities.enemies.Enemy", {Dynamic(s->level), Dynamic(0.0), Dynamic(0.0),
                                                                        Dynamic("bat"), Dynamic("red")});
        dynamic::call(made, "storageNew", {Dynamic("me"), made});
        first.push_back(made.asObject<dynamic::Object>());
        std::shared_ptr<entities::enemies::Enemy> met;
        for (const auto& e : s->_update)
            if (auto enemy = std::dynamic_pointer_cast<entities::enemies::Enemy>(e)) met = enemy;
        ASSERT_TRUE(met);
        met->mainScript->funcMap->set("game", Dynamic(s));  // as `game = ZAZ.scene;` in its script
        for (const char* signal : {"onResize", "preUpdate", "postUpdate", "preRender", "postRender"})
            dynamic::call(dynamic::get(Dynamic(s), signal), "clear", {});
        for (int f = 0; f < 10; ++f) pump();
        EXPECT_TRUE(met->mainScript->funcMap->exists("start")) << "the enemy's scripts keep their functions";
        // Callbacks holding what they are bound to, as a script's closures over it do.
        const auto holding = [](const Dynamic& held) {
            return Dynamic(dynamic::makeFunction("holds", [held](dynamic::Args) { return held; }));
        };
        dynamic::call(dynamic::get(Dynamic(s), "postUpdate"), "bind", {holding(Dynamic(s))});
        const Dynamic player(s->player);
        dynamic::call(player, "addTween",
                      {dynamic::create("rovurivo.Tween", {Dynamic(1e6), Dynamic(), holding(player)}), Dynamic(true)});
        // The engine-wide holders, as a script binds there: a tween on the global tweener,
        // callbacks on the engine's signals (one counting the steps it is called in), and the
        // Toolbelt's shared variables.
        const Dynamic zaz(dynamic::Registry::global().findClass("rovurivo.ZAZ"));
        const Dynamic engine = dynamic::get(zaz, "engine");
        dynamic::call(dynamic::get(zaz, "tweener"), "addTween",
                      {dynamic::create("rovurivo.Tween", {Dynamic(1e6), Dynamic(), holding(Dynamic(s))}), Dynamic(true)});
        dynamic::call(dynamic::get(engine, "postUpdate"), "bind", {holding(Dynamic(s))});
        dynamic::call(dynamic::get(engine, "preUpdate"), "bind",
                      {Dynamic(dynamic::makeFunction("counts", [held = Dynamic(s), ticks](dynamic::Args) {
                          ++*ticks;
                          return held;
                      }))});
        dynamic::call(dynamic::call(dynamic::get(engine, "onInputPressed"), "resolve", {Dynamic("jump")}), "bind",
                      {holding(player)});
        const Dynamic gamepad(dynamic::Registry::global().findClass("rovurivo.input.Gamepad"));
        dynamic::call(dynamic::get(gamepad, "onConnect"), "bind", {holding(Dynamic(s))});
        const Dynamic toolbelt(dynamic::Registry::global().findClass("scripts.Toolbelt"));
        ASSERT_FALSE(dynamic::get(toolbelt, "map").isNull()) << "the run's enemies loaded the Toolbelt";
        // As a Toolbelt function writes one of its variables: `game = a[0];`.
        scripts::Toolbelt::map->set("game", Dynamic(s));
        // What the game binds there in code stays.
        gameOwn = game->postUpdate.bind([] {});
    }
    const std::size_t refills = game->preUpdate.callbacks.size() - 1;  // the game's own, without the script's
    rovurivo::ZAZ::set_scene(std::make_shared<scenes::TitleScreen>());
    for (int f = 0; f < 40; ++f) pump();
    ASSERT_TRUE(std::dynamic_pointer_cast<scenes::TitleScreen>(game->get_scene())) << "back at the title";
    // Nothing the run bound is called once the game has left it, and what holds the run is gone
    // with its scene; what the game bound in code is still there.
    const int ticksAtTitle = *ticks;
    for (int f = 0; f < 10; ++f) pump();
    EXPECT_EQ(*ticks, ticksAtTitle) << "a callback the run bound on the engine is called at the title";
    EXPECT_EQ(stillHeld(first), "") << "held from the first run at the title";
    EXPECT_TRUE(game->postUpdate.exists(gameOwn));
    EXPECT_EQ(game->preUpdate.callbacks.size(), refills);
    application->injectKey(testsupport::keyCode("SPACE"), true);
    pump();
    application->injectKey(testsupport::keyCode("SPACE"), false);
    for (int f = 0; f < 60; ++f) pump();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(GameScene::get_current() && game->get_scene() == GameScene::get_current()) << "the second run came up";
    EXPECT_EQ(stillHeld(first), "") << "held from the first run";
    // The second run's enemies load the Toolbelt afresh.
    ASSERT_TRUE(scripts::Toolbelt::map);
    EXPECT_FALSE(scripts::Toolbelt::map->exists("game"));
    const Held second = hold();
    stop();
    EXPECT_EQ(stillHeld(second), "") << "held from the second run after the program's end";
}

// The title menu as a player works it: "down" and "up" move the selection and wrap around,
// "Options" leaves the title as it is, and "Exit" ends the program's frame loop with exit code 0.
TEST_F(Playthrough, TheTitleMenuIsWorkedByItsKeysAndExitEndsTheProgramWithZero) {
    drawn = [](int) { return false; };
    for (int f = 0; f < 20; ++f) pump();
    ASSERT_FALSE(HasFatalFailure());
    const auto title = std::dynamic_pointer_cast<scenes::TitleScreen>(game->get_scene());
    ASSERT_TRUE(title) << "the title comes first";
    const auto menu = std::dynamic_pointer_cast<ui::TitleMenu>(title->menu);
    ASSERT_TRUE(menu);
    const auto selected = [&] { return menu->options[0][static_cast<std::size_t>(menu->selector.y)]->words; };
    const auto press = [&](const char* key) {
        application->injectKey(testsupport::keyCode(key), true);
        pump();
        application->injectKey(testsupport::keyCode(key), false);
        for (int f = 0; f < 3; ++f) pump();
    };
    EXPECT_EQ(selected(), "Start Game");
    press("S");
    EXPECT_EQ(selected(), "Options");
    press("SPACE");
    ASSERT_FALSE(HasFatalFailure()) << "confirming Options ends nothing";
    EXPECT_EQ(game->get_scene(), title);
    EXPECT_FALSE(GameScene::get_current());
    press("W");
    press("W");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(selected(), "Exit") << "up from the first option wraps to the last";
    application->injectKey(testsupport::keyCode("SPACE"), true);
    platform::Lib::advanceClock(FRAME_MS);
    EXPECT_FALSE(application->pumpFrames(1)) << "Exit ends the frame loop";
    EXPECT_EQ(application->exitCode(), 0);
}

// A long unattended run (tools/sh/soak.sh): the route played again and again, each lap a whole
// start and end of the program, for VANTOR_SOAK_SECONDS. Every lap must win, and the memory the
// process holds between laps must not grow after the first lap (caches and the driver settle
// there). Skipped unless the variable is set.
TEST_F(Playthrough, SoakTheRouteInLaps) {
    const char* text = std::getenv("VANTOR_SOAK_SECONDS");
    if (!text) GTEST_SKIP() << "set VANTOR_SOAK_SECONDS to run the route in laps";
    const double seconds = std::strtod(text, nullptr);
    ASSERT_GT(seconds, 0) << "VANTOR_SOAK_SECONDS must be a positive number of seconds";
    const auto script = readScript("route.txt");
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::size_t> held;  // live bytes after each lap's program has ended
    for (int lap = 1;; ++lap) {
        const Record r = play(script, 4000);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(r.won) << "lap " << lap;
        stop();
        held.push_back(liveBytes());
        std::printf("lap %d: won %d, live bytes after the lap %zu\n", lap, r.won, held.back());
        std::fflush(stdout);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        start();
        if (elapsed >= seconds && lap >= 3) break;
    }
    // Lap two is the reference: the first lap's end still fills lazily made caches.
    for (std::size_t i = 2; i < held.size(); ++i)
        EXPECT_LE(held[i], held[1] + 256 * 1024) << "live memory grew by lap " << i + 1;
}

}  // namespace
