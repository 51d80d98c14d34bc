#include "rovurivo/graphics/atlas/AtlasAssets.hpp"

#include <stdexcept>

namespace rovurivo::graphics::atlas::assets_reach {

Overrides& overrides() {
    static Overrides o;
    return o;
}

std::string getText(const std::string& id) {
    if (overrides().getText) return overrides().getText(id);
    throw std::runtime_error("No asset loader for text \"" + id + "\"");
}

std::shared_ptr<AtlasData> getAtlasData(const std::string& id) {
    if (overrides().getAtlasData) return overrides().getAtlasData(id);
    throw std::runtime_error("No asset cache for picture \"" + id + "\"");
}

}  // namespace rovurivo::graphics::atlas::assets_reach
