#pragma once
// A breakthrough wall: solid to the running player, broken by its gravity switch and its kick;
// a broken wall ignites its touching neighbours, which break three updates later.

#include <cstdint>

#include "game/gameContext/blocks/BlockEntity.hpp"

namespace gameContext::blocks {

class Breakthrough : public BlockEntity {
public:
    static std::shared_ptr<Breakthrough> create(const std::shared_ptr<Level>& l, double x = 0, double y = 0) {
        return std::make_shared<Breakthrough>(l, x, y);
    }
    Breakthrough(const std::shared_ptr<Level>& l, double x = 0, double y = 0);

    bool ignited = false;
    std::int32_t timer = 2;

    void update() override;
    // Breaks the wall: inactive, neighbours ignited, removed (deferred). A wall already broken
    // is left alone, so a sweep that meets it at every pixel breaks it once.
    void kill();
};

}  // namespace gameContext::blocks
