// The run's counters, the streak rewards at exactly 10, 20 and 30, restores and the summary.
#include "CoreFixture.hpp"
#include "dynamic/Access.hpp"
#include "game/entities/Player.hpp"
#include "game/gameContext/IWatcher.hpp"
#include "game/gameContext/InGameInventory.hpp"
#include "game/gameContext/Item.hpp"

using gametest::CoreFixture;
using scenes::GameScene;

namespace {

// A reward kind standing in for any kind this build does not have.
class RewardProbe : public gameContext::Item {
public:
    // The watcher records the item's class name, so the name passed here has to be the reward's
    // registered one for the lists to match.
    RewardProbe(gameContext::InGameInventory& i, std::string name) : Item("graphics/speedpad.png", i, std::move(name)) {}
};

// The streak rewards reach the player's inventory; a watcher records each one it receives.
class RunStateTest : public CoreFixture {
protected:
    std::shared_ptr<GameScene> scene;
    std::vector<std::string> given;
    // The reward names this fixture registered itself. TearDown erases just these and leaves kinds
    // that were there before.
    std::vector<std::string> probes;
    std::shared_ptr<gameContext::IWatcher> watcher = std::make_shared<gameContext::IWatcher>();
    // No engine is started here, so the campaign is made by hand; a run takes its hit points from
    // it. The reward kinds are registered before any streak is counted, and the inventory is
    // emptied so that the first reward finds room.
    void SetUp() override {
        CoreFixture::SetUp();
        Main::campaign = std::make_shared<PerCampaignInfo>();
        auto& classes = gameContext::InGameInventory::itemClasses();
        for (const auto& name : PerRunInfo::rewardItems)
            if (!classes.count(name)) {
                probes.push_back(name);
                gameContext::InGameInventory::registerItemClass(
                    name, [name](gameContext::InGameInventory& i) { return std::make_shared<RewardProbe>(i, name); });
            }
        scene = std::make_shared<GameScene>();
        scene->player->inventory->emptyConsumables();
        // Also told of removals, so only additions are recorded. The name is stored before the
        // list is cleared.
        watcher->notify = [this](const std::shared_ptr<gameContext::Item>& item, bool added) {
            if (added) given.push_back(item->_class);
            // Room for the next reward: the inventory holds three at most.
            if (added) scene->player->inventory->consumableItems.clear();
        };
        scene->player->inventory->registerActiveItemWatcher(watcher);
    }
    void TearDown() override {
        scene.reset();
        for (const auto& name : probes) gameContext::InGameInventory::itemClasses().erase(name);
        CoreFixture::TearDown();
    }
};

TEST_F(RunStateTest, ANewRunStartsCleanWithTheCampaignsHitPoints) {
    Main::campaign->hpLimit = 5;
    PerRunInfo run(scene);
    EXPECT_EQ(run.get_scene(), scene);
    EXPECT_EQ(run.total, 0);
    EXPECT_EQ(run.streak, 0);
    EXPECT_EQ(run.highestStreak, 0);
    EXPECT_EQ(run.playerHP, 5);
    EXPECT_TRUE(run.alive);
    EXPECT_EQ(run.deathCount, 0) << "the restore counted by the constructor is undone";
    // The base sets the manual clock to 1000 milliseconds, which the run keeps as 1.0 second.
    EXPECT_EQ(run.timeStarted, 1.0);
}

TEST_F(RunStateTest, StreakRewardsOnlyAtExactlyTenTwentyAndThirty) {
    PerRunInfo run(scene);
    struct Step {
        int pickups;
        std::vector<std::string> given;
    };
    // The pickups add up to streaks of 9, 10, 11, 20, 30 and 45, and each row lists all rewards
    // given so far. The row at 11 shows that passing 10 does not pay twice, and the last one that
    // 40 earns nothing, although it is a multiple of ten.
    const std::vector<Step> table = {
        {9, {}},
        {1, {"gameContext.items.SoccerBallItem"}},
        {1, {"gameContext.items.SoccerBallItem"}},
        {9, {"gameContext.items.SoccerBallItem", "gameContext.items.BuddyItem"}},
        {10, {"gameContext.items.SoccerBallItem", "gameContext.items.BuddyItem", "gameContext.items.BombItem"}},
        {15, {"gameContext.items.SoccerBallItem", "gameContext.items.BuddyItem", "gameContext.items.BombItem"}},
    };
    int count = 0;
    for (const auto& s : table) {
        for (int i = 0; i < s.pickups; ++i) run.increaseStreak();
        count += s.pickups;
        EXPECT_EQ(given, s.given) << "after " << count << " pickups";
    }
    EXPECT_EQ(run.total, 45);
    EXPECT_EQ(run.highestStreak, 45);
}

TEST_F(RunStateTest, ABrokenStreakEarnsTheRewardAgainAndKeepsTheHighest) {
    PerRunInfo run(scene);
    // The first reward falls at 10 of these 12. After the cancel the count starts from 0, so ten
    // more pickups reach 10 again and earn the same reward, while the highest stays at 12.
    for (int i = 0; i < 12; ++i) run.increaseStreak();
    run.cancelStreak();
    EXPECT_EQ(run.streak, 0);
    EXPECT_EQ(run.total, 12);
    for (int i = 0; i < 10; ++i) run.increaseStreak();
    EXPECT_EQ(given.size(), 2u);
    EXPECT_EQ(given.back(), "gameContext.items.SoccerBallItem");
    EXPECT_EQ(run.highestStreak, 12);
}

TEST_F(RunStateTest, RestoreAndSummary) {
    PerRunInfo run(scene);
    for (int i = 0; i < 7; ++i) run.increaseStreak();
    run.playerHP = 2;
    run.alive = false;
    // The argument replaces the total of 7 and is not added to it, which would give 19. The hit
    // points return to the campaign's limit of 9.
    run.resetOnDeath(12);
    EXPECT_EQ(run.total, 12);
    EXPECT_EQ(run.streak, 0);
    EXPECT_EQ(run.playerHP, 9);
    EXPECT_EQ(run.deathCount, 1);
    EXPECT_EQ(run.highestStreak, 7);
    EXPECT_FALSE(run.alive) << "the caller marks the run alive";

    // The clock goes from 1000 to 3500, and 3.5 - 1.0 gives 2.5 seconds.
    platform::Lib::advanceClock(2500);
    const auto s = run.getSummary();
    EXPECT_EQ(s.deaths, 1);
    EXPECT_DOUBLE_EQ(s.time, 2.5) << "seconds since the run began, not since the program started";
    EXPECT_EQ(s.total, 12);
    EXPECT_EQ(s.streak, 7) << "the highest streak, not the current one";
}

// A script asks the run for its summary by name: the same four figures, as a record.
TEST_F(RunStateTest, TheSummaryByNameIsARecordOfTheFourFigures) {
    const auto run = std::make_shared<PerRunInfo>(scene);
    // Four pickups, a break and one more leave a current streak of 1 and a highest of 4, so the
    // record shows which of the two it carries.
    for (int i = 0; i < 4; ++i) run->increaseStreak();
    run->cancelStreak();
    run->increaseStreak();
    run->resetOnDeath(5);
    platform::Lib::advanceClock(1250);
    const dynamic::Dynamic s = dynamic::call(dynamic::Dynamic(run), "getSummary", {});
    EXPECT_EQ(dynamic::get(s, "deaths"), dynamic::Dynamic(1));
    EXPECT_EQ(dynamic::get(s, "time"), dynamic::Dynamic(1.25));
    EXPECT_EQ(dynamic::get(s, "total"), dynamic::Dynamic(5));
    EXPECT_EQ(dynamic::get(s, "streak"), dynamic::Dynamic(4)) << "the highest streak";
}

TEST_F(RunStateTest, AStreakRewardAfterTheSceneIsGoneIsDropped) {
    PerRunInfo run(scene);
    // The player and its inventory go with the scene, so the reward due at the tenth pickup has
    // nowhere to go. The run must cope with that and still count the streak. The watcher itself
    // lives on in the fixture and would record a delivery.
    scene.reset();
    for (int i = 0; i < 10; ++i) run.increaseStreak();
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(run.streak, 10);
}

}  // namespace
