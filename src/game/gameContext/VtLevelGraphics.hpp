#pragma once
// The level's background, built from a level-graphics file: the horizon and the parallax
// layers as one graphic list on the backdrop layer, the four tile atlases of the level's first
// tile layer, an obstruction shader per parallax layer, and random decorations.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/entities/CartesianEntity.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo {
class Graphic;
}
namespace rovurivo::graphics {
class Image;
}
namespace rovurivo::graphics::shader {
class TextureShader;
}
namespace rovurivo::graphics::tile {
class Backdrop;
}

namespace graphics {
class VtBackdrop;
class VtTileset3D;
}

namespace gameContext {

class Level;

class VtLevelGraphics : public entities::CartesianEntity {
public:
    static std::string CONF_ROOT;
    static std::string GRAPHICS_ROOT;
    // Reads a key of a record by name; an absent key (or a record that is none) reads as null.
    static nlohmann::json field(const nlohmann::json& record, const std::string& key);

    struct Stochastic {
        std::shared_ptr<rovurivo::graphics::Image> asset;
        double probability = 0;
        std::optional<double> x_range;
        std::optional<double> y_min;
        std::optional<double> y_max;
        double x_offset = 0.0;
        bool tested = false;
    };

    // Reads CONF_ROOT + conf. Errors name the file and the fault.
    VtLevelGraphics(const std::shared_ptr<Level>& l, const std::string& conf);
    // The backdrops made here refer back to these level graphics; they are told that they are
    // gone, as the pictures may be held elsewhere for longer.
    ~VtLevelGraphics() override;

    std::vector<Stochastic> stochastics;
    std::vector<std::shared_ptr<rovurivo::graphics::shader::TextureShader>> linearShaders;
    std::weak_ptr<Level> level;
    std::vector<std::weak_ptr<graphics::VtBackdrop>> backdrops;

    void update() override;
    void renderHook(rovurivo::Camera& camera) override;

    // The negated track normal at the centre of the view.
    static rovurivo::math::Vector2 getN(const Level& level);
    static std::shared_ptr<rovurivo::graphics::tile::Backdrop> displace(
        const std::shared_ptr<rovurivo::graphics::tile::Backdrop>& bd);

    // The statics at their start values.
    static void initStatics();

private:
    struct Entry;
    // The steps of construction: the file's entries, each entry's common fields, and what each
    // type of entry adds.
    static nlohmann::json readEntries(const std::string& path);
    static Entry readEntry(const nlohmann::json& e, std::string where);
    // The graphic the entry adds to the list, if any.
    std::shared_ptr<rovurivo::Graphic> addEntry(const Entry& e, const std::shared_ptr<Level>& l,
                                                graphics::VtTileset3D& tileset);
    std::shared_ptr<graphics::VtBackdrop> makeLinear(const Entry& e, const std::shared_ptr<Level>& l);
    static Stochastic makeStochastic(const Entry& e);
};

}  // namespace gameContext
