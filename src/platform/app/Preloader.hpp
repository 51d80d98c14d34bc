#pragma once
// Loads the asset libraries given to it, one per frame, while its loading screen (a
// DefaultPreloader) is on the stage; then takes the screen off and fires onComplete once.
// A library that fails to load raises its error out of the frame loop.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DefaultPreloader.hpp"
#include "platform/events/Callback.hpp"

namespace platform::assets {
class AssetLibrary;
}

namespace platform::app {

struct AppConfig;

/// The start-up loading step.
class Preloader {
public:
    explicit Preloader(std::shared_ptr<display::DefaultPreloader> display = nullptr);

    void create(const AppConfig& config);
    void addLibrary(std::shared_ptr<assets::AssetLibrary> library);
    void addLibraryName(const std::string& name);
    // Starts loading; returns at once. The application drives it from then on.
    void load();
    bool complete() const noexcept { return _complete; }
    const std::shared_ptr<display::DefaultPreloader>& display() const noexcept { return _display; }

    events::Callback<> onComplete;
    events::Callback<int, int> onProgress;

    // One loading step (the application calls it once a frame).
    void update();

private:
    std::shared_ptr<display::DefaultPreloader> _display;
    std::vector<std::shared_ptr<assets::AssetLibrary>> _libraries;
    std::vector<std::string> _names;
    std::size_t _loaded = 0;
    bool _started = false;
    bool _complete = false;
};

}  // namespace platform::app
