#pragma once
// What the console widgets share by name: render, whose one argument must be a camera, and
// their captions, which they lay out every update and so must stay bitmap texts. Anything else
// is refused with the widget's class name rather than drawn through a null camera or text.

#include <memory>
#include <string>

#include "dynamic/Dynamic.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"

namespace rovurivo::debug {

template <class Widget>
dynamic::Dynamic renderByName(Widget& widget, dynamic::Args a, const char* className) {
    const auto camera = dynamic::arg(a, 0).asObject<Camera>();
    if (!camera) throw dynamic::Error(std::string(className) + ".render: argument 1 is not a camera");
    widget.render(*camera);
    return {};
}

inline std::shared_ptr<graphics::text::BitmapText> captionByName(const dynamic::Dynamic& v, const char* className,
                                                                 const char* member) {
    auto text = v.asObject<graphics::text::BitmapText>();
    if (!text)
        throw dynamic::Error(std::string("Cannot write \"") + member + "\" of " + className + ": not a bitmap text");
    return text;
}

}  // namespace rovurivo::debug
