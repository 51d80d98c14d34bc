#pragma once
// The finish line across the track between the two ending halves: touching it wins the run.
// It is drawn in every other frame.

#include <cstdint>

#include "game/gameContext/blocks/ContactBlock.hpp"

namespace gameContext::blocks {

class FinishLine : public ContactBlock {
public:
    static std::shared_ptr<FinishLine> create(const std::shared_ptr<Level>& l, double _x, double _y, std::int32_t w) {
        return std::make_shared<FinishLine>(l, _x, _y, w);
    }
    // _x: the line's left end; w: its length across the track.
    FinishLine(const std::shared_ptr<Level>& l, double _x, double _y, std::int32_t w);

    void added() override;
    void update() override;
    void execute(const dynamic::Dynamic& args) override;
};

}  // namespace gameContext::blocks
