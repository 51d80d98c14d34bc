// The level's enemy entries: each kind becomes its enemy, held back until the view reaches it,
// the authored level places every kind before the finish, and a beam bot whose interval is
// negative is refused when the file is loaded, naming the entry.

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "../level/LevelFixture.hpp"
#include "dynamic/Registry.hpp"
#include "game/entities/enemies/Enemy.hpp"
#include "game/entities/enemies/EnemyClasses.hpp"
#include "game/entities/enemies/prototype/BeamBot.hpp"
#include "game/entities/enemies/prototype/MagBot.hpp"
#include "game/entities/enemies/prototype/Mine.hpp"
#include "game/entities/enemies/prototype/RocketBot.hpp"
#include "game/gameContext/triggers/EntitySpawnTrigger.hpp"
#include "game/scripts/EnemyScript.hpp"
#include "support/PeakMemory.hpp"

namespace enemytest {
namespace {

using entities::enemies::Enemy;
using entities::enemies::prototype::BeamBot;
using entities::enemies::prototype::MagBot;
using entities::enemies::prototype::Mine;
using entities::enemies::prototype::RocketBot;
using gameContext::triggers::EntitySpawnTrigger;

// Loads level files and inspects the triggers they produce, without running the game: a spawn
// trigger already holds its built entity, so kind, position, beam angle and mine speed can be read
// straight after loading. SetUp registers the enemy classes before a test loads anything, and
// enemies() turns the trigger list into a lookup by kind that both tests query. The first test
// checks the authored level; the second writes small levels to a temporary file, one valid and the
// rest each with one fault that the load must report.
class LevelEnemiesTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        entities::enemies::registerEnemyClasses(dynamic::Registry::global());
        entities::enemies::resetEnemyClasses();
    }
    void TearDown() override {
        entities::enemies::resetEnemyClasses();
        LevelFixture::TearDown();
    }
    // The kind of each spawned enemy with its along-track position.
    std::multimap<std::string, std::shared_ptr<rovurivo::Entity>> enemies(gameContext::Level& l) {
        // A multimap, since a level may hold several of one kind; equal keys keep the order of the
        // triggers.
        std::multimap<std::string, std::shared_ptr<rovurivo::Entity>> out;
        for (const auto& t : l.triggers) {
            auto s = std::dynamic_pointer_cast<EntitySpawnTrigger>(t);
            // Triggers that spawn nothing, such as the finish, fail the cast and are skipped.
            if (!s) continue;
            const auto& e = s->entity;
            if (dynamic_cast<RocketBot*>(e.get())) out.emplace("rocketbot", e);
            if (dynamic_cast<MagBot*>(e.get())) out.emplace("magbot", e);
            if (dynamic_cast<BeamBot*>(e.get())) out.emplace("beambot", e);
            if (dynamic_cast<Mine*>(e.get())) out.emplace("mine", e);
            // Script-driven enemies share one class, so the main script's name tells them apart:
            // kind "bat" with variant "red" is listed as "script:bat-red".
            if (auto* se = dynamic_cast<Enemy*>(e.get())) out.emplace("script:" + se->mainScript->name(), e);
        }
        return out;
    }
};

TEST_F(LevelEnemiesTest, AuthoredLevelPlacesEveryEnemyKindBeforeTheFinish) {
    gameContext::Level& l = load("levels/prototype1.json");
    const auto found = enemies(l);
    for (const char* kind : {"rocketbot", "magbot", "beambot", "mine", "script:bat-red", "script:crawler-green"})
        EXPECT_GE(found.count(kind), 1u) << kind;
    // Stays 0 if no endpoint trigger is found, and the assertion below then ends the test before
    // positions are compared with a meaningless finish.
    double finish = 0;
    for (const auto& t : l.triggers)
        if (t->cbdata.at("block") == "endpoint") finish = t->y;
    ASSERT_GT(finish, 0);
    for (const auto& [kind, e] : found) {
        EXPECT_LT(e->get_y(), finish) << kind;
        // Within the pipe, between its walls.
        EXPECT_LT(std::abs(e->get_x()), l.width * 0.5 - 32) << kind;
    }
    // Beam bots whose interval fires: one beaming along the track, one across it.
    auto beams = found.equal_range("beambot");
    std::vector<double> angles;
    for (auto it = beams.first; it != beams.second; ++it) {
        auto beam = std::dynamic_pointer_cast<BeamBot>(it->second);
        EXPECT_GT(beam->shootTime, 0);
        angles.push_back(beam->angle);
    }
    // Sorted so that the order of the entries in the level file doesn't matter. The comparison is
    // exact, so a third beam bot in the authored level fails it too.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<double>{0, 90}));
}

