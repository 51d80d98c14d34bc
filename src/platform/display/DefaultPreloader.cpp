// The default loading screen's frame, progress bar and fade-in.

#include "platform/display/DefaultPreloader.hpp"

#include <algorithm>

#include "platform/Lib.hpp"
#include "platform/app/Application.hpp"
#include "platform/display/Stage.hpp"

namespace platform::display {

DefaultPreloader::DefaultPreloader()
    : outline(std::make_shared<Sprite>()), progress(std::make_shared<Sprite>()) {
    const double w = getWidth(), h = getHeight();
    const double barW = w * 0.5, barH = 7;
    outline->x = (w - barW) * 0.5;
    outline->y = (h - barH) * 0.5;
    outline->graphics.lineStyle(1, 0xFFFFFF, 0.15);
    outline->graphics.drawRect(0, 0, barW, barH);
    progress->x = outline->x;
    progress->y = outline->y;
    progress->graphics.beginFill(0xFFFFFF, 0.35);
    progress->graphics.drawRect(0, 0, barW, barH);
    progress->scaleX = 0;
    // The outline and the bar fade in over the first frames on the stage.
    outline->alpha = 0;
    progress->alpha = 0;
    addChild(outline);
    addChild(progress);
    addEventListener(events::Event::ENTER_FRAME, [this](events::Event&) {
        for (auto* s : {outline.get(), progress.get()})
            if (s && s->alpha < 1) s->alpha = std::min(1.0, s->alpha + 0.1);
    });
}

double DefaultPreloader::getWidth() const {
    if (auto* a = app::Application::current(); a && a->config().width > 0) return a->config().width;
    return Lib::stage().stageWidth();
}

double DefaultPreloader::getHeight() const {
    if (auto* a = app::Application::current(); a && a->config().height > 0) return a->config().height;
    return Lib::stage().stageHeight();
}

void DefaultPreloader::onUpdate(int loaded, int total) {
    progress->scaleX = total > 0 ? double(loaded) / double(total) : 1.0;
}

void DefaultPreloader::onLoaded() {
    if (auto* p = parent()) {
        auto self = std::static_pointer_cast<DisplayObject>(shared_from_this());
        static_cast<DisplayObjectContainer*>(p)->removeChild(self);
    }
}

}  // namespace platform::display
