#pragma once
// Whether touch input exists, and the touch input mode the engine chose.

namespace platform::ui {

/// Touch support.
class Multitouch {
public:
    // True when SDL reports at least one touch device.
    static bool supportsTouchEvents();
    // 2 = touch points (the only mode the platform delivers); stored for the caller.
    static inline int inputMode = 0;
};

}  // namespace platform::ui
