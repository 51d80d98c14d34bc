// The run summary: the run's time, highest streak, bits and deaths in a box.

#include "game/ui/menu/SumScreen.hpp"

#include <stdexcept>

#include "game/ui/GameLink.hpp"
#include "game/ui/UIBox.hpp"
#include "game/ui/VtText.hpp"
#include "num/Numbers.hpp"

namespace ui::menu {


// On entering a scene, the canvas takes one summary of the current run and turns it into four
// texts and a box. The static line functions need only a Summary, so the wording can be had
// without a scene or a run. No update hook is assigned here, so the texts stay as first built.
SumScreen::SumScreen(double x, double y, std::shared_ptr<rovurivo::Graphic> graphic, std::shared_ptr<rovurivo::Mask> mask)
    : Canvas(x, y, std::move(graphic), std::move(mask)) {
    _class = "ui.menu.SumScreen";
}

std::string SumScreen::timeLine(const PerRunInfo::Summary& s) { return "time:  " + num::toString(s.time) + " seconds"; }
std::string SumScreen::streakLine(const PerRunInfo::Summary& s) { return "highest streak:  " + num::toString(s.streak); }
std::string SumScreen::totalLine(const PerRunInfo::Summary& s) { return "total bits:  " + num::toString(s.total); }
std::string SumScreen::deathsLine(const PerRunInfo::Summary& s) { return "death count:  " + num::toString(s.deaths); }

void SumScreen::added() {
    ScreenObject::added();
    const auto* run = link::run();
    // Checked before anything is added to the canvas, so a failure leaves no partly filled box.
    if (!run) throw std::runtime_error("SumScreen: no run in progress to summarise");
    // One local summary feeds all four lines, so they describe the same moment.
    const PerRunInfo::Summary summary = run->getSummary();
    set_layer(link::layer("MENU"));
    const auto line = [](const std::string& s, double y) {
        // The texts share x 240 and stand 100 apart, from y 160 to 460.
        return std::make_shared<VtText>(s, 240, y, "font/plimtest.fnt", 32, false);
    };
    addObject("big box", std::make_shared<UIBox>(120, 120, 800, 540));
    addObject("time", line(timeLine(summary), 160));
    addObject("streak", line(streakLine(summary), 260));
    addObject("total", line(totalLine(summary), 360));
    addObject("deaths", line(deathsLine(summary), 460));
}

}  // namespace ui::menu
