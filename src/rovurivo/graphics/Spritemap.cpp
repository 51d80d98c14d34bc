// The sprite map: its animations, frames by number or column and row, playing, stopping and
// each update's advance, and its members by name.

#include "rovurivo/graphics/Spritemap.hpp"

#include <cmath>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/math/Random.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/ByName.hpp"
#include "rovurivo/SignalRef.hpp"

namespace rovurivo::graphics {


namespace {

// trunc(|value|) rem n, without overflow for the most negative value; 0 when n is not positive.
std::int32_t absRem(std::int32_t value, std::int32_t n) {
    if (n <= 0) return 0;
    // Widened to 64 bits before the sign is turned, as the negated minimum does not fit in 32. The
    // sign is dropped rather than wrapped from the end: -7 with n 4 gives 3, where counting back
    // from the end would give 1.
    const std::int64_t a = value < 0 ? -static_cast<std::int64_t>(value) : value;
    return static_cast<std::int32_t>(a % n);
}

// The leading space and quotes belong to the result, so it can follow "Sprite sheet" directly in a
// message; an unnamed sheet adds nothing.
std::string sheetName(const atlas::TileAtlas& sheet) {
    if (sheet._data && sheet._data->_name) return " \"" + *sheet._data->_name + "\"";
    return "";
}

}  // namespace

Spritemap::Spritemap(const TileType& source, std::int32_t frameWidth, std::int32_t frameHeight)
    : Image("rovurivo.graphics.Spritemap", nullptr, nullptr) {
    _timer = 0;
    // No wrapped frame number equals -1, so set_frame(0) at the end sees a change and fetches the
    // first region. The base was built without a picture and depends on that.
    frame = -1;
    reverse = false;
    rate = 1;
    complete = true;
    _atlas = source.atlas();
    if (!_atlas) throw std::runtime_error("A sprite map needs a sprite sheet.");
    const std::int32_t sheetW = _atlas->get_width(), sheetH = _atlas->get_height();
    // Tested on the sizes as given: 0 passes here and is replaced by the whole sheet side below.
    if (frameWidth > sheetW || frameHeight > sheetH)
        throw std::runtime_error("Frame width and height can't be bigger than the source image dimension.");
    if (frameWidth < 0 || frameHeight < 0) throw std::runtime_error("Frame width and height can't be negative.");
    const std::int32_t w = frameWidth == 0 ? sheetW : frameWidth;
    const std::int32_t h = frameHeight == 0 ? sheetH : frameHeight;
    // With negative sizes already refused, this catches a sheet side of 0 taken over as the frame
    // size, which the divisions below could not take.
    if (w <= 0 || h <= 0) throw std::runtime_error("Sprite sheet" + sheetName(*_atlas) + " has no pixels to cut into frames.");
    // A sheet that is not a whole number of frames is cut into its whole frames; the counts
    // below include the partial column and row, and frame numbers wrap by the tiles held.
    // Cutting a sheet makes a region for each frame: from a script, a step of its budget each.
    if (_atlas->get_tileCount() == 0) {
        // Whole frames only, by integer division: a 100 x 64 sheet in 32 x 32 frames counts 3 * 2
        // = 6. A sheet that already holds tiles is not charged again.
        const std::uint64_t frames = std::uint64_t(sheetW / w) * std::uint64_t(sheetH / h);
        if (frames > 0) hscript::chargeHostWork(frames);
    }
    _atlas->prepare(w, h);
    // Must come before set_frame(0), which returns early on an empty sheet and would leave the
    // picture without a region.
    if (_atlas->get_tileCount() <= 0)
        throw std::runtime_error("Sprite sheet" + sheetName(*_atlas) + " holds no frames.");
    // Rounded up, unlike the charge above: 100 / 32 gives 4 columns and 64 / 32 gives 2 rows, so
    // frameCount is 8.
    _columns = num::ceil(static_cast<double>(sheetW) / static_cast<double>(w));
    _rows = num::ceil(static_cast<double>(sheetH) / static_cast<double>(h));
    _frameCount = num::mul(_rows, _columns);
    set_frame(0);
    active = true;
}

Spritemap::AnimationPtr Spritemap::add(const std::string& name, std::vector<std::int32_t> frames, double frameRate,
                                       bool loop) {
    // Tested before anything is built, so a duplicate name leaves the animation already stored
    // untouched.
    if (_anims.count(name)) throw std::runtime_error("Cannot have multiple animations with the same name");
    auto anim = Animation::create(this, std::move(frames), frameRate, loop);
    _anims[name] = anim;
    return anim;
}

// Only the map's reference goes; currentAnimation holds its own. An unknown name gives false.
bool Spritemap::remove(const std::string& name) { return _anims.erase(name) != 0; }

Spritemap::AnimationPtr Spritemap::play(const std::string& name, bool reset, bool reverse_) {
    auto it = _anims.find(name);
    if (it == _anims.end()) {
        stop(reset);
        return nullptr;
    }
    const AnimationPtr anim = it->second;  // a callback may remove the entry
    return playAnimation(anim, reset, reverse_);
}

Spritemap::AnimationPtr Spritemap::playFrames(const std::vector<std::int32_t>& frames, double frameRate, bool loop,
                                              bool reset, bool reverse_) {
    if (frames.empty()) {
        stop(reset);
        return nullptr;
    }
    // A new Animation object is never the current one, so playAnimation restarts every time; the
    // reset given here matters only for the empty list above.
    return playAnimation(Animation::create(this, frames, frameRate, loop), reset, reverse_);
}

Spritemap::AnimationPtr Spritemap::playAnimation(const AnimationPtr& anim, bool reset, bool reverse_) {
    const AnimationPtr held = anim;
    // An animation that is already current keeps its index and timer unless reset is set. One that
    // ran to its end without looping is still current, so it needs reset to run again.
    if (held != currentAnimation) reset = true;
    currentAnimation = held;
    // Set before restart, which picks the first or last position from it.
    reverse = reverse_;
    if (reset) restart();
    return held;
}

void Spritemap::restart() {
    _timer = 0;
    if (currentAnimation) {
        // Backwards play begins at the far end: with 4 frames the index starts at 3 and runs down
        // to 0.
        _index = reverse ? currentAnimation->frameCount - 1 : 0;
        set_frame(currentAnimation->frameAt(_index));
    }
    // Cleared even without a current animation; update tests for one first and still does nothing.
    complete = false;
}

void Spritemap::stop(bool reset) {
    if (reset) {
        _index = currentAnimation && reverse ? currentAnimation->frameCount - 1 : 0;
        set_frame(_index);
    }
    // Cleared after the reset, which needs the animation's frameCount. Without reset the picture
    // keeps the frame last shown, while get_index gives 0 from here on.
    currentAnimation = nullptr;
    complete = true;
}

void Spritemap::randFrame() {
    // The tiles held, not _frameCount, which also counts the partial frames at the sheet's edges.
    const std::int32_t n = _atlas->get_tileCount();
    const double value = math::Random::get_random();
    set_frame(num::toInt(value * n));
}

std::int32_t Spritemap::getFrameColRow(std::int32_t column, std::int32_t row) const {
    // Both coordinates wrap before they are combined: with 4 columns and 2 rows, column 5 and row
    // 3 become 1 and 1, which is frame 1 + 1 * 4 = 5.
    return num::add(num::mod(column, _columns), num::mul(num::mod(row, _rows), _columns));
}

void Spritemap::setFrameColRow(std::int32_t column, std::int32_t row) {
    // Choosing a frame by hand ends playback; otherwise the next step in update would replace it.
    currentAnimation = nullptr;
    const std::int32_t f = getFrameColRow(column, row);
    if (f != frame) set_frame(f);
}

void Spritemap::setAnimFrame(const std::string& name, std::int32_t index) {
    auto it = _anims.find(name);
    if (it == _anims.end()) return;
    const Animation& anim = *it->second;
    // The position wraps by its absolute value: in an animation of 3 frames, -4 shows position 1.
    // The current animation is left alone, so one that is playing shows its own frame again at its
    // next step.
    set_frame(anim.frameAt(absRem(index, anim.frameCount)));
}

std::int32_t Spritemap::set_frame(std::int32_t value) {
    const std::int32_t n = _atlas->get_tileCount();
    if (n <= 0) return frame;
    // With 8 tiles, 9 shows frame 1 and -3 shows frame 3.
    const std::int32_t v = absRem(value, n);
    if (v != frame) {
        // The source size is set along with the region, so the two stay in step; an unchanged
        // frame skips both.
        _region = _atlas->getRegion(v);
        setSourceSize(_region->get_width(), _region->get_height());
    }
    frame = v;
    return v;
}

// Moves within the current animation without touching _timer or complete, so a finished animation
// stays finished.
std::int32_t Spritemap::set_index(std::int32_t value) {
    if (!currentAnimation) return 0;
    const AnimationPtr anim = currentAnimation;
    const std::int32_t v = num::mod(value, anim->frameCount);
    if (v == _index) return _index;
    set_frame(anim->frameAt(v));
    _index = v;
    return v;
}

void Spritemap::update() {
    if (!currentAnimation || complete) return;
    // Held for the whole call: a callback may replace or remove the current animation.
    const AnimationPtr anim = currentAnimation;
    // The timer counts frames, not seconds: a frameRate of 10, a step of 0.25 and rate 1 add 2.5,
    // which gives two steps and carries 0.5 over. Direction comes from reverse alone; a negative
    // rate only lowers the timer.
    _timer += (anim->frameRate * ZAZ::elapsed) * rate;
    // Taking 1 from infinity never ends the loop below, and NaN would spoil every later sum, so
    // the timer starts again from 0.
    if (!std::isfinite(_timer)) {
        _timer = 0;
        return;
    }
    // Returns before the frame is set, so one chosen by set_frame stays visible until the next
    // step is due.
    if (_timer < 1) return;
    std::int32_t steps = 0;
    while (_timer >= 1) {
        if (++steps > MAX_STEPS_PER_UPDATE) {
            // Drops the whole frames still owed and keeps the fraction: 150000.5 becomes 0.5.
            _timer -= std::floor(_timer);
            break;
        }
        _timer -= 1;
        _index += reverse ? -1 : 1;
        if (_index < 0 || _index >= anim->frameCount) {
            if (anim->loop) {
                // Wrapped before the callbacks, so they see the new pass's position. A callback
                // that calls restart sets _timer to 0, which also ends this loop.
                _index = reverse ? anim->frameCount - 1 : 0;
                anim->onComplete.invoke();
                onAnimationComplete.invoke(anim);
            } else {
                // Brought back from one past the end, so the frameAt call after the loop gets the
                // last position played.
                _index = reverse ? 0 : anim->frameCount - 1;
                // Marked finished before the callbacks run, so that one of them can start the
                // next animation (or restart this one) and have it play.
                complete = true;
                anim->onComplete.invoke();
                onAnimationComplete.invoke(anim);
                break;
            }
        }
    }
    // A callback that switched to another animation has already shown that one's first frame;
    // the finished animation's frames must not be shown over it.
    if (currentAnimation && currentAnimation != anim) return;
    // Set once after the loop: an update worth three steps shows only the third frame, though each
    // completed pass has been reported.
    set_frame(anim->frameAt(_index));
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::flag;
using byname::optionalArg;
using byname::requiredArg;
}  // namespace

// The lambdas fill in left-out arguments themselves, because a member pointer carries no C++
// defaults. Their optional values repeat those in the header and must change together with them.
void Spritemap::registerClass(dynamic::Registry& r) {
    r.klass<Spritemap>("rovurivo.graphics.Spritemap")
        .extends("rovurivo.graphics.Image")
        .factory([](Args a) -> dynamic::ObjectPtr {
            return Spritemap::create(byname::tilesOf(arg(a, 0), "Spritemap"), optionalArg<std::int32_t>(a, 1, 0, "Spritemap"),
                                     optionalArg<std::int32_t>(a, 2, 0, "Spritemap"));
        })
        .field("complete", &Spritemap::complete)
        .property("onAnimationComplete", signalOf(&Spritemap::onAnimationComplete),
                  assignSignal(&Spritemap::onAnimationComplete))
        .field("rate", &Spritemap::rate)
        .field("reverse", &Spritemap::reverse)
        .property("currentAnimation", [](Spritemap& s) { return Dynamic(s.currentAnimation); })
        .property("frame", &Spritemap::get_frame, &Spritemap::set_frame)
        .property("index", &Spritemap::get_index, &Spritemap::set_index)
        .property("frameCount", &Spritemap::get_frameCount)
        .property("columns", &Spritemap::get_columns)
        .property("rows", &Spritemap::get_rows)
        .readonlyField("_index", &Spritemap::_index)
        .readonlyField("_timer", &Spritemap::_timer)
        .method("add", [](Spritemap& s, Args a) -> Dynamic {
            return Dynamic(s.add(requiredArg<std::string>(a, 0, "Spritemap.add"),
                                 byname::framesOf(arg(a, 1), "Spritemap.add"),
                                 optionalArg<double>(a, 2, 0, "Spritemap.add"), flag(a, 3, true)));
        })
        .method("exists", [](Spritemap& s, Args a) -> Dynamic {
            return Dynamic(s.exists(requiredArg<std::string>(a, 0, "Spritemap.exists")));
        })
        .method("remove", [](Spritemap& s, Args a) -> Dynamic {
            return Dynamic(s.remove(requiredArg<std::string>(a, 0, "Spritemap.remove")));
        })
        .method("play", [](Spritemap& s, Args a) -> Dynamic {
            return Dynamic(s.play(requiredArg<std::string>(a, 0, "Spritemap.play"), flag(a, 1, false), flag(a, 2, false)));
        })
        .method("playFrames", [](Spritemap& s, Args a) -> Dynamic {
            return Dynamic(s.playFrames(byname::framesOf(arg(a, 0), "Spritemap.playFrames"),
                                        optionalArg<double>(a, 1, 0, "Spritemap.playFrames"), flag(a, 2, true),
                                        flag(a, 3, false), flag(a, 4, false)));
        })
        .method("playAnimation", [](Spritemap& s, Args a) -> Dynamic {
            auto anim = arg(a, 0).asObject<Animation>();
            // Stricter than the C++ method, which takes a null pointer: a script gets an error
            // instead.
            if (!anim) throw dynamic::Error("Spritemap.playAnimation: argument 1 is not an animation");
            return Dynamic(s.playAnimation(anim, flag(a, 1, false), flag(a, 2, false)));
        })
        .method("restart", &Spritemap::restart)
        .method("stop", [](Spritemap& s, Args a) -> Dynamic {
            s.stop(flag(a, 0, false));
            return {};
        })
        .method("randFrame", &Spritemap::randFrame)
        .method("getFrameColRow", &Spritemap::getFrameColRow)
        .method("setFrameColRow", &Spritemap::setFrameColRow)
        .method("setAnimFrame", [](Spritemap& s, Args a) -> Dynamic {
            s.setAnimFrame(requiredArg<std::string>(a, 0, "Spritemap.setAnimFrame"),
                           requiredArg<std::int32_t>(a, 1, "Spritemap.setAnimFrame"));
            return {};
        })
        .method("set_frame", &Spritemap::set_frame)
        .method("get_index", &Spritemap::get_index)
        .method("set_index", &Spritemap::set_index)
        .method("get_frameCount", &Spritemap::get_frameCount)
        .method("get_columns", &Spritemap::get_columns)
        .method("get_rows", &Spritemap::get_rows)
        .method("update", &Spritemap::update)
        .method("toString", &Spritemap::toString);
}

}  // namespace rovurivo::graphics
