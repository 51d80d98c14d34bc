#pragma once
// The debug console's panel of the engine's current scene's layers: a title with the scene's
// class name and one row per layer that holds entities, in the scene's drawing order, showing
// the layer number and its entity count, green while the layer is shown and red while hidden.
// Clicking a row hides or shows its layer. Rows are made as needed and never removed; rows
// beyond the scene's layer count carry no layer and are hidden.

#include <cstdint>
#include <memory>
#include <optional>

#include "num/Numbers.hpp"  // used by EntityList
#include "rovurivo/EntityList.hpp"

namespace rovurivo::graphics::text {
class BitmapText;
}
namespace rovurivo::input {
class MouseManager;
}

namespace rovurivo::debug {

namespace _LayerList {

// One row of the layer list.
class LayerToggle : public Entity {
public:
    static std::shared_ptr<LayerToggle> create(input::MouseManager& mouseManager);
    LayerToggle();

    std::optional<std::int32_t> layerNumber;
    std::shared_ptr<graphics::text::BitmapText> label;

    void update() override;
    void onClick();
    void onEnter();
    void onExit();
};

}  // namespace _LayerList

class LayerList : public EntityList<_LayerList::LayerToggle> {
public:
    static void registerClass(dynamic::Registry& registry);
    static std::shared_ptr<LayerList> create(std::shared_ptr<input::MouseManager> mouseManager);
    explicit LayerList(std::shared_ptr<input::MouseManager> mouseManager);

    double alpha = 0.5;
    // Not owned: the manager holds the panel, so a strong link back would never be freed.
    std::weak_ptr<input::MouseManager> mouseManager;
    std::shared_ptr<graphics::text::BitmapText> sceneLabel;
    std::int32_t childY = 8;

    void update() override;
    void render(Camera& camera) override;
    void onEnter() { alpha = 0.75; }
    void onExit() { alpha = 0.5; }
};

}  // namespace rovurivo::debug
