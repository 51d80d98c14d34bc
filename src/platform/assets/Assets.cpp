// The assets: the asset root, the named libraries and their manifests, reads of texts, bytes,
// bitmaps and sounds by id, and the deferred bitmap loads delivered each frame.

#include "platform/assets/Assets.hpp"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/display/BitmapData.hpp"
#include "platform/media/Sound.hpp"

namespace platform::assets {

namespace fs = std::filesystem;

namespace {

// Serves assets by id from named libraries that share one process-wide state. A library's manifest
// path is set first, then loadLibrary parses the manifest and registers the result; init does both
// for the "default" library. The getters all go through resolve, which picks the library and
// entry, and then read the file anew on each call. loadBitmapData only queues a request, and
// deliverLoads later carries out the queue and settles the futures.
struct State {
    std::string root;
    // Library name to manifest path; an entry here does not mean that the library is loaded.
    std::map<std::string, std::string> paths;
    std::map<std::string, std::shared_ptr<AssetLibrary>> libraries;
    // Requested ids with their futures, in request order, waiting for deliverLoads.
    std::vector<std::pair<std::string, std::shared_ptr<Future<display::BitmapData>>>> loads;
};
// Created on first use, so it is ready even when called during static initialisation. No lock
// guards its contents.
State& state() {
    static State s;
    return s;
}

// The library and entry an id names ("name:id" picks a library by name), or null for none.
// A refused id throws.
const AssetLibrary::Entry* resolve(const std::string& id, std::shared_ptr<AssetLibrary>& lib) {
    std::string name = "default", local = id;
    // The prefix counts only if such a library is registered. With "ui" registered, "ui:icon.png"
    // means "icon.png" in "ui"; otherwise the whole text is looked up in "default". An
    // unregistered one-letter prefix, as in "q:a", is then refused as a drive path.
    if (auto colon = id.find(':'); colon != std::string::npos && state().libraries.count(id.substr(0, colon))) {
        name = id.substr(0, colon);
        local = id.substr(colon + 1);
    }
    if (auto why = AssetLibrary::refusal(local); !why.empty())
        throw std::runtime_error("Refused asset ID \"" + id + "\": " + why);
    auto it = state().libraries.find(name);
    if (it == state().libraries.end()) return nullptr;
    // The entry returned points into this library, so the caller's shared pointer keeps it valid
    // even if the name is registered anew meanwhile.
    lib = it->second;
    return lib->find(local);
}

std::runtime_error missing(const std::string& kind, const std::string& id) {
    return std::runtime_error("There is no " + kind + " asset with an ID of \"" + id + "\"");
}

}  // namespace

std::string Assets::programDirectory() {
    std::error_code ec;
    // Resolves the link to the running executable. If that fails, the working directory is used
    // instead.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    std::string dir = ec ? fs::current_path().string() : exe.parent_path().string();
    // Roots are joined to paths by plain concatenation, so the slash is required: "/opt/app/bin"
    // becomes "/opt/app/bin/".
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

void Assets::setDefaultRootPath(const std::string& root) { state().root = root; }
const std::string& Assets::defaultRootPath() { return state().root; }

void Assets::setLibraryPath(const std::string& name, const std::string& manifestPath) {
    state().paths[name] = manifestPath;
}

std::string Assets::libraryPath(const std::string& name) {
    auto it = state().paths.find(name);
    return it == state().paths.end() ? std::string() : it->second;
}

std::shared_ptr<AssetLibrary> Assets::loadLibrary(const std::string& name) {
    auto it = state().paths.find(name);
    if (it == state().paths.end()) throw std::runtime_error("There is no asset library named \"" + name + "\"");
    // The library keeps the root given now; a later setDefaultRootPath affects only libraries
    // loaded after it.
    auto lib = AssetLibrary::fromManifest(state().root, it->second);
    // Registered under the requested name, not the one in the manifest. A manifest that fails to
    // load throws before this, leaving an earlier library of that name in place.
    registerLibrary(name, lib);
    return lib;
}

void Assets::init(const std::string& rootPath) {
    // A given root is used as it stands and must end with a slash: "data/" leads to
    // "data/manifest/default.json".
    const std::string r = rootPath.empty() ? programDirectory() : rootPath;
    setDefaultRootPath(r);
    setLibraryPath("default", r + "manifest/default.json");
    loadLibrary("default");
}

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    state().libraries[name] = std::move(library);
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto it = state().libraries.find(name);
    return it == state().libraries.end() ? nullptr : it->second;
}

bool Assets::hasLibrary(const std::string& name) { return state().libraries.count(name) != 0; }

void Assets::reset() {
    state().libraries.clear();
    state().paths.clear();
    // Queued requests are dropped without completing or failing their futures.
    state().loads.clear();
    state().root.clear();
}

// Looks only at the manifest entries, so a listed asset whose file is absent still counts as
// existing. A refused id gives false instead of an error.
bool Assets::exists(const std::string& id, const std::string& type) {
    std::shared_ptr<AssetLibrary> lib;
    const AssetLibrary::Entry* e = nullptr;
    try {
        e = resolve(id, lib);
    } catch (const std::runtime_error&) {
        return false;
    }
    return e && (type.empty() || e->type == type);
}

std::shared_ptr<display::BitmapData> Assets::getBitmapData(const std::string& id, bool) {
    std::shared_ptr<AssetLibrary> lib;
    const auto* e = resolve(id, lib);
    if (!e || e->type != "image") throw missing("BitmapData", id);
    return display::BitmapData::decode(lib->readBytes(*e), id);
}

std::shared_ptr<media::Sound> Assets::getSound(const std::string& id, bool) {
    std::shared_ptr<AssetLibrary> lib;
    const auto* e = resolve(id, lib);
    // "music" can only come from an explicit type in the manifest, since typeOfPath gives "sound"
    // for audio files.
    if (!e || (e->type != "sound" && e->type != "music")) throw missing("Sound", id);
    return std::make_shared<media::Sound>(lib->readBytes(*e), id);
}

// Accepts an entry of any type and returns its bytes unchanged, with no conversion of encoding or
// line ends.
std::string Assets::getText(const std::string& id) {
    std::shared_ptr<AssetLibrary> lib;
    const auto* e = resolve(id, lib);
    if (!e) throw missing("String", id);
    const auto bytes = lib->readBytes(*e);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> Assets::getBytes(const std::string& id) {
    std::shared_ptr<AssetLibrary> lib;
    const auto* e = resolve(id, lib);
    if (!e) throw missing("Bytes", id);
    return lib->readBytes(*e);
}

// Nothing is looked up yet, so even an unknown or refused id returns a future, which fails in
// deliverLoads. The caller thus has time to attach its handlers.
std::shared_ptr<Future<display::BitmapData>> Assets::loadBitmapData(const std::string& id, bool) {
    auto f = std::make_shared<Future<display::BitmapData>>();
    state().loads.emplace_back(id, f);
    return f;
}

void Assets::deliverLoads() {
    // The queue is taken out first, because a handler may call loadBitmapData while the loop runs.
    // Such a request goes into the emptied queue and waits for the next call.
    auto loads = std::move(state().loads);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    state().loads.clear();
    for (auto& [id, f] : loads) {
        std::shared_ptr<display::BitmapData> bmp;
        std::string error;
        try {
            bmp = getBitmapData(id);
        } catch (const std::exception& ex) {
            // The error is kept as text for this future alone, so one bad asset does not stop the
            // loads after it.
            error = ex.what();
        }
        if (bmp) f->complete(std::move(bmp));
        else f->fail(error);
    }
}

}  // namespace platform::assets
