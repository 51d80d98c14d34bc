#pragma once
// The campaign-wide settings: one object for the whole program, made by Main::init.

#include <cstdint>
#include <memory>

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

class PerCampaignInfo {
public:
    PerCampaignInfo();

    // The player's hit points at the start of a run and after each checkpoint restore.
    std::int32_t hpLimit = 9;
    bool isNightmarathon = false;

    // The share of the campaign completed; campaigns have no progress yet, so always 0.
    double get_completion() const { return 0.0; }
};

// The campaign by name ("PerCampaignInfo"): its two settings read and written on the
// program's own object, and `completion` read only. The view keeps the campaign alive while
// it is held.
class CampaignView : public dynamic::Object {
public:
    explicit CampaignView(std::shared_ptr<PerCampaignInfo> campaign) : campaign(std::move(campaign)) {}
    static void registerClass(dynamic::Registry& registry);
    // A view of the campaign, or null for none.
    static dynamic::Dynamic of(const std::shared_ptr<PerCampaignInfo>& campaign);
    std::shared_ptr<PerCampaignInfo> campaign;
};
