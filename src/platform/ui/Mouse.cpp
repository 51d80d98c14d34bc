// Showing and hiding the system mouse cursor.

#include "platform/ui/Mouse.hpp"

#include <SDL.h>

namespace platform::ui {

void Mouse::show() { SDL_ShowCursor(SDL_ENABLE); }
void Mouse::hide() { SDL_ShowCursor(SDL_DISABLE); }

}  // namespace platform::ui
