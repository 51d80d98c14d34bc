// A container's children: adding, finding and removing them.

#include "platform/display/DisplayObjectContainer.hpp"

#include <algorithm>
#include <stdexcept>

namespace platform::display {

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int index) {
    if (!child) throw std::invalid_argument("addChild: the child is null");
    for (const DisplayObject* p = this; p; p = p->parent())
        if (p == child.get()) throw std::invalid_argument("addChild: a container cannot hold itself or an ancestor");
    if (child->_parent) {
        if (child->_parent == this) {
            // Moving within this container: no stage change.
            auto it = std::find(_children.begin(), _children.end(), child);
            if (it != _children.end()) _children.erase(it);
            index = std::clamp(index, 0, numChildren());
            _children.insert(_children.begin() + index, child);
            return child;
        }
        child->_parent->removeChild(child);
    }
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    if (_stage) child->setStage(_stage);
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return nullptr;
    std::shared_ptr<DisplayObject> kept = *it;
    _children.erase(it);
    kept->_parent = nullptr;
    if (kept->stage()) kept->setStage(nullptr);
    return kept;
}

void DisplayObjectContainer::removeChildren() {
    while (!_children.empty()) removeChild(_children.back());
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* p = object; p; p = p->parent())
        if (p == this) return true;
    return false;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

}  // namespace platform::display
