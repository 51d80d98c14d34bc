#pragma once
// The counters of one run through a game scene: collectibles taken, the current and highest
// streak, the player's hit points, whether the run is alive, its start time and the number of
// checkpoint restores. A streak of exactly 10, 20 or 30 earns a consumable for the player.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace scenes {
class GameScene;
}

class PerRunInfo : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);
    // What the run summary shows.
    struct Summary {
        std::int32_t deaths = 0;
        double time = 0;  // seconds since the run began
        std::int32_t total = 0;
        std::int32_t streak = 0;  // the highest streak of the run
    };

    // The streak rewards by full class name: entry i is given at a streak of 10 * (i + 1).
    static const std::vector<std::string> rewardItems;

    // The run's scene is held weakly: the scene owns the entities that reach the run, and the
    // run lives in Main::run, so a strong reference would keep a finished scene alive.
    explicit PerRunInfo(const std::shared_ptr<scenes::GameScene>& _scene);

    std::weak_ptr<scenes::GameScene> scene;
    std::int32_t total = 0;
    std::int32_t streak = 0;
    std::int32_t highestStreak = 0;
    std::int32_t playerHP = 0;
    bool alive = true;
    double timeStarted = 0;
    std::int32_t deathCount = 0;

    // The run's scene, or null once it is gone.
    std::shared_ptr<scenes::GameScene> get_scene() const { return scene.lock(); }

    // Back from a checkpoint: the total given, full hit points, no streak, one more restore.
    void resetOnDeath(std::int32_t _total = 0);
    // One collectible taken.
    void increaseStreak();
    // A collectible missed.
    void cancelStreak();
    Summary getSummary() const;

    // The platform clock in seconds.
    static double clockSeconds();
};
