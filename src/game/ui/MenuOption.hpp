#pragma once
// One entry of a menu: its label shown as game text at the option's position, an optional
// centred picture, and a replaceable action run when the option is confirmed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rovurivo/Entity.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace ui {

class VtText;

class MenuOption : public rovurivo::Entity {
public:
    static constexpr double WAVE_MAX = 4.0;

    // _img: an atlas region name, or empty for no picture.
    MenuOption(double _x, double _y, const std::string& _img, const std::string& _words);

    std::shared_ptr<rovurivo::graphics::Image> img;
    // The label; created when the option enters its scene.
    std::shared_ptr<VtText> text;
    std::string words;
    // Set by the menu while this option is selected; cleared by the option's update.
    bool selected = false;
    double time = 0.0;
    double wave = 0.0;
    std::int32_t animating = 0;
    std::function<void()> action = [] {};

    void added() override;
    void update() override;
    virtual void highlighted() {}
    virtual void unhighlighted() {}
};

}  // namespace ui
