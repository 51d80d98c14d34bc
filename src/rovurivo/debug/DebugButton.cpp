// A debug button: its icon and background, its highlight under the mouse and its action; its
// members by name.

#include "rovurivo/debug/DebugButton.hpp"

#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/NineSlice.hpp"
#include "rovurivo/input/MouseManager.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/debug/WidgetByName.hpp"

namespace rovurivo::debug {

// Starts with the background at the same 0.5 alpha that onExit restores, so a new button already
// looks like one the mouse has left.
DebugButton::DebugButton(const std::string& img) : Entity() {
    _class = "rovurivo.debug.DebugButton";
    bg = graphics::NineSlice::create(assets::AssetCache::global->getAtlasRegion("graphics/debug/button.png", false), 8,
                                     8, 8, 8);
    bg->set_alpha(0.5);
    addGraphic(bg);
    icon = graphics::Image::create(assets::AssetCache::global->getAtlasRegion(img, false));
    icon->smooth = true;
    addGraphic(icon);
}

// The enter and exit handlers capture a plain pointer, not the shared one, so they do not
// themselves keep the button alive and may run only while it exists.
std::shared_ptr<DebugButton> DebugButton::create(const std::string& img, input::MouseManager& mouseManager,
                                                 std::function<void()> onPress) {
    auto button = std::make_shared<DebugButton>(img);
    button->set_type(mouseManager.get_type());
    DebugButton* b = button.get();
    mouseManager.add(button, nullptr, std::move(onPress), [b] { b->onEnter(); }, [b] { b->onExit(); });
    // update reads this size to stretch the background and centre the icon, so it is set here and
    // not in the constructor.
    button->height = 64;
    button->width = 64;
    return button;
}

void DebugButton::update() {
    Entity::update();
    // Copied at every update, so a size changed later reaches the background without a further
    // call.
    bg->width = static_cast<double>(width);
    bg->height = static_cast<double>(height);
    // The difference is taken in whole pixels and only then halved.
    icon->x = (width - icon->get_width()) * 0.5;
    // A 64 pixel button with a 33 pixel icon gives 31 * 0.5 = 15.5; an icon larger than the button
    // gets a negative offset and stays centred.
    icon->y = (height - icon->get_height()) * 0.5;
}

// Must stay paired with onExit, as neither remembers the alpha it replaces.
void DebugButton::onEnter() { bg->set_alpha(1.0); }
void DebugButton::onExit() { bg->set_alpha(0.5); }

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Convert;
using dynamic::Dynamic;
using dynamic::arg;
using Action = std::function<void()>;
}  // namespace

void DebugButton::registerClass(dynamic::Registry& registry) {
    registry.klass<DebugButton>("rovurivo.debug.DebugButton")
        .extends("rovurivo.Entity")
        .factory([](Args a) {
            // The manager is the second argument, after the image name, and is dereferenced below
            // without a test.
            const auto manager = input::MouseManager::fromArgument(a, 1, "rovurivo.debug.DebugButton");
            return DebugButton::create(Convert<std::string>::from(arg(a, 0)), *manager,
                                       Convert<Action>::from(arg(a, 2)));
        })
        // Both are laid out at every update.
        .property("bg", partReader(&DebugButton::bg), partWriter(&DebugButton::bg))
        .property("icon", partReader(&DebugButton::icon), partWriter(&DebugButton::icon))
        .method("update", &DebugButton::update)
        .method("onEnter", &DebugButton::onEnter)
        .method("onExit", &DebugButton::onExit);
}

}  // namespace rovurivo::debug
