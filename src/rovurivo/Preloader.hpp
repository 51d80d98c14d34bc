#pragma once
// The engine's loading screen, shown while the platform preloads the asset libraries. Once its
// own picture "graphics/preloader/rovurivo.png" has arrived it cuts five pieces out of it, lays
// them out in a 260 by 340 panel centred in the window, replaces the default progress bar by a
// thin coloured line over a white track, and turns two cogs and pulses a factory every frame.
// When the picture cannot be loaded the default loading screen stays as it is.

#include <memory>

#include "platform/display/BitmapData.hpp"
#include "platform/display/DefaultPreloader.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Event.hpp"
#include "platform/geom/Rectangle.hpp"

namespace rovurivo {

class Preloader : public platform::display::DefaultPreloader {
public:
    static constexpr double PANEL_WIDTH = 260;
    static constexpr double PANEL_HEIGHT = 340;
    static constexpr std::uint32_t LINE_COLOR = 0xFFCB6325;
    static constexpr double PADDING = 5;
    static inline const char* const PICTURE = "graphics/preloader/rovurivo.png";

    // Starts loading the picture; returns at once.
    Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    // A new transparent bitmap holding the rectangle's pixels of `bitmap`, copied unblended.
    static std::shared_ptr<platform::display::BitmapData> crop(const platform::display::BitmapData& bitmap,
                                                               const platform::geom::Rectangle& rect);

    // One animation step.
    void onEnterFrame(platform::events::Event* e = nullptr);

    // The set-up, run when the picture has arrived.
    void setUp(const std::shared_ptr<platform::display::BitmapData>& picture);

    double scaleIncrement = 0.002;
    std::shared_ptr<platform::display::Sprite> factory;
    std::shared_ptr<platform::display::Sprite> largeCog;
    std::shared_ptr<platform::display::Sprite> smallCog;
    std::shared_ptr<platform::display::Sprite> complete;  // the white track line

private:
    // Lets the picture's completion reach this screen only while it exists.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace rovurivo
