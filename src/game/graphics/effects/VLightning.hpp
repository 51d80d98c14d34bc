#pragma once
// One lightning piece of a gravity switch: a half-transparent picture that shows a random
// frame and flip each update, may drift along the track, fades out and removes itself at its
// seventh update.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/entities/BendEntity.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics {
class Spritemap;
}

namespace graphics::effects {

class VLightning : public entities::BendEntity {
public:
    static void registerClass(dynamic::Registry& registry);
    // kind 0 "white", 1 plain, 2 "start" (80 wide), any other "startside".
    VLightning(const std::shared_ptr<entities::CartesianEntity>& l, double x, double y, std::int32_t kind,
               std::int32_t side, std::int32_t yside);

    std::shared_ptr<rovurivo::graphics::Spritemap> s;
    std::int32_t kind = 0;
    std::int32_t side = 1;
    std::int32_t yside = 0;

    void added() override;
    void update() override;
};

}  // namespace graphics::effects
