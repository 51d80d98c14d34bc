#pragma once
// The default loading screen: an outline frame and a progress bar centred in the window, both
// fading in over the first ten frames. The progress bar's horizontal scale is the loaded
// fraction. Subclasses restyle it.

#include <memory>

#include "platform/display/Sprite.hpp"

namespace platform::display {

/// A loading screen shown while the asset libraries load.
class DefaultPreloader : public Sprite {
public:
    DefaultPreloader();

    std::shared_ptr<Sprite> outline;
    std::shared_ptr<Sprite> progress;

    // The configured window size when positive, else the stage's.
    double getWidth() const;
    double getHeight() const;

    // Called by the platform's preloader: progress (loaded of total), then the end.
    virtual void onUpdate(int loaded, int total);
    virtual void onLoaded();
};

}  // namespace platform::display
