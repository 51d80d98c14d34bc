// The game's text: reveals its characters at its display speed; the "pop" and "wavy" text tags.

#include "game/ui/VtText.hpp"

#include "num/Numbers.hpp"

namespace ui {

using rovurivo::graphics::text::BitmapText;
using rovurivo::graphics::text::BitmapTextOptions;
using rovurivo::graphics::text::RenderData;

// Wraps a bitmap text in a screen object and uncovers it a little more on each update. The reveal
// position is kept as a fraction, while the bitmap text receives its floor. init must run before a
// text relies on the two tags, and reset must come before another init.
rovurivo::graphics::text::CustomRenderFunc VtText::funcPop = [](BitmapText&, RenderData&) {};
rovurivo::graphics::text::CustomRenderFunc VtText::funcWavy = [](BitmapText&, RenderData&) {};

VtText::VtText(const std::string& s, double _x, double _y, const std::string& _font, std::int32_t _size, bool _wrap,
               std::int32_t _w, std::int32_t _h, const std::string& /*_align*/)
    : ScreenObject() {
    _class = "ui.VtText";
    BitmapTextOptions options;
    options.size = _size;
    options.font = _font;
    options.wordWrap = _wrap;
    bmt = BitmapText::create(s, _x, _y, _w, _h, options);
    set_graphic(bmt);
    set_text(s);
}

const std::string& VtText::set_text(const std::string& _words) {
    text = _words;
    if (bmt->get_text() != _words) bmt->set_text(_words);
    return text;
}

// At a displaySpeed of 0.5 the position goes 0.5, 1.0, 1.5 and shows 0, 1, 1 characters. Past the
// end it is pinned to charCount, so it does not keep growing while the text stands complete.
double VtText::set_displayCount(double value) {
    const std::int32_t n = num::floor(value);
    if (n <= bmt->charCount) {
        bmt->displayCharCount = n;
        displayCount = value;
    } else {
        bmt->displayCharCount = bmt->charCount;
        displayCount = bmt->charCount;
    }
    return displayCount;
}

void VtText::update() {
    ScreenObject::update();
    set_displayCount(displayCount + displaySpeed);
    count = 0;
}

void VtText::animateAllAs(TextAnim anim) {
    if (anim == TextAnim::POP) {
        // The tags become part of the stored text, so a later set_text drops them.
        set_text("<pop>" + text + "</pop>");
        setSpeed(15.0);
    } else {
        setSpeed(60.0);
    }
}

void VtText::init() {
    BitmapText::defineCustomTag("pop", funcPop);
    BitmapText::defineCustomTag("wavy", funcWavy);
}

void VtText::reset() {
    BitmapText::removeTag("pop");
    BitmapText::removeTag("wavy");
}

}  // namespace ui
