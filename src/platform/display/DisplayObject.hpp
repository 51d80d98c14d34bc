#pragma once
// The base of everything on the display list: position, rotation (degrees), scale, alpha,
// visibility, an optional scroll rectangle, its parent and the stage it is on.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform::display {

class DisplayObjectContainer;
class Graphics;
class Stage;

/// A node of the display list. Made with std::make_shared; a parent holds its children.
class DisplayObject : public events::EventDispatcher,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;

    double x = 0;
    double y = 0;
    double rotation = 0;  // degrees, clockwise on screen
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    bool visible = true;
    std::string name;

    // The stage this object is on, or null while it is off the display list's stage.
    Stage* stage() const noexcept { return _stage; }
    DisplayObjectContainer* parent() const noexcept { return _parent; }

    // The scroll rectangle: the getter returns a copy; changing the copy changes nothing.
    std::optional<geom::Rectangle> scrollRect() const { return _scrollRect; }
    void setScrollRect(std::optional<geom::Rectangle> rect) { _scrollRect = rect; }

    // The vector drawing of this object, when it has one (sprites and shapes).
    virtual Graphics* graphicsOrNull() noexcept { return nullptr; }
    virtual const Graphics* graphicsOrNull() const noexcept { return nullptr; }

    // Position, rotation and scale as a matrix from local to parent coordinates.
    geom::Matrix localTransform() const;

protected:
    friend class DisplayObjectContainer;
    // Entering or leaving a stage, for this object and its subtree: "removedFromStage" goes
    // to each object while it is still on the old stage; then every object of the subtree
    // gets the new stage, and then "addedToStage" goes to each, parents before children.
    void setStage(Stage* stage);
    // This object's children (containers), for walks of the subtree.
    virtual void collectChildren(std::vector<std::shared_ptr<DisplayObject>>& out) const {}

    DisplayObjectContainer* _parent = nullptr;
    Stage* _stage = nullptr;
    std::optional<geom::Rectangle> _scrollRect;
};

}  // namespace platform::display
