#include "game/PerCampaignInfo.hpp"

PerCampaignInfo::PerCampaignInfo() {
    isNightmarathon = false;
    hpLimit = 9;
}
