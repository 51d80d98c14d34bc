#pragma once
// A display object whose `render` callback draws with GL once per frame, after that frame's
// "enterFrame", with the window's context current, the viewport covering the window and
// blending on.

#include <functional>

#include "platform/display/DisplayObject.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform::display {

/// A GL drawing surface on the display list.
class OpenGLView : public DisplayObject {
public:
    static constexpr bool isSupported = true;
    // Called with the window's rectangle (0, 0, width, height).
    std::function<void(const geom::Rectangle&)> render;
};

}  // namespace platform::display
