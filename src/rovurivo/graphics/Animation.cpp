// An animation: playing it on its sprite map, and its members by name.

#include "rovurivo/graphics/Animation.hpp"

#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "rovurivo/SignalRef.hpp"

namespace rovurivo::graphics {

// Keeps one frame list with its playback settings and hands playback over to the sprite map it was
// made for. The constructor takes its values once: frames is declared before frameCount, so the
// count is read from the list already moved in, and a rate of 0 is replaced by the engine's
// assigned rate as it stands then. play checks that the sprite map still lives before passing this
// animation to it, and registerClass opens the same members to scripts.
Animation::Animation(Spritemap* parent_, std::vector<std::int32_t> frames_, double frameRate_, bool loop_)
    : parent(parent_),
      frames(std::move(frames_)),
      frameRate(frameRate_ == 0 ? ZAZ::assignedFrameRate : frameRate_),
      frameCount(static_cast<std::int32_t>(frames.size())),
      loop(loop_) {
    if (parent) {
        // A parent that no shared pointer holds gives an expired reference from the start;
        // _parentTracked records this, so that play does not mistake it for a destroyed one.
        _parentRef = static_cast<const dynamic::Object*>(parent)->weak_from_this();
        _parentTracked = !_parentRef.expired();
    }
}

void Animation::play(bool reset, bool reverse) {
    if (!parent) return;
    // The locked pointer is kept until play returns, so a tracked sprite map cannot be destroyed
    // halfway through playAnimation.
    std::shared_ptr<const dynamic::Object> alive = _parentRef.lock();
    if (_parentTracked && !alive) return;
    parent->playAnimation(self<Animation>(), reset, reverse);
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::flag;
using byname::number;
}  // namespace

void Animation::registerClass(dynamic::Registry& r) {
    r.klass<Animation>("rovurivo.graphics.Animation")
        .property("onComplete", signalOf(&Animation::onComplete), assignSignal(&Animation::onComplete))
        .property("frames", [](Animation& an) {
            // The callback rebuilds the items from the C++ vector when it is called.
            return dynamic::listProperty(an, "rovurivo.graphics.Animation", "frames",
                                         [](Animation& a) { return *byname::framesRecord(a.frames).asArray(); });
        })
        .readonlyField("frameRate", &Animation::frameRate)
        .readonlyField("frameCount", &Animation::frameCount)
        .readonlyField("loop", &Animation::loop)
        .property("parent", [](Animation& an) { return an.parent ? Dynamic(an.parent->self<Spritemap>()) : Dynamic(); })
        .method("play", [](Animation& an, Args a) -> Dynamic {
            an.play(flag(a, 0, false), flag(a, 1, false));
            return {};
        })
        .method("getFirstFrame", &Animation::getFirstFrame)
        .method("getLastFrame", &Animation::getLastFrame);
}

}  // namespace rovurivo::graphics
