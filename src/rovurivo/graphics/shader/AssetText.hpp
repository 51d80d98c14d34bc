#pragma once
// Shader sources read as text assets through the engine's asset loader.

#include <string>

namespace rovurivo::graphics::shader {

// The whole text of the asset; an unknown id raises the asset library's error.
std::string readShaderAsset(const std::string& id);

}  // namespace rovurivo::graphics::shader
