// Main's class-wide state by name, as the enemy scripts and the console reach it: the settings
// written and read back, the per-scene state and the campaign read only (Main alone makes and
// drops them), and the campaign's own settings reached on the program's one campaign.

#include "CoreFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "game/GameSetup.hpp"
#include "game/ui/dialogue/DialogueHandler.hpp"
#include "support/ByNameTable.hpp"

using dynamic::Dynamic;
using gametest::CoreFixture;
using testsupport::addCalls;
using testsupport::checkMembers;
using testsupport::Member;
using enum testsupport::Reach;

namespace {

using MainByNameTest = CoreFixture;

TEST_F(MainByNameTest, TheGameWideStateByName) {
    GameSetup::registerClasses(dynamic::Registry::global());
    auto& game = makeEngine();
    Main::doTitle = false;
    game.init();
    const Dynamic cls(dynamic::Registry::global().findClass("Main"));
    std::vector<Member> members = {
        {"fps", RW}, {"doTitle", RW}, {"run", RO}, {"hud", RO}, {"splash", RO}, {"campaign", RO}, {"dialogue", RO},
    };
    addCalls(members, {"changeScene"});
    checkMembers(cls, "Main", members);
    EXPECT_EQ(dynamic::get(cls, "dialogue").asObject<ui::dialogue::DialogueHandler>(), Main::dialogue);

    // The campaign read is the program's own: a write through it lands.
    const Dynamic campaign = dynamic::get(cls, "campaign");
    std::vector<Member> settings = {{"hpLimit", RW}, {"isNightmarathon", RW}, {"completion", RO}};
    addCalls(settings, {"get_completion"});
    checkMembers(campaign, "PerCampaignInfo", settings);
    dynamic::set(dynamic::get(cls, "campaign"), "hpLimit", Dynamic(4));
    EXPECT_EQ(Main::campaign->hpLimit, 4);
    EXPECT_EQ(dynamic::get(campaign, "hpLimit"), Dynamic(4));
    EXPECT_EQ(dynamic::call(campaign, "get_completion", {}), Dynamic(0.0));
}

}  // namespace
