// Loads the given libraries one per frame behind the loading screen, then fires onComplete.

#include "platform/app/Preloader.hpp"

#include "platform/assets/Assets.hpp"

namespace platform::app {

Preloader::Preloader(std::shared_ptr<display::DefaultPreloader> display) : _display(std::move(display)) {}

void Preloader::create(const AppConfig&) {}

void Preloader::addLibrary(std::shared_ptr<assets::AssetLibrary> library) { _libraries.push_back(std::move(library)); }

void Preloader::addLibraryName(const std::string& name) { _names.push_back(name); }

void Preloader::load() { _started = true; }

void Preloader::update() {
    if (!_started || _complete) return;
    const std::size_t total = _libraries.size() + _names.size();
    // Library objects are loaded already; names are read one per frame, and completion comes
    // on the frame after the last one, so the loading screen shows its full bar once.
    if (_loaded < total) {
        if (_loaded < _libraries.size()) _loaded = _libraries.size();
        else assets::Assets::loadLibrary(_names[_loaded++ - _libraries.size()]);
        if (_display) _display->onUpdate(int(_loaded), int(total));
        onProgress.dispatch(int(_loaded), int(total));
        return;
    }
    _complete = true;
    if (_display) _display->onLoaded();
    onComplete.dispatch();
}

}  // namespace platform::app
