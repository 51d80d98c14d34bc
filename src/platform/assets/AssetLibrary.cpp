// An asset library read from its manifest: its entries by id, their types, refused ids and
// byte reads below the library's root.

#include "platform/assets/AssetLibrary.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/assets/FileRead.hpp"
#include "platform/assets/JsonText.hpp"

namespace platform::assets {

namespace fs = std::filesystem;

// Turns a JSON manifest into a map of assets and reads their files from below a root. fromManifest
// checks every entry, fills in a missing path or type, and hands the list to this constructor,
// which keys it by id; a repeated id would overwrite the earlier entry here, so fromManifest
// rejects it first. Callers then look an entry up with find and pass it to readBytes. The entries
// do not change after construction.
AssetLibrary::AssetLibrary(std::string name, std::string root, std::vector<Entry> entries)
    : _name(std::move(name)), _root(std::move(root)) {
    for (auto& e : entries) _entries[e.id] = std::move(e);
}

// Returns the reason as text that completes a message, and an empty string for acceptance. An
// empty path is accepted here; fromManifest rejects it separately.
std::string AssetLibrary::refusal(const std::string& p) {
    if (p.empty()) return "";
    if (p[0] == '/' || p[0] == '\\') return "it is an absolute path";
    // A letter followed by a colon counts as a drive prefix, so "C:a.png" is refused even without
    // a slash.
    if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') return "it is an absolute path";
    std::size_t start = 0;
    // Compares whole parts between separators of either kind: "a/../b" is refused at its second
    // part, while "a..b" passes. The <= lets a path ending in a separator yield one last empty
    // part, which is a valid position for compare.
    while (start <= p.size()) {
        std::size_t end = p.find_first_of("/\\", start);
        if (end == std::string::npos) end = p.size();
        if (p.compare(start, end - start, "..") == 0) return "it climbs out of the asset root with \"..\"";
        start = end + 1;
    }
    return "";
}

// The extension is lower-cased first, so "A.PNG" is an image. An unknown or absent extension gives
// "text".
std::string AssetLibrary::typeOfPath(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".gif" || ext == ".tga") return "image";
    if (ext == ".wav" || ext == ".ogg" || ext == ".mp3" || ext == ".flac") return "sound";
    if (ext == ".ttf" || ext == ".otf") return "font";
    return "text";
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifest(const std::string& root, const std::string& manifestPath) {
    const std::string& file = manifestPath;
    std::string text;
    if (auto why = readRegularFile(file, FileLimits::kText, text))
        throw std::runtime_error("Cannot read the asset manifest " + file + ": " + *why);
    nlohmann::json j;
    if (auto bad = parseJson(text, j)) throw std::runtime_error("Malformed asset manifest " + file + ": " + *bad);
    // Builds the exception without throwing it, so each check below reads as a throw and carries
    // the manifest's file name.
    auto fault = [&](const std::string& what) { return std::runtime_error("Malformed asset manifest " + file + ": " + what); };
    if (!j.is_object()) throw fault("the top level is not an object");
    // The name is optional, but when present it has to be a text.
    std::string name = "default";
    if (j.contains("name")) {
        if (!j["name"].is_string()) throw fault("\"name\" is not a text");
        name = j["name"].get<std::string>();
    }
    if (!j.contains("assets") || !j["assets"].is_array()) throw fault("\"assets\" is missing or not a list");
    std::vector<Entry> entries;
    std::unordered_set<std::string> ids;
    std::size_t n = 0;
    for (const auto& a : j["assets"]) {
        // Entries are numbered from 0 in messages: the third one is reported as "asset entry 2".
        const std::string where = "asset entry " + std::to_string(n++);
        if (!a.is_object()) throw fault(where + " is not an object");
        if (!a.contains("id") || !a["id"].is_string()) throw fault(where + " has no text \"id\"");
        Entry e;
        e.id = a["id"].get<std::string>();
        // A second entry with one id would silently replace the first.
        if (!ids.insert(e.id).second) throw fault(where + " repeats the id \"" + e.id + "\"");
        if (a.contains("path")) {
            if (!a["path"].is_string()) throw fault(where + " (\"" + e.id + "\") has a \"path\" that is not a text");
            e.path = a["path"].get<std::string>();
        } else {
            // An entry may give its id alone: {"id": "img/a.png"} gets the path "img/a.png" and,
            // through typeOfPath, the type "image".
            e.path = e.id;
        }
        if (e.path.empty()) throw fault(where + " (\"" + e.id + "\") has an empty path");
        if (auto why = refusal(e.path); !why.empty())
            throw fault(where + " (\"" + e.id + "\") has the path \"" + e.path + "\", refused: " + why);
        if (a.contains("type")) {
            if (!a["type"].is_string()) throw fault(where + " (\"" + e.id + "\") has a \"type\" that is not a text");
            // Any text is accepted as a type, including ones typeOfPath never returns, such as
            // "music".
            e.type = a["type"].get<std::string>();
        } else {
            e.type = typeOfPath(e.path);
        }
        entries.push_back(std::move(e));
    }
    return std::make_shared<AssetLibrary>(name, root, std::move(entries));
}

// The pointer refers into the library's own map, so it is valid only while the library lives.
const AssetLibrary::Entry* AssetLibrary::find(const std::string& id) const {
    auto it = _entries.find(id);
    return it == _entries.end() ? nullptr : &it->second;
}

// An empty type lists everything. The ids come out sorted, because the map is ordered by id.
std::vector<std::string> AssetLibrary::list(const std::string& type) const {
    std::vector<std::string> out;
    for (const auto& [id, e] : _entries)
        if (type.empty() || e.type == type) out.push_back(id);
    return out;
}

std::vector<std::uint8_t> AssetLibrary::readBytes(const Entry& e) const {
    // Nothing is put between the two parts, so the root must end with a separator: "data/" and
    // "a.png" give "data/a.png", while "data" would give "dataa.png".
    const std::string file = _root + e.path;
    std::vector<std::uint8_t> bytes;
    // The entry's type selects the limit handed to the reader, so a type set in the manifest
    // affects this as well.
    if (auto why = readRegularFile(file, FileLimits::ofType(e.type), bytes))
        throw std::runtime_error("Cannot read asset \"" + e.id + "\" (" + file + "): " + *why);
    return bytes;
}

}  // namespace platform::assets
