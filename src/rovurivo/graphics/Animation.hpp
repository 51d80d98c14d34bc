#pragma once
// One named animation of a Spritemap: a list of sheet frame numbers, a playback rate in frames
// per second, a loop flag and a signal fired at the end of every pass.

#include <cstdint>
#include <memory>
#include <vector>

#include "dynamic/Object.hpp"
#include "rovurivo/Signal.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics {

class Spritemap;

class Animation : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);

    // A frame rate of 0 stands for the engine's assigned frame rate (one frame per step).
    Animation(Spritemap* parent, std::vector<std::int32_t> frames, double frameRate = 0, bool loop = true);
    static std::shared_ptr<Animation> create(Spritemap* parent, std::vector<std::int32_t> frames,
                                             double frameRate = 0, bool loop = true) {
        return std::make_shared<Animation>(parent, std::move(frames), frameRate, loop);
    }

    Signal0 onComplete;
    // The sprite map the animation was made for. Not owned: the sprite map owns its animations,
    // and an animation kept beyond its sprite map's life plays nothing (see play).
    Spritemap* parent = nullptr;
    std::vector<std::int32_t> frames;
    double frameRate = 0;
    std::int32_t frameCount = 0;
    bool loop = true;

    // Plays this animation on its sprite map.
    void play(bool reset = false, bool reverse = false);
    // 0 when reverse, else frameCount - 1 (the opposite ends from where playback starts).
    std::int32_t getFirstFrame(bool reverse) const { return reverse ? 0 : frameCount - 1; }
    std::int32_t getLastFrame(bool reverse) const { return reverse ? frameCount - 1 : 0; }

    // The frame number at position i of the list; 0 for a position outside it.
    std::int32_t frameAt(std::int32_t i) const {
        return i >= 0 && static_cast<std::size_t>(i) < frames.size() ? frames[static_cast<std::size_t>(i)] : 0;
    }

private:
    // Tells whether the parent still lives, when it is held by shared pointers (it always is
    // when made through its factory).
    std::weak_ptr<const dynamic::Object> _parentRef;
    bool _parentTracked = false;
};

}  // namespace rovurivo::graphics
