#pragma once
// The atlases' one reach into the asset backend: description texts by asset id, and page and
// sheet pictures as AtlasData from the global asset cache. Everything in this folder goes
// through assets_reach::getText and getAtlasData, which ask the reach in place: the backend's,
// or one a test puts in place for as long as its scope lives (texts and pictures of its own).

#include <memory>
#include <string>

namespace rovurivo::graphics::atlas {

class AtlasData;

// Where the atlas readers take their texts and pictures from.
class AssetReach {
public:
    virtual ~AssetReach() = default;
    // The whole text of the asset with that id; fails naming the id when there is none.
    virtual std::string getText(const std::string& id) = 0;
    // The AtlasData of the picture with that id (without adding a reference).
    virtual std::shared_ptr<AtlasData> getAtlasData(const std::string& id) = 0;
};

namespace assets_reach {

std::string getText(const std::string& id);
std::shared_ptr<AtlasData> getAtlasData(const std::string& id);

// The backend's reach: the asset loader's texts and the engine-wide asset cache's pictures.
AssetReach& backend();

// Puts a reach in place of the current one until the scope ends (scopes nest).
class Scope {
public:
    explicit Scope(AssetReach& reach);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    AssetReach* _previous;
};

}  // namespace assets_reach
}  // namespace rovurivo::graphics::atlas
