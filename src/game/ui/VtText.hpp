#pragma once
// The game's on-screen text: a bitmap text revealed character by character at displaySpeed
// characters per frame. Also defines the text tags "pop" and "wavy" for every bitmap text.

#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/ScreenObject.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"

namespace ui {

enum class TextAnim { NONE = 0, WAVY = 1, POP = 2 };

class VtText : public ScreenObject {
public:
    // The bitmap text stands at (_x, _y) inside the entity, which stays at (0, 0). _align is
    // accepted for callers but does not change the layout.
    VtText(const std::string& s, double _x, double _y, const std::string& _font, std::int32_t _size, bool _wrap,
           std::int32_t _w = 0, std::int32_t _h = 0, const std::string& _align = "left");

    std::shared_ptr<rovurivo::graphics::text::BitmapText> bmt;
    std::int32_t count = 0;
    std::int32_t skipCharsBefore = 0;
    // Characters revealed per frame.
    double displaySpeed = 1.0;
    // The reveal position, in characters.
    double displayCount = 0.0;
    // The markup text shown.
    std::string text;

    const std::string& set_text(const std::string& _words);
    // Shows floor(value) characters, at most the laid-out count; returns the stored position.
    double set_displayCount(double value);
    void update() override;
    void animateAllAs(TextAnim anim);

    // The tag functions of "pop" and "wavy"; they draw the glyphs unchanged.
    static rovurivo::graphics::text::CustomRenderFunc funcPop;
    static rovurivo::graphics::text::CustomRenderFunc funcWavy;
    // Defines the tags "pop" and "wavy"; a second call fails with the duplicate-tag failure.
    static void init();
    // Removes the two tags again, so a later start of the game can define them anew.
    static void reset();
};

}  // namespace ui
