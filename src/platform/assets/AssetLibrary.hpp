#pragma once
// A named set of assets read from a manifest: each asset has an id, a path relative to the
// library's root and a type ("image", "sound", "font", "text"). Only listed ids are served,
// and no path leaves the root.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::assets {

/// One library of assets.
class AssetLibrary {
public:
    struct Entry {
        std::string id;
        std::string path;  // relative to the root
        std::string type;
    };

    AssetLibrary(std::string name, std::string root, std::vector<Entry> entries);

    // Reads the manifest file at `manifestPath` (JSON: {"name": ..., "assets": [{"id", "path",
    // "type"?}, ...]}); the assets are read from `root` + path (plain concatenation). Throws
    // std::runtime_error naming the file and the fault: missing, unreadable, malformed, an
    // entry without id, or a path that climbs out of the root or is absolute.
    static std::shared_ptr<AssetLibrary> fromManifest(const std::string& root, const std::string& manifestPath);

    // The type an asset path implies by its extension.
    static std::string typeOfPath(const std::string& path);
    // Why an id or path may not be served ("" when it may): absolute, or with a ".." part.
    static std::string refusal(const std::string& idOrPath);

    const std::string& name() const noexcept { return _name; }
    const std::string& root() const noexcept { return _root; }
    const Entry* find(const std::string& id) const;
    std::vector<std::string> list(const std::string& type = "") const;
    // The whole file of an entry; throws std::runtime_error naming the id when unreadable.
    std::vector<std::uint8_t> readBytes(const Entry& entry) const;

private:
    std::string _name;
    std::string _root;  // prefixed to every path as it stands
    std::map<std::string, Entry> _entries;
};

}  // namespace platform::assets
