#pragma once
// The console's row of five debug buttons, left to right: debug drawing, pause, single step,
// one more draw call, all draw calls. The last two step the renderer's draw-call limit so a
// frame can be built up one draw call at a time.

#include <functional>
#include <memory>

#include "num/Numbers.hpp"  // used by EntityList
#include "rovurivo/EntityList.hpp"
#include "rovurivo/debug/DebugButton.hpp"

namespace rovurivo::debug {

class ButtonTray : public EntityList<DebugButton> {
public:
    static void registerClass(dynamic::Registry& registry);
    static std::shared_ptr<ButtonTray> create(input::MouseManager& mouseManager, std::function<void()> onHide,
                                              std::function<void()> onPause, std::function<void()> onStep);
    ButtonTray();

    static void incrementDrawCallDebug();
    static void resetDrawCallDebug();
};

}  // namespace rovurivo::debug
