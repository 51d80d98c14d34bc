// The campaign's start values and its view by name.

#include "game/PerCampaignInfo.hpp"

#include "dynamic/Registry.hpp"

// Gives the campaign its start values and lets scripts work on the live object: a view shares
// ownership of it, so a write by name reaches the same campaign from which
// PerRunInfo::resetOnDeath takes the hit points.
PerCampaignInfo::PerCampaignInfo() {
    isNightmarathon = false;
    hpLimit = 9;
}

dynamic::Dynamic CampaignView::of(const std::shared_ptr<PerCampaignInfo>& campaign) {
    return campaign ? dynamic::Dynamic(std::make_shared<CampaignView>(campaign)) : dynamic::Dynamic();
}

void CampaignView::registerClass(dynamic::Registry& registry) {
    registry.klass<CampaignView>("PerCampaignInfo")
        .property("hpLimit", [](CampaignView& v) { return v.campaign->hpLimit; },
                  [](CampaignView& v, std::int32_t n) { v.campaign->hpLimit = n; })
        .property("isNightmarathon", [](CampaignView& v) { return v.campaign->isNightmarathon; },
                  [](CampaignView& v, bool b) { v.campaign->isNightmarathon = b; })
        .property("completion", [](CampaignView& v) { return v.campaign->get_completion(); });
}
