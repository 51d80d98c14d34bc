#pragma once
// The one place where the interface reaches the game-wide state it reads: the run state and the
// campaign of the current game scene, the draw-layer table by name, starting a new game and
// ending the program. Everything else in the interface goes through these functions.

#include <cstdint>
#include <string>

class PerRunInfo;
class PerCampaignInfo;

namespace ui::link {

// The run state of the current game scene, or null outside a game scene.
PerRunInfo* run();
// The campaign settings, or null before the game has started.
PerCampaignInfo* campaign();
// The draw layer of an interface layer name ("HUD", "SPLASH", "DIALOGUE", "MENU").
std::int32_t layer(const std::string& name);
// Replaces the current scene with a new game scene.
void startGame();
// Ends the program with exit code 0.
void exitGame();

}  // namespace ui::link
