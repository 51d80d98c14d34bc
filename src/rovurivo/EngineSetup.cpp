// The engine's start-up: registers every engine class reached by name, then sets the engine-wide
// statics to their start values.

#include "rovurivo/EngineSetup.hpp"

#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/ByName.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Cursor.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/ImageType.hpp"
#include "rovurivo/SignalRef.hpp"
#include "rovurivo/graphics/hardware/TextureBox.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/Mask.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/SceneAssets.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/Tween.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/cameras/StaticCamera.hpp"
#include "rovurivo/cameras/UICamera.hpp"
#include "rovurivo/debug/ButtonTray.hpp"
#include "rovurivo/debug/Console.hpp"
#include "rovurivo/debug/DebugButton.hpp"
#include "rovurivo/debug/LayerList.hpp"
#include "rovurivo/debug/LogPanel.hpp"
#include "rovurivo/debug/Metric.hpp"
#include "rovurivo/graphics/Animation.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/NineSlice.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "rovurivo/graphics/tile/Backdrop.hpp"
#include "rovurivo/input/Gamepad.hpp"
#include "rovurivo/input/Gesture.hpp"
#include "rovurivo/input/GestureType.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"
#include "rovurivo/input/MouseManager.hpp"
#include "rovurivo/input/Touch.hpp"
#include "rovurivo/_internal/FlashApp.hpp"
#include "rovurivo/masks/Circle.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Imagemask.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/masks/Pixelmask.hpp"
#include "rovurivo/masks/Polygon.hpp"
#include "rovurivo/masks/SlopedGrid.hpp"
#include "rovurivo/math/MakeConvex.hpp"
#include "rovurivo/screen/ScaleMode.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"
#include "rovurivo/tweens/misc/MultiVarTween.hpp"
#include "rovurivo/tweens/motion/Motion.hpp"
#include "rovurivo/tweens/motion/QuadMotion.hpp"
#include "rovurivo/utils/CircularBuffer.hpp"
#include "rovurivo/utils/Draw.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatchView.hpp"
#include "rovurivo/utils/Ease.hpp"
#include "rovurivo/utils/Utf8String.hpp"
#include "rovurivo/utils/LibraryInfo.hpp"
#include "rovurivo/utils/LogLevel.hpp"

namespace rovurivo {

// Each class registers its own members in its own source file; this is the one list of them.
void registerEngineClasses(dynamic::Registry& registry) {
    // Nothing in this list registers itself: a new engine class needs its own call here, or it
    // compiles and runs but this set-up leaves it unreachable by name. The registry is a
    // parameter, so a caller can also fill one of its own without running the rest of setupEngine.
    hscript::registerClasses(registry);
    utils::Ease::registerClass(registry);
    utils::LogLevel::registerClass(registry);
    utils::LibraryInfo::registerClass(registry);
    utils::CircularBufferBase::registerClass(registry);
    utils::CircularBufferIteratorBase::registerClass(registry);
    utils::Draw::registerClass(registry);
    utils::DrawContext::registerClass(registry);
    graphics::hardware::DrawCommandBatchView::registerClass(registry);

    byname::PointView::registerClass(registry);
    byname::RectView::registerClass(registry);
    byname::ProjectionView::registerClass(registry);
    // Engine's by-name signal properties are built with the helpers of SignalRef.hpp, so a script
    // that reads one, such as Engine.preUpdate, depends on the signal classes being known as well
    // as on Engine.
    SignalRef::registerClass(registry);
    SignalsRef::registerClass(registry);
    Tween::registerClass(registry);
    Tweener::registerClass(registry);
    // Entity goes in ahead of Cursor, which names its parent by the string "rovurivo.Entity". Keep
    // a parent above the classes that extend it when adding to the list, so that the name is
    // already there when it is used.
    Entity::registerClass(registry);
    Graphic::registerClass(registry);
    Mask::registerClass(registry);
    Cursor::registerClass(registry);
    graphics::hardware::TextureBox::registerClass(registry);
    ImageType::registerClasses(registry);
    AssetCacheView::registerClass(registry);
    Scene::registerClass(registry);
    Camera::registerClass(registry);
    cameras::StaticCamera::registerClass(registry);
    cameras::UICamera::registerClass(registry);
    screen::ScaleMode::registerClass(registry);
    Screen::registerClass(registry);
    // Registering needs no running engine: the getters, setters and methods receive their Engine
    // when they are called. This is why the whole list can run before one is constructed.
    Engine::registerClass(registry);
    ZAZ::registerClass(registry);
    // Engine.app by name hands out what the application's byName() returns, not the EngineApp
    // itself, and null for an application that has no such object.
    _internal::FlashApp::registerClass(registry);

    tweens::misc::Alarm::registerClass(registry);
    tweens::misc::MultiVarTween::registerClass(registry);
    tweens::motion::Motion::registerClass(registry);
    tweens::motion::QuadMotion::registerClass(registry);
    // This makes the input class known by name only; its state is started separately, by
    // Input::init in setupEngine.
    input::Input::registerClass(registry);
    input::Key::registerClass(registry);
    input::Mouse::registerClass(registry);
    input::Touch::registerClass(registry);
    input::GestureType::registerClass(registry);
    input::Gesture::registerClass(registry);
    input::Gamepad::registerClass(registry);
    input::MouseManager::registerClass(registry);

    // Image is a kind of Graphic, which is already registered above.
    graphics::Image::registerClass(registry);
    graphics::Animation::registerClass(registry);
    graphics::Spritemap::registerClass(registry);
    // A free function does the registering here, unlike the static member functions around it.
    graphics::registerGraphiclist(registry);
    graphics::NineSlice::registerClass(registry);
    graphics::tile::Backdrop::registerClass(registry);
    utils::Utf8String::registerClass(registry);
    graphics::text::BitmapText::registerClass(registry);

    masks::Hitbox::registerClass(registry);
    masks::Masklist::registerClass(registry);
    masks::Grid::registerClass(registry);
    masks::SlopedGrid::registerClass(registry);
    masks::Circle::registerClass(registry);
    masks::Pixelmask::registerClass(registry);
    masks::Imagemask::registerClass(registry);
    masks::Polygon::registerClass(registry);
    math::MakeConvex::registerClass(registry);

    // Making the console known does not switch it on: Engine::console stays empty until a scene is
    // assigned to it, and only then is it updated and drawn.
    debug::Console::registerClass(registry);
    debug::Metric::registerClass(registry);
    debug::LogPanel::registerClass(registry);
    debug::LayerList::registerClass(registry);
    debug::DebugButton::registerClass(registry);
    debug::ButtonTray::registerClass(registry);
}

void setupEngine() {
    // Fills the one global registry, so names resolve there from this point on. It comes first, so
    // the classes are already known while the two init calls run.
    registerEngineClasses(dynamic::Registry::global());
    // Call setupEngine before constructing an Engine: its constructor writes ZAZ's size, frame
    // rate, screen and engine statics, and start values set afterwards could replace them.
    // Engine::update also uses ZAZ::tweener without testing it, so it has to be in place before
    // the first step.
    ZAZ::init();
    // Each step calls Input::update before anything else, even while the engine is paused, so
    // input has to be started before the first frame.
    input::Input::init();
}

}  // namespace rovurivo
