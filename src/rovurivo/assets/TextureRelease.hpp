#pragma once
// Releases a picture's bitmap (its pixels and GL texture). The object itself lives on while
// anything refers to it; a released bitmap reads as empty and draws nothing.

#include "rovurivo/assets/AssetTypes.hpp"

namespace rovurivo::assets {

void releaseTexture(const TexturePtr& picture);

}  // namespace rovurivo::assets
