#pragma once
// The one place where the engine fetches an asset by id from the platform's asset library.
// Every call asks the library again and yields a new object; sharing is the caches' business.
// An id that the library does not hold raises the library's error, naming the kind and the id;
// an id that climbs out of the asset root is refused the same way.

#include <string>

#include "rovurivo/assets/AssetTypes.hpp"

namespace rovurivo::assets {

class AssetLoader {
public:
    AssetLoader() = delete;

    static TexturePtr getTexture(const std::string& id);
    static std::string getText(const std::string& id);
    // Null when the library knows the id but yields no sound for it.
    static SoundPtr getSound(const std::string& id);
};

}  // namespace rovurivo::assets
