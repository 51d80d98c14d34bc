#pragma once
// One half of the level's ending: an invisible marker that writes its position into the
// level's endpoint when it enters the scene; the second half activates the endpoint.

#include <memory>

#include "rovurivo/Entity.hpp"

namespace gameContext {

class Level;

class EndingHalf : public rovurivo::Entity {
public:
    EndingHalf(const std::shared_ptr<Level>& l, double _x, double _y, bool _isLeft);

    bool isLeft = false;
    std::weak_ptr<Level> level;  // the level owns the objects' triggers

    void added() override;
};

}  // namespace gameContext
