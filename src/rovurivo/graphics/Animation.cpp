#include "rovurivo/graphics/Animation.hpp"

#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/Spritemap.hpp"

namespace rovurivo::graphics {

Animation::Animation(Spritemap* parent_, std::vector<std::int32_t> frames_, double frameRate_, bool loop_)
    : parent(parent_),
      frames(std::move(frames_)),
      frameRate(frameRate_ == 0 ? ZAZ::assignedFrameRate : frameRate_),
      frameCount(static_cast<std::int32_t>(frames.size())),
      loop(loop_) {
    if (parent) {
        _parentRef = static_cast<const dynamic::Object*>(parent)->weak_from_this();
        _parentTracked = !_parentRef.expired();
    }
}

void Animation::play(bool reset, bool reverse) {
    if (!parent) return;
    std::shared_ptr<const dynamic::Object> alive = _parentRef.lock();
    if (_parentTracked && !alive) return;
    parent->playAnimation(self<Animation>(), reset, reverse);
}

}  // namespace rovurivo::graphics
