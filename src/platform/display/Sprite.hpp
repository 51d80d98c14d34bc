#pragma once
// A container with its own vector drawing.

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"

namespace platform::display {

/// A display object container with a `graphics` drawing under its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics;
    Graphics* graphicsOrNull() noexcept override { return &graphics; }
    const Graphics* graphicsOrNull() const noexcept override { return &graphics; }
};

}  // namespace platform::display
