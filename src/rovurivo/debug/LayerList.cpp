// The layer panel: one row per layer of the current scene with its toggle, and its members by
// name.

#include "rovurivo/debug/LayerList.hpp"

#include "rovurivo/Camera.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/debug/WidgetByName.hpp"
#include "rovurivo/input/MouseManager.hpp"
#include "rovurivo/utils/Draw.hpp"
#include "dynamic/Registry.hpp"

namespace rovurivo::debug {

namespace {
// One helper for the title and the rows, so that both keep the same text size.
std::shared_ptr<graphics::text::BitmapText> smallText(const std::string& text) {
    graphics::text::BitmapTextOptions options;
    options.size = 12;
    return graphics::text::BitmapText::create(text, 0, 0, 0, 0, &options);
}
}  // namespace

// ------------------------------------------------------------------ row

namespace _LayerList {

// The height of 18 also sets the spacing of the rows: the panel advances by the height plus 4, so
// rows start 22 pixels apart.
LayerToggle::LayerToggle() : Entity() {
    _class = "rovurivo.debug._LayerList.LayerToggle";
    label = smallText("Layer");
    label->set_alpha(0.75);
    addGraphic(label);
    width = 220;
    height = 18;
}

std::shared_ptr<LayerToggle> LayerToggle::create(input::MouseManager& mouseManager) {
    auto row = std::make_shared<LayerToggle>();
    row->set_type(mouseManager.get_type());
    LayerToggle* r = row.get();
    // The handlers hold a plain pointer to the row and are valid only while the row exists.
    mouseManager.add(
        row, nullptr, [r] { r->onClick(); }, [r] { r->onEnter(); }, [r] { r->onExit(); }, nullptr, true);
    return row;
}

void LayerToggle::update() {
    const bool hasLayer = layerNumber.has_value();
    // Done before the early returns, so a row without a layer is hidden and out of collision
    // checks even when there is no current scene. Its label keeps the old text until it is given a
    // layer again.
    set_collidable(hasLayer);
    set_visible(hasLayer);
    if (!hasLayer) return;
    const auto scene = ZAZ::get_scene();
    if (!scene) return;
    const std::int32_t layer = *layerNumber;
    std::size_t count = 0;
    // Uses find because indexing a map would insert an entry for a missing layer. A layer that is
    // absent or has a null list counts as 0 entities.
    if (auto it = scene->_layers.find(layer); it != scene->_layers.end() && it->second) count = it->second->size();
    const std::string txt = "Layer " + num::toString(layer) + " [" +
                            num::toString(static_cast<std::int32_t>(count)) + "]";
    // Compared first so that an unchanged row does not set its text again at every update.
    if (label->get_text() != txt) label->set_text(txt);
    label->set_color(scene->layerVisible(layer) ? 0x00FF00 : 0xFF0000);
}

// The new state is the opposite of what the scene reports at this moment. The row stores no flag
// of its own, so it stays right when other code shows or hides the layer; the colour follows at
// the next update.
void LayerToggle::onClick() {
    if (!layerNumber) return;
    const auto scene = ZAZ::get_scene();
    if (!scene) return;
    const bool display = !scene->layerVisible(*layerNumber);
    scene->showLayer(*layerNumber, display);
    scene->updateLists();
}

void LayerToggle::onEnter() { label->set_alpha(1.0); }
void LayerToggle::onExit() { label->set_alpha(0.75); }

}  // namespace _LayerList

// ------------------------------------------------------------------ panel

LayerList::LayerList(std::shared_ptr<input::MouseManager> mouseManager_)
    : EntityList<_LayerList::LayerToggle>(), mouseManager(std::move(mouseManager_)) {
    _class = "rovurivo.debug.LayerList";
    width = 240;
    height = 320;
    sceneLabel = smallText("Scene");
    sceneLabel->x = 10;
    sceneLabel->y = childY;
    // Moves the start of the rows below the title: with a text height of 15, childY goes from 8 to
    // 23.
    childY += sceneLabel->get_textHeight();
    set_graphic(sceneLabel);
}

std::shared_ptr<LayerList> LayerList::create(std::shared_ptr<input::MouseManager> mouseManager) {
    auto panel = std::make_shared<LayerList>(mouseManager);
    panel->set_type(mouseManager->get_type());
    LayerList* p = panel.get();
    // The click handler is null, since clicks belong to the rows; the panel itself only changes
    // its alpha as the mouse enters and leaves.
    mouseManager->add(panel, nullptr, nullptr, [p] { p->onEnter(); }, [p] { p->onExit(); });
    return panel;
}

// Works in a fixed order: make the rows that are lacking, hand each row its layer, then refresh
// it. A row therefore shows this update's layer and not the previous one.
void LayerList::update() {
    Entity::update();
    const auto scene = ZAZ::get_scene();
    if (!scene) return;
    const std::size_t layerCount = scene->_layerList.size();
    // When the manager is gone no rows can be made, but those that exist are still refreshed.
    const auto manager = mouseManager.lock();
    // With 2 rows and 5 layers this makes 3 more. The loop ends only because add puts the row into
    // entities at once.
    while (manager && entities.size() < layerCount) {
        auto row = _LayerList::LayerToggle::create(*manager);
        add(row);
        row->set_localY(childY);
        childY = num::add(childY, num::add(row->height, 4));
    }
    // The layers are handed out afresh each time, as their order and number can change with the
    // scene. With 5 rows and 3 layers, the last two rows are reset and hide themselves.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const auto row = entities[i];
        if (i < scene->_layerList.size())
            row->layerNumber = scene->_layerList[i];
        else
            row->layerNumber.reset();
        row->update();
    }
    if (sceneLabel->get_text() != scene->className()) sceneLabel->set_text(scene->className());
}

