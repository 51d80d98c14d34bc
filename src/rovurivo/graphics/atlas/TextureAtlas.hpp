#pragma once
// An Atlas whose pictures are named rectangles of one texture (constructed with a source) or
// of several page textures (constructed without one). Also the two description readers: XML
// sprite sheets (loadTexturePacker) and packer text files (loadGdxTexturePacker).

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rovurivo/graphics/atlas/Atlas.hpp"

namespace rovurivo::graphics::atlas {

class TextureAtlas : public Atlas {
public:
    explicit TextureAtlas(const AtlasDataType& source = nullptr);
    static std::shared_ptr<TextureAtlas> create(const AtlasDataType& source = nullptr) {
        return std::make_shared<TextureAtlas>(source);
    }

    // Defines (or redefines) a region over a copy of rect: on the atlas's texture, or on the
    // named page of a multi-page atlas (which must be registered).
    std::shared_ptr<AtlasRegion> defineRegion(const std::string& name, const math::Rectangle& rect,
                                              const std::optional<std::string>& page = std::nullopt);
    // Fails with "Region has not been defined yet "<name>"." for an unknown name.
    const std::shared_ptr<AtlasRegion>& getRegion(const std::string& name) const;
    bool hasRegion(const std::string& name) const { return _regions.count(name) != 0; }

    // Reads an XML sprite sheet: root attribute "imagePath", one child element per region.
    static std::shared_ptr<TextureAtlas> loadTexturePacker(const std::string& file);
    // Reads a packer text atlas: page image names, page keys, regions with key lines.
    static std::shared_ptr<TextureAtlas> loadGdxTexturePacker(const std::string& file);

    std::unordered_map<std::string, std::shared_ptr<AtlasRegion>> _regions;
    // The pages of a multi-page atlas; absent for a single-page atlas.
    std::optional<std::unordered_map<std::string, std::shared_ptr<AtlasData>>> _pages;
};

// The packer text reader.
class GdxTexturePacker {
public:
    struct KeyValue {
        std::string name;
        std::optional<std::string> value;
    };

    static std::shared_ptr<TextureAtlas> load(const std::string& file);
    // Splits at ":"; the name is the first piece trimmed, the value the second trimmed (none
    // without a ":").
    static KeyValue getValue(const std::string& line);
    // Splits at "," and trims each piece; an empty or absent value gives one empty piece.
    static std::vector<std::string> getTuple(const std::optional<std::string>& value);
};

}  // namespace rovurivo::graphics::atlas
