// One run's counters: the run clock, the restore after a death, the streak and the summary
// figures, and the run's members by name.

#include "game/PerRunInfo.hpp"

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"

#include "game/Main.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/scenes/GameScene.hpp"
#include "platform/Lib.hpp"
#include "num/Numbers.hpp"

// Counts what happens in one run and pays out its streak rewards. Construction stamps the clock
// and uses resetOnDeath to fill in the starting hit points; after that increaseStreak and
// cancelStreak move the streak, and getSummary works out the figures at the moment of the call. A
// restore leaves highestStreak and timeStarted alone, so the summary spans the whole run, deaths
// included.
const std::vector<std::string> PerRunInfo::rewardItems = {
    "gameContext.items.SoccerBallItem", "gameContext.items.BuddyItem", "gameContext.items.BombItem"};

double PerRunInfo::clockSeconds() { return platform::Lib::getTimer() / 1000.0; }

PerRunInfo::PerRunInfo(const std::shared_ptr<scenes::GameScene>& _scene) {
    deathCount = 0;
    timeStarted = 0.0;
    alive = true;
    highestStreak = 0;
    streak = 0;
    total = 0;
    scene = _scene;
    timeStarted = clockSeconds();
    resetOnDeath();
    // resetOnDeath has just counted a restore, so deathCount stands at 1 here; without this line a
    // fresh run would report one death.
    deathCount = 0;
}

void PerRunInfo::resetOnDeath(std::int32_t _total) {
    total = _total;
    // Without a campaign (nothing started the game) the campaign's default limit applies.
    playerHP = Main::campaign ? Main::campaign->hpLimit : PerCampaignInfo().hpLimit;
    deathCount = num::add(deathCount, 1);
    streak = 0;
}

void PerRunInfo::increaseStreak() {
    total = num::add(total, 1);
    streak = num::add(streak, 1);
    if (streak > highestStreak) highestStreak = streak;
    // Testing for equality pays each step once per climb: 11 to 19 give nothing, and a streak
    // broken after 10 can earn the first reward again. At 20, k is 2 and rewardItems[1] is added.
    if (streak == 10 || streak == 20 || streak == 30) {
        const std::size_t k = static_cast<std::size_t>(streak / 10);
        // If the scene is already gone the reward is skipped, though the counters above have
        // moved.
        if (auto s = scene.lock()) s->player->inventory->addConsumable(rewardItems[k - 1]);
    }
}

void PerRunInfo::cancelStreak() { streak = 0; }

PerRunInfo::Summary PerRunInfo::getSummary() const {
    Summary s;
    s.deaths = deathCount;
    s.time = clockSeconds() - timeStarted;
    s.total = total;
    s.streak = highestStreak;
    return s;
}

// By name: the run's counters and flags, its scene, and the streak operations.
void PerRunInfo::registerClass(dynamic::Registry& registry) {
    registry.klass<PerRunInfo>("PerRunInfo")
        .property("scene", &PerRunInfo::get_scene)
        .field("total", &PerRunInfo::total)
        .field("streak", &PerRunInfo::streak)
        .field("highestStreak", &PerRunInfo::highestStreak)
        .field("playerHP", &PerRunInfo::playerHP)
        .field("alive", &PerRunInfo::alive)
        .field("timeStarted", &PerRunInfo::timeStarted)
        .field("deathCount", &PerRunInfo::deathCount)
        .method("resetOnDeath", &PerRunInfo::resetOnDeath, dynamic::defaults(0))
        .method("increaseStreak", &PerRunInfo::increaseStreak)
        .method("cancelStreak", &PerRunInfo::cancelStreak)
        .method("getSummary", [](PerRunInfo& run) {
            const Summary s = run.getSummary();
            // The record is a copy, so a script that changes it leaves the run untouched.
            auto out = dynamic::Dynamic::record();
            dynamic::set(out, "deaths", dynamic::Dynamic(s.deaths));
            dynamic::set(out, "time", dynamic::Dynamic(s.time));
            dynamic::set(out, "total", dynamic::Dynamic(s.total));
            dynamic::set(out, "streak", dynamic::Dynamic(s.streak));
            return out;
        });
}
