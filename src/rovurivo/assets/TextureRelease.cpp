// Releases a picture's bitmap.

#include "rovurivo/assets/TextureRelease.hpp"

#include "platform/display/BitmapData.hpp"

namespace rovurivo::assets {

void releaseTexture(const TexturePtr& picture) {
    if (picture) picture->dispose();
}

}  // namespace rovurivo::assets
