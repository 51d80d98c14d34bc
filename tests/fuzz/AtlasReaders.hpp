#pragma once
// The atlas readers' assets for fuzzing: the description is the fuzzer's text, every picture a
// small blank texture.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/atlas/AtlasAssets.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"

namespace fuzz {

inline void useTextAsDescription(const std::string& file, const std::string& body) {
    namespace reach = rovurivo::graphics::atlas::assets_reach;
    static std::string current;
    current = body;
    auto& o = reach::overrides();
    o.getText = [file](const std::string& id) -> std::string {
        if (id != file) throw std::runtime_error("There is no text asset with id \"" + id + "\"");
        return current;
    };
    o.getAtlasData = [](const std::string& id) {
        static auto texture = rovurivo::graphics::hardware::texture::create(64, 16);
        return rovurivo::graphics::atlas::AtlasData::create(texture, id);
    };
}

}  // namespace fuzz
