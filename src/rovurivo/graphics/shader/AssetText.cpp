// Reads a shader source as a text asset.

#include "rovurivo/graphics/shader/AssetText.hpp"

#include "rovurivo/assets/AssetLoader.hpp"

namespace rovurivo::graphics::shader {

std::string readShaderAsset(const std::string& id) { return assets::AssetLoader::getText(id); }

}  // namespace rovurivo::graphics::shader
