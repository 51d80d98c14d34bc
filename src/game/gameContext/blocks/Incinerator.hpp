#pragma once
// An incinerator: ends the run's life on contact; shows a random frame every update.

#include "game/gameContext/blocks/ContactBlock.hpp"

namespace rovurivo::graphics {
class Spritemap;
}

namespace gameContext::blocks {

class Incinerator : public ContactBlock {
public:
    static std::shared_ptr<Incinerator> create(const std::shared_ptr<Level>& l, double _x, double _y) {
        return std::make_shared<Incinerator>(l, _x, _y);
    }
    Incinerator(const std::shared_ptr<Level>& l, double _x, double _y);

    std::shared_ptr<rovurivo::graphics::Spritemap> s;

    void update() override;
    void execute(const dynamic::Dynamic& args) override;
};

}  // namespace gameContext::blocks
