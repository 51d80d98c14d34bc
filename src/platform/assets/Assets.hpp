#pragma once
// The asset access of the engine: libraries by name ("default" from "manifest/default.json"
// under the asset root), and pictures, sounds and texts by id. A missing id raises
// std::runtime_error("There is no " + kind + " asset with an ID of \"" + id + "\"") with kind
// "BitmapData", "Sound", "String" or "Bytes". An id with a ".." part or an absolute id is
// refused with an error naming the id and the reason; nothing outside the root is read.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.hpp"

namespace platform::display {
class BitmapData;
}
namespace platform::media {
class Sound;
}

namespace platform::assets {

/// The result of an asynchronous load: completes on a later frame, on the main thread. A
/// failed load calls the error callbacks and never the completion ones.
template <class T>
class Future {
public:
    void onComplete(std::function<void(std::shared_ptr<T>)> fn) {
        if (_done && _value) fn(_value);
        else if (!_done) _complete.push_back(std::move(fn));
    }
    void onError(std::function<void(const std::string&)> fn) {
        if (_done && !_value) fn(_error);
        else if (!_done) _errors.push_back(std::move(fn));
    }
    bool isComplete() const noexcept { return _done && _value != nullptr; }
    bool isError() const noexcept { return _done && _value == nullptr; }
    std::shared_ptr<T> value() const { return _value; }

    void complete(std::shared_ptr<T> v) {
        if (_done) return;
        _done = true;
        _value = std::move(v);
        auto fns = std::move(_complete);
        _errors.clear();
        for (auto& f : fns) f(_value);
    }
    void fail(std::string message) {
        if (_done) return;
        _done = true;
        _error = std::move(message);
        auto fns = std::move(_errors);
        _complete.clear();
        for (auto& f : fns) f(_error);
    }

private:
    bool _done = false;
    std::shared_ptr<T> _value;
    std::string _error;
    std::vector<std::function<void(std::shared_ptr<T>)>> _complete;
    std::vector<std::function<void(const std::string&)>> _errors;
};

/// Class-wide asset access.
class Assets {
public:
    // The program's directory with a trailing "/".
    static std::string programDirectory();
    // The root under which library paths resolve: used as it stands (plain concatenation
    // with each path); empty until set.
    static void setDefaultRootPath(const std::string& root);
    static const std::string& defaultRootPath();
    // Where each library's manifest is, by library name.
    static void setLibraryPath(const std::string& name, const std::string& manifestPath);
    static std::string libraryPath(const std::string& name);
    // Reads the manifest recorded for `name` and registers the library under that name, its
    // assets under the default root. Throws when no path is recorded for it, or when the
    // manifest is missing or malformed (the error names the file).
    static std::shared_ptr<AssetLibrary> loadLibrary(const std::string& name);
    // In one call: the root `rootPath` as it stands (the program's directory when empty), the
    // path root + "manifest/default.json" for "default", and loadLibrary("default").
    static void init(const std::string& rootPath = "");
    static const std::string& root() { return defaultRootPath(); }

    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);
    static bool hasLibrary(const std::string& name);
    // Forgets every library and pending load (tests start clean with it).
    static void reset();

    // Whether the id names an asset (of `type` when given).
    static bool exists(const std::string& id, const std::string& type = "");
    // A new bitmap on every call (`useCache` is accepted; pictures are always read afresh).
    // A picture that does not decode raises an error naming the id and the reason.
    static std::shared_ptr<display::BitmapData> getBitmapData(const std::string& id, bool useCache = false);
    // A new sound; decoding waits for the first play.
    static std::shared_ptr<media::Sound> getSound(const std::string& id, bool useCache = false);
    static std::string getText(const std::string& id);
    static std::vector<std::uint8_t> getBytes(const std::string& id);
    // Reads and decodes the picture on the next frame (deliverLoads).
    static std::shared_ptr<Future<display::BitmapData>> loadBitmapData(const std::string& id, bool useCache = false);
    // Completes the loads asked for before this call. The application calls it every frame.
    static void deliverLoads();
};

}  // namespace platform::assets
