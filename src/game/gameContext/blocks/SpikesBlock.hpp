#pragma once
// Spikes: hurt the player on contact; when added they turn to lie against a solid neighbour
// cell. Two 38 x 20 frames alternate 16 times a second by the clock.

#include "game/gameContext/blocks/ContactBlock.hpp"

namespace rovurivo::graphics {
class Spritemap;
}

namespace gameContext::blocks {

class SpikesBlock : public ContactBlock {
public:
    static std::shared_ptr<SpikesBlock> create(const std::shared_ptr<Level>& l, double _x = 0, double _y = 0) {
        return std::make_shared<SpikesBlock>(l, _x, _y);
    }
    SpikesBlock(const std::shared_ptr<Level>& l, double _x = 0, double _y = 0);

    std::shared_ptr<rovurivo::graphics::Spritemap> s;

    void added() override;
    void update() override;
    void execute(const dynamic::Dynamic& args) override;
};

}  // namespace gameContext::blocks