// The background is drawn before Entity::render so that it lies beneath the title and rows. It
// reaches 2 pixels past each side: at x 100, width 240 and scale 2 it starts at 196 and is 488
// wide.
void LayerList::render(Camera& camera) {
    const double fsx = camera.get_screenScaleX();
    const double fsy = camera.get_screenScaleY();
    utils::Draw::setColor(0x000000, alpha);
    utils::Draw::set_lineThickness(4);
    utils::Draw::rectFilled((get_x() - 2) * fsx, get_y() * fsy, (width + 4) * fsx, height * fsy);
    Entity::render(camera);
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Convert;
using dynamic::Dynamic;
using dynamic::arg;
}  // namespace

void LayerList::registerClass(dynamic::Registry& registry) {
    // mouseManager is bound through functions because the member is a weak link: reading gives
    // null once the manager is gone, and writing does not keep the new manager alive.
    registry.klass<LayerList>("rovurivo.debug.LayerList")
        .extends("rovurivo.Entity")
        .factory([](Args a) {
            return LayerList::create(input::MouseManager::fromArgument(a, 0, "rovurivo.debug.LayerList"));
        })
        .field("alpha", &LayerList::alpha)
        .property("mouseManager", [](LayerList& l) { return Dynamic(l.mouseManager.lock()); },
                  [](LayerList& l, std::shared_ptr<input::MouseManager> v) { l.mouseManager = std::move(v); })
        .property("sceneLabel", [](LayerList& w) { return Dynamic(w.sceneLabel); },
                  [](LayerList& w, const Dynamic& v) {
                      w.sceneLabel = captionByName(v, "rovurivo.debug.LayerList", "sceneLabel");
                  })
        .field("childY", &LayerList::childY)
        .method("update", &LayerList::update)
        .method("render", [](LayerList& l, Args a) { return renderByName(l, a, "rovurivo.debug.LayerList"); })
        .method("onEnter", &LayerList::onEnter)
        .method("onExit", &LayerList::onExit);

    registry.klass<_LayerList::LayerToggle>("rovurivo.debug._LayerList.LayerToggle")
        .extends("rovurivo.Entity")
        .factory([](Args a) {
            return _LayerList::LayerToggle::create(
                *input::MouseManager::fromArgument(a, 0, "rovurivo.debug._LayerList.LayerToggle"));
        })
        .property(
            "layerNumber",
            [](_LayerList::LayerToggle& t) { return t.layerNumber ? Dynamic(*t.layerNumber) : Dynamic(); },
            [](_LayerList::LayerToggle& t, const Dynamic& v) {
                // Null clears the layer, so the row hides at its next update; any number, 0
                // included, selects a layer.
                if (v.isNull())
                    t.layerNumber.reset();
                else
                    t.layerNumber = v.toInt();
            })
        .property("label", [](_LayerList::LayerToggle& w) { return Dynamic(w.label); },
                  [](_LayerList::LayerToggle& w, const Dynamic& v) {
                      w.label = captionByName(v, "rovurivo.debug._LayerList.LayerToggle", "label");
                  })
        .method("update", &_LayerList::LayerToggle::update)
        .method("onClick", &_LayerList::LayerToggle::onClick)
        .method("onEnter", &_LayerList::LayerToggle::onEnter)
        .method("onExit", &_LayerList::LayerToggle::onExit);
}

}  // namespace rovurivo::debug
