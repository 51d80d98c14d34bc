// A display object's local transform and the stage it is on.

#include "platform/display/DisplayObject.hpp"

#include <cmath>
#include <numbers>

namespace platform::display {

geom::Matrix DisplayObject::localTransform() const {
    geom::Matrix m;
    m.scale(scaleX, scaleY);
    if (rotation != 0) m.rotate(rotation * std::numbers::pi / 180.0);
    m.translate(x, y);
    return m;
}

void DisplayObject::setStage(Stage* stage) {
    if (_stage == stage) return;
    // The subtree, parents before children; the holders keep every node alive while
    // listeners run.
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    collectChildren(nodes);
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->collectChildren(nodes);
    std::vector<DisplayObject*> all{this};
    for (const auto& n : nodes) all.push_back(n.get());
    if (_stage) {
        for (DisplayObject* n : all) {
            events::Event e(events::Event::REMOVED_FROM_STAGE);
            n->dispatchEvent(e);
        }
    }
    for (DisplayObject* n : all) n->_stage = stage;
    if (stage) {
        for (DisplayObject* n : all) {
            if (n->_stage != stage) continue;  // moved off by an earlier listener
            events::Event e(events::Event::ADDED_TO_STAGE);
            n->dispatchEvent(e);
        }
    }
}

}  // namespace platform::display
