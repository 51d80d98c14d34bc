#pragma once
// A speed pad: raises the level speed by a fifth once per row of pads (pads at one y).

#include "game/gameContext/blocks/ContactBlock.hpp"

namespace gameContext::blocks {

class SpeedPad : public ContactBlock {
public:
    static std::shared_ptr<SpeedPad> create(const std::shared_ptr<Level>& l, double _x, double _y) {
        return std::make_shared<SpeedPad>(l, _x, _y);
    }
    SpeedPad(const std::shared_ptr<Level>& l, double _x, double _y);

    bool triggered = false;

    void execute(const dynamic::Dynamic& args) override;
};

}  // namespace gameContext::blocks
