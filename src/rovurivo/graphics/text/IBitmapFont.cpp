// A bitmap font named in place of a font object, looked up in the global asset cache.

#include "rovurivo/graphics/text/IBitmapFont.hpp"

#include "rovurivo/assets/AssetCache.hpp"

namespace rovurivo::graphics::text {

IBitmapFontPtr BitmapFontType::fromString(const std::string& name) {
    if (!assets::AssetCache::global) return nullptr;
    return assets::AssetCache::global->getBitmapFont(name, false);
}

}  // namespace rovurivo::graphics::text
