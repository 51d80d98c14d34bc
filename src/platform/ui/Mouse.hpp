#pragma once
// The system mouse cursor.

namespace platform::ui {

/// Shows and hides the system cursor.
class Mouse {
public:
    static void show();
    static void hide();
};

}  // namespace platform::ui
