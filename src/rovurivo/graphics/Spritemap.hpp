#pragma once
// An animated picture: an Image that shows one frame of a sprite sheet (a TileAtlas cut into
// equal frames, numbered row by row). It keeps named animations, plays one at a time forwards
// or backwards, advances it in update by the engine's step time and reports the end of every
// pass through the animation's onComplete and its own onAnimationComplete. Frames can also be
// shown directly by number, by column and row, by position in an animation, or at random.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rovurivo/Signal.hpp"
#include "rovurivo/graphics/Animation.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace rovurivo::graphics::atlas {
class TileAtlas;
}

namespace rovurivo::graphics {

class Spritemap : public Image {
public:
    using AnimationPtr = std::shared_ptr<Animation>;

    static void registerClass(dynamic::Registry& registry);

    // frameWidth, frameHeight: the size of one frame, 0 for the sheet's whole width or height.
    // Fails when a frame is larger than the sheet ("Frame width and height can't be bigger than
    // the source image dimension."), when a size is negative, or when the sheet has no pixels
    // or no whole frame. A sheet that is not a whole number of frames is cut into its whole
    // frames; columns, rows and frameCount still count the partial ones.
    explicit Spritemap(const TileType& source, std::int32_t frameWidth = 0, std::int32_t frameHeight = 0);
    static std::shared_ptr<Spritemap> create(const TileType& source, std::int32_t frameWidth = 0,
                                             std::int32_t frameHeight = 0) {
        return Graphic::make<Spritemap>(source, frameWidth, frameHeight);
    }

    bool complete = true;
    Signal1<AnimationPtr> onAnimationComplete;
    double rate = 1;
    bool reverse = false;
    AnimationPtr currentAnimation;
    std::int32_t frame = -1;
    std::map<std::string, AnimationPtr> _anims;
    std::int32_t _index = 0;
    double _timer = 0;
    std::shared_ptr<atlas::TileAtlas> _atlas;
    std::int32_t _columns = 0;
    std::int32_t _rows = 0;
    std::int32_t _frameCount = 0;

    // Fails with "Cannot have multiple animations with the same name" for a name in use.
    AnimationPtr add(const std::string& name, std::vector<std::int32_t> frames, double frameRate = 0,
                     bool loop = true);
    bool exists(const std::string& name) const { return _anims.count(name) != 0; }
    // A removed animation that is playing goes on playing.
    bool remove(const std::string& name);
    // Plays the named animation; an unknown name stops playback and gives null.
    AnimationPtr play(const std::string& name = "", bool reset = false, bool reverse = false);
    // Plays a new animation of these frames; no frames stops playback and gives null.
    AnimationPtr playFrames(const std::vector<std::int32_t>& frames, double frameRate = 0, bool loop = true,
                            bool reset = false, bool reverse = false);
    // Makes anim current; restarts it when it was not current already or when reset is set.
    AnimationPtr playAnimation(const AnimationPtr& anim, bool reset = false, bool reverse = false);
    void restart();
    void stop(bool reset = false);
    // Shows a random sheet frame, advancing the engine-wide random generator by one step.
    void randFrame();
    std::int32_t getFrameColRow(std::int32_t column = 0, std::int32_t row = 0) const;
    void setFrameColRow(std::int32_t column = 0, std::int32_t row = 0);
    void setAnimFrame(const std::string& name, std::int32_t index);

    std::int32_t get_frame() const { return frame; }
    // Shows sheet frame |value| wrapped by the number of tiles the sheet holds.
    std::int32_t set_frame(std::int32_t value);
    std::int32_t get_index() const { return currentAnimation ? _index : 0; }
    std::int32_t set_index(std::int32_t value);
    std::int32_t get_frameCount() const { return _frameCount; }
    std::int32_t get_columns() const { return _columns; }
    std::int32_t get_rows() const { return _rows; }

    void update() override;

    // The most frame steps one update takes; a larger backlog (an absurd rate or step time)
    // is dropped instead of looping for ever.
    static constexpr std::int32_t MAX_STEPS_PER_UPDATE = 100000;
};

}  // namespace rovurivo::graphics
