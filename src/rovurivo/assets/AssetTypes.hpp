#pragma once
// The asset types the loader and the caches hand out. Pictures and sounds are the platform's
// own objects, shared by reference; atlases and fonts are the engine's, built on pictures.

#include <memory>

namespace platform::display {
class BitmapData;
}
namespace platform::media {
class Sound;
}

namespace rovurivo::graphics::atlas {
class IAtlasRegion;
class AtlasData;
class AtlasResolutions;
class TileAtlas;
class TextureAtlas;
}  // namespace rovurivo::graphics::atlas

namespace rovurivo::graphics::text {
class IBitmapFont;
class BitmapFont;
}  // namespace rovurivo::graphics::text

namespace rovurivo::assets {

using TexturePtr = std::shared_ptr<platform::display::BitmapData>;
using SoundPtr = std::shared_ptr<platform::media::Sound>;
using RegionPtr = std::shared_ptr<graphics::atlas::IAtlasRegion>;
using AtlasDataPtr = std::shared_ptr<graphics::atlas::AtlasData>;
using TileAtlasPtr = std::shared_ptr<graphics::atlas::TileAtlas>;
using BitmapFontPtr = std::shared_ptr<graphics::text::IBitmapFont>;
// A custom asset of a registered kind; its loader knows its real type.
using CustomPtr = std::shared_ptr<void>;

}  // namespace rovurivo::assets
