#pragma once
// The campaign-wide settings: one object for the whole program, made by Main::init.

#include <cstdint>

class PerCampaignInfo {
public:
    PerCampaignInfo();

    // The player's hit points at the start of a run and after each checkpoint restore.
    std::int32_t hpLimit = 9;
    bool isNightmarathon = false;

    // The share of the campaign completed; campaigns have no progress yet, so always 0.
    double get_completion() const { return 0.0; }
};