TEST_F(LevelEnemiesTest, EnemyEntriesAndTheirFaults) {
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const std::string path = ::testing::TempDir() + "enemies_level_" + std::to_string(getpid()) + ".json";
    auto writeLevel = [&](const std::string& objects) {
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the level is loaded. Each call replaces the previous level.
        std::ofstream(path) << R"({"width":4,"height":40,"layers":1,"data":[{"layer":0,"map":[)" << objects << "]}]}";
    };
    writeLevel(R"({"x":1,"y":5,"block":"rocketbot"},{"x":1,"y":6,"block":"magbot"},)"
               R"({"x":1,"y":7,"block":"beambot","interval":2},{"x":1,"y":8,"block":"mine"},)"
               R"({"x":2,"y":9,"block":"mine","move_direction":270})");
    gameContext::Level& l = load(path);
    const auto found = enemies(l);
    // One rocket bot, one mag bot, one beam bot and two mines; an entity matching two kinds would
    // be listed twice and break the count.
    EXPECT_EQ(found.size(), 5u);
    auto mines = found.equal_range("mine");
    std::vector<double> dys;
    for (auto it = mines.first; it != mines.second; ++it) dys.push_back(std::dynamic_pointer_cast<Mine>(it->second)->dy);
    ASSERT_EQ(dys.size(), 2u);
    // The mine without a direction stays still along the track, and the one with 270 gets a dy of
    // 6. The tolerance allows for rounding, and either order is accepted.
    EXPECT_TRUE((dys[0] == 0 && std::abs(dys[1] - 6) < 1e-9) || (dys[1] == 0 && std::abs(dys[0] - 6) < 1e-9));
    EXPECT_EQ(std::dynamic_pointer_cast<BeamBot>(found.find("beambot")->second)->angle, 0);

    // A null objects pointer stands for the generated level of 5000 entries.
    struct Case {
        const char* objects;
        const char* fault;
    };
    for (const auto& c : {Case{R"({"x":1,"y":7,"block":"beambot","interval":-0.5})", "\"interval\" of a beam bot is negative"},
                          Case{R"({"x":1,"y":7,"block":"enemy","kind":"bat"})", "\"variant\""},
                          Case{R"({"x":1,"y":7,"block":"enemy","kind":3,"variant":"red"})", "\"kind\""},
                          // A kind with no script: the file, the entry and the script are named.
                          Case{R"({"x":1,"y":6,"block":"boost"},{"x":1,"y":7,"block":"enemy","kind":"dragon","variant":"red"})",
                               ": layer 0, entry 1 (\"enemy\" dragon red): Cannot read enemy script dragon-red.hx"},
                          // More script enemies than a level may place are refused before any is made.
                          Case{nullptr, "layer 0, entry 4096 (\"enemy\" bat red): the level places more than 4096 objects"}}) {
        if (!c.objects) {
            std::string many;
            // Entries count from 0, so entry 4096 is the 4097th and the first over the limit; it
            // lands at x 0, y 256.
            for (int i = 0; i < 5000; ++i)
                many += (i ? "," : "") + std::string(R"({"x":)") + std::to_string(i % 4) + ",\"y\":" + std::to_string(i / 16) +
                        R"(,"block":"enemy","kind":"bat","variant":"red"})";
            writeLevel(many);
        } else {
            writeLevel(c.objects);
        }
        // Started after the level text is built and written, so the growth measured is that of the
        // load.
        const testsupport::PeakMemory peak;
        auto fresh = gameContext::Level::create();
        try {
            fresh->init(path);
            // Reached only if the load accepted the faulty level; it leaves the test, so later
            // cases don't run.
            FAIL() << c.objects;
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
        // The limit is 64 MiB. For the 5000 entries it checks that the refusal comes before the
        // enemies take up memory.
        EXPECT_LT(peak.growth(), std::size_t(64) << 20) << (c.objects ? c.objects : "5000 script enemies");
    }
}

}  // namespace
}  // namespace enemytest
