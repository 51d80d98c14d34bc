#pragma once
// A display object with children, drawn in order (the last child on top).

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace platform::display {

/// A display object holding an ordered list of children.
class DisplayObjectContainer : public DisplayObject {
public:
    // Adds `child` on top (re-parenting it when it has a parent). When this container is on a
    // stage, the child and its subtree get "addedToStage" before the call returns. Adding a
    // container to itself or to one of its own descendants throws std::invalid_argument.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // As addChild, at `index` (0 = bottom); the index is clamped to 0..numChildren.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removes `child` when it is a child of this container; returns it (null otherwise).
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    void removeChildren();
    bool contains(const DisplayObject* object) const;
    int numChildren() const noexcept { return static_cast<int>(_children.size()); }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const noexcept { return _children; }

protected:
    void collectChildren(std::vector<std::shared_ptr<DisplayObject>>& out) const override {
        out.insert(out.end(), _children.begin(), _children.end());
    }

private:
    std::vector<std::shared_ptr<DisplayObject>> _children;
};

}  // namespace platform::display
