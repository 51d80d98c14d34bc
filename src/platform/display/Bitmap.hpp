#pragma once
// A display object that shows a BitmapData at its position.

#include <memory>

#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform::display {

/// Shows `bitmapData` (which may be null: nothing is shown).
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smooth = false)
        : bitmapData(std::move(data)), smoothing(smooth) {}
    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing = false;
};

}  // namespace platform::display
