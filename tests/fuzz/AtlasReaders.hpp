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
    // One text under one id, and a small blank picture for every page.
    struct OneText : rovurivo::graphics::atlas::AssetReach {
        std::string file, body;
        std::string getText(const std::string& id) override {
            if (id != file) throw std::runtime_error("There is no text asset with id \"" + id + "\"");
            return body;
        }
        std::shared_ptr<rovurivo::graphics::atlas::AtlasData> getAtlasData(const std::string& id) override {
            static auto texture = rovurivo::graphics::hardware::texture::create(64, 16);
            return rovurivo::graphics::atlas::AtlasData::create(texture, id);
        }
    };
    static OneText text;
    static reach::Scope inPlace(text);  // for the whole fuzzing run
    text.file = file;
    text.body = body;
}

}  // namespace fuzz
