#pragma once
// The policy that turns a window size into the screen's scale and size. The axes are scaled
// independently; with `integer` each scale is a whole number of at least 1.

#include <cstdint>
#include <memory>

#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::screen {

class ScaleMode : public dynamic::Object {
public:
    explicit ScaleMode(bool integer = false);
    static void registerClass(dynamic::Registry& registry);
    virtual ~ScaleMode() = default;

    bool integer = false;
    std::int32_t baseWidth = 0;
    std::int32_t baseHeight = 0;

    // -1 stands for the current ZAZ::width / ZAZ::height. Takes effect at the next resize.
    void setBaseSize(std::int32_t width = -1, std::int32_t height = -1);
    // Updates ZAZ::screen for a window of that size.
    virtual void resize(std::int32_t stageWidth, std::int32_t stageHeight);
};

}  // namespace rovurivo::screen
