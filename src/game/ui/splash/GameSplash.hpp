#pragma once
// The game's splash canvas: it keeps the "checkpoint!" text ready, which slides across the
// screen for 60 frames each time it is woken.

#include <memory>

#include "game/ui/splash/SplashCanvas.hpp"

namespace ui::splash {

class GameSplash : public SplashCanvas {
public:
    explicit GameSplash(double x = 0, double y = 0, std::shared_ptr<rovurivo::Graphic> graphic = nullptr,
                        std::shared_ptr<rovurivo::Mask> mask = nullptr);

    void added() override;

    // The slide of the checkpoint text: the entity's x for a time ratio r in 0..1, screen
    // width W and entity width w: from W through W / 2 (at r = 0.5) to -w.
    static double slideX(double r, std::int32_t W, std::int32_t w);
};

}  // namespace ui::splash
