#pragma once
// The end-of-run summary: a box with the run's time, highest streak, total of collected bits
// and death count, read once when the canvas enters its scene.

#include <memory>
#include <string>

#include "game/PerRunInfo.hpp"
#include "game/ui/Canvas.hpp"

namespace ui::menu {

class SumScreen : public Canvas {
public:
    explicit SumScreen(double x = 0, double y = 0, std::shared_ptr<rovurivo::Graphic> graphic = nullptr,
                       std::shared_ptr<rovurivo::Mask> mask = nullptr);

    void added() override;

    // The four lines shown for a summary, in screen order: time, streak, total, deaths.
    static std::string timeLine(const PerRunInfo::Summary& s);
    static std::string streakLine(const PerRunInfo::Summary& s);
    static std::string totalLine(const PerRunInfo::Summary& s);
    static std::string deathsLine(const PerRunInfo::Summary& s);
};

}  // namespace ui::menu
