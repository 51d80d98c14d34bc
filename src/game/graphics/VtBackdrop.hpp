#pragma once
// A repeating background picture that follows the bent track: a far layer of the level. It is
// placed in the world and seen through the camera like the level itself, shifted by (1 - scroll
// factor) times the flat displacement of the view centre from its place at the start of the
// track (plus, vertically, half the level graphics' height less half the engine's height), so
// that it lags behind the view; then it tiles the screen. The view's place on the track is the
// running game's track camera (while a game scene draws, its camera holds the flat place).
//
// Only render is replaced: drawn pixel-perfect (the graphic's or the camera's pixelSnapping
// set), it draws as a plain engine backdrop without the track offset. Unlike the engine's
// backdrop, pixel snapping is off after construction.

#include <memory>

#include "rovurivo/ImageType.hpp"
#include "rovurivo/graphics/tile/Backdrop.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {
class Entity;
}
namespace entities {
class CartesianEntity;
}

namespace graphics {

class VtBackdrop : public rovurivo::graphics::tile::Backdrop {
public:
    static void registerClass(dynamic::Registry& registry);
    // lg: the level graphics that own this picture (not owned here; their height enters the
    // vertical offset; they clear it when they go, VtLevelGraphics' destructor); l: the level
    // whose track transform places the picture.
    VtBackdrop(rovurivo::Entity* lg, std::shared_ptr<entities::CartesianEntity> l, const rovurivo::ImageType& ssource,
               bool repeatX = true, bool repeatY = true);
    static std::shared_ptr<VtBackdrop> create(rovurivo::Entity* lg, std::shared_ptr<entities::CartesianEntity> l,
                                              const rovurivo::ImageType& ssource, bool repeatX = true,
                                              bool repeatY = true) {
        return Graphic::make<VtBackdrop>(lg, std::move(l), ssource, repeatX, repeatY);
    }

    std::shared_ptr<entities::CartesianEntity> level;
    rovurivo::Entity* lg = nullptr;

    // Fails with "Null Object Reference" without a level, level graphics, track transform or
    // current scene.
    void render(const rovurivo::math::Vector2& point, rovurivo::Camera& camera) override;
};

}  // namespace graphics
