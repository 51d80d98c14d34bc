// Whether the machine has touch input.

#include "platform/ui/Multitouch.hpp"

#include <SDL.h>

namespace platform::ui {

bool Multitouch::supportsTouchEvents() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0;
}

}  // namespace platform::ui
