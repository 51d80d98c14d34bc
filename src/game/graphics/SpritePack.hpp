#pragma once
// A set of named strip animations. Each description names a one-row strip picture and the
// width of one frame; the pack builds one sprite map per description with the animation
// "main" over every whole frame, and switches between them by name.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dynamic/Object.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics {
class Image;
class Spritemap;
}

namespace graphics {

class SpritePack : public dynamic::Object {
public:
    static void registerClass(dynamic::Registry& registry);

    struct Description {
        std::string name;
        std::string mapFile;
        std::int32_t frameWidth = 0;
        rovurivo::math::Vector2 origin;
        // Absent: the animation loops.
        std::optional<bool> looped;
    };
    struct Entry {
        std::shared_ptr<rovurivo::graphics::Spritemap> sprite;
        rovurivo::math::Vector2 origin;
    };

    explicit SpritePack(const std::vector<Description>& arr);

    std::map<std::string, Entry> spritemaps;
    std::string currentAnim;
    std::shared_ptr<rovurivo::graphics::Image> gfx;

    // Selects the named animation (from its first frame when it was not current), writes its
    // origin and returns the graphic. An unknown name fails with "Null Object Reference".
    std::shared_ptr<rovurivo::graphics::Image> set(const std::string& name);
    void setRate(double rate);
    bool complete() const;

private:
    const Entry& current() const;
};

}  // namespace graphics
