#pragma once
// A block that acts on the player: in every update in which it overlaps the player its kind's
// execute runs.

#include "dynamic/Dynamic.hpp"
#include "game/gameContext/blocks/BlockEntity.hpp"

namespace gameContext::blocks {

class ContactBlock : public BlockEntity {
public:
    ContactBlock(const std::shared_ptr<Level>& l, dynamic::Dynamic ctcbargs, dynamic::Dynamic ccbargs, double x = 0,
                 double y = 0);

    dynamic::Dynamic testArgs;
    dynamic::Dynamic executeArgs;

    // This block at its own position overlaps the current player (both collidable).
    bool test(const dynamic::Dynamic& args);
    virtual void execute(const dynamic::Dynamic& args);
    void update() override;
};

}  // namespace gameContext::blocks
