#pragma once
// The atlases' one reach into the asset backend: description texts by asset id, and page and
// sheet pictures as AtlasData from the global asset cache. Everything in this folder goes
// through these functions.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>


namespace rovurivo::graphics::atlas {

class AtlasData;

namespace assets_reach {

// The whole text of the asset with that id.
std::string getText(const std::string& id);
// The AtlasData the global asset cache gives for id (without adding a reference).
std::shared_ptr<AtlasData> getAtlasData(const std::string& id);

// Replacements for the backend, for tests that run without asset files; empty members use the
// backend.
struct Overrides {
    std::function<std::string(const std::string&)> getText;
    std::function<std::shared_ptr<AtlasData>(const std::string&)> getAtlasData;
};
Overrides& overrides();

}  // namespace assets_reach
}  // namespace rovurivo::graphics::atlas
