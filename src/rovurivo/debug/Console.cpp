// The debug console: enabling, pause and single step, its metrics and panels each update, its
// debug drawing, the log, and its members by name.

#include "rovurivo/debug/Console.hpp"

#include <algorithm>
#include <cmath>

#include "num/Numbers.hpp"
#include "platform/System.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/cameras/UICamera.hpp"
#include "rovurivo/debug/ButtonTray.hpp"
#include "rovurivo/debug/LayerList.hpp"
#include "rovurivo/debug/LogPanel.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"
#include "rovurivo/input/Key.hpp"
#include "rovurivo/input/Mouse.hpp"
#include "rovurivo/input/MouseManager.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/debug/WidgetByName.hpp"

namespace rovurivo::debug {

using input::Key;
using input::Mouse;

// Runs a debug scene on top of the engine: it samples performance into buffers that the charts
// read, lays out its panels and lets the mouse and keys select, move and pan while the game is
// paused. Each update handles the tilde key first, then samples if the game runs or takes paused
// input if it does not, and then places the widgets. The paused flag lives in the engine, while
// debugDraw belongs to the console and decides whether panels and entity outlines show. The
// drawing context is shared by all consoles.
std::shared_ptr<utils::DrawContext> Console::drawContext;

// ------------------------------------------------------------------ switching on and off

void Console::enable() {
    // An existing console is kept, so a second call does not lose its samples or selection.
    if (ZAZ::engine && !ZAZ::engine->console) ZAZ::engine->console = create();
}

bool Console::get_enabled() { return ZAZ::engine && ZAZ::engine->console; }

bool Console::set_enabled(bool v) {
    // Nothing happens without an engine or when the state already matches. The return value is the
    // requested v in either case, so read get_enabled to learn the real state.
    if (ZAZ::engine && v != get_enabled()) ZAZ::engine->console = v ? std::shared_ptr<Scene>(create()) : nullptr;
    return v;
}

double Console::avg(const SampleBuffer& buffer) {
    if (buffer.get_length() < 1) return 0;
    double sum = 0;
    // An element without a number adds 0 but still counts in the divisor: 10, nothing and 20
    // average to 10.
    for (std::int32_t i = 0; i < buffer.get_length(); ++i) sum = add2(sum, buffer.numberAt(i).value_or(0.0));
    return sum / buffer.get_length();
}

// ------------------------------------------------------------------ construction

Console::Console() : Scene("rovurivo.debug.Console") {
    trackDrawCalls = false;
    fps = std::make_shared<Samples>(DATA_SIZE);
    memory = std::make_shared<Samples>(DATA_SIZE);
    entities = std::make_shared<Samples>(DATA_SIZE);
    triangles = std::make_shared<Samples>(DATA_SIZE);
    drawCalls = std::make_shared<Samples>(DATA_SIZE);

    logo = graphics::Image::create(assets::AssetCache::global->getAtlasRegion("graphics/debug/console_logo.png"));
    logo->blend = 9;  // multiply
    addGraphic(logo);

    // The member field is a reference, so the loop below fills fpsChart and the other chart fields
    // directly through this table.
    struct Chart {
        std::shared_ptr<Metric>& member;
        const char* name;
        std::shared_ptr<Samples>& data;
        std::int32_t color;
        double minScale;
    };
    const Chart charts[] = {
        {fpsChart, "FPS", fps, 0xFF0000, ZAZ::frameRate},
        {memoryChart, "Memory (MB)", memory, 0xFFDD55, 256},
        {entitiesChart, "Entities", entities, 0xFF6600, 16},
        {trianglesChart, "Triangles", triangles, 0x00FF00, 128},
        {drawCallsChart, "Draw calls", drawCalls, 0x0000FF, 16},
    };
    std::shared_ptr<Metric> previous;
    for (const auto& c : charts) {
        c.member = Metric::create(c.name, c.data, c.color, c.minScale);
        if (previous) {
            c.member->set_x(previous->get_x());
            // Charts stack with a gap of 8: if the first is at y 8 and 50 high, the second lands
            // at y 66.
            c.member->set_y(previous->get_y() + previous->height + 8);
        } else {
            c.member->set_x(8);
            c.member->set_y(8);
        }
        add(c.member);
        previous = c.member;
    }

    // The manager has to exist before the tray, the layer list and the log panel, which all
    // receive it on creation.
    mouseManager = input::MouseManager::create();
    mouseManager->set_type("zaz_debug_ui");
    // The actions hold a bare this pointer, so they are valid only while this console lives.
    buttonTray = ButtonTray::create(
        *mouseManager, [this] { toggleDebugDraw(); }, [this] { togglePause(); }, [this] { step(); });
    buttonTray->set_y(8);
    add(buttonTray);
    layerList = LayerList::create(mouseManager);
    layerList->set_y(8);
    add(layerList);
    logPanel = LogPanel::create(*mouseManager);
    logPanel->set_x(8);
    add(logPanel);
    add(mouseManager);

    bgColor = 0xC0C0C0;
    preRender.bind([this] { debugRender(); });
    camera = std::make_shared<cameras::UICamera>();
    if (!drawContext) {
        drawContext = std::make_shared<utils::DrawContext>();
        drawContext->lineThickness = 2.0;
    }
}

// The manager holds every widget it dispatches to; dropping its registrations lets the
// widgets go with the console.
Console::~Console() {
    if (mouseManager) mouseManager->clear();
}

// ------------------------------------------------------------------ pause and step

bool Console::get_paused() const { return ZAZ::engine && ZAZ::engine->paused; }

// Without an engine nothing is stored, and get_paused goes on reading false whatever is returned
// here.
bool Console::set_paused(bool v) {
    if (ZAZ::engine) ZAZ::engine->paused = v;
    return v;
}

void Console::togglePause() { set_paused(!get_paused()); }

void Console::step() {
    // The flag stops recursion: if the engine's update reaches this console's update while the
    // bracket key is held, step would be called again from inside itself. A paused state also
    // implies that an engine exists, which the call below relies on.
    if (_stepping || !get_paused()) return;
    // The guard clears the flag on every way out, including an exception from the engine's update;
    // otherwise later steps would be ignored.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_stepping};
    _stepping = true;
    ZAZ::engine->update();
    // A paused console takes no samples in its own update, so a single step has to record itself.
    updateMetrics();
}

void Console::log(const dynamic::Dynamic& data) { logPanel->log(data); }

// ------------------------------------------------------------------ sampling

namespace {
// A mean count cut toward zero to a whole number. The weights of a window add up with rounding
// error, so a count that stayed at n reads n - 1e-15 or so; such a mean is taken as n.
double wholeMean(double v) {
    // The tolerance is relative, but not below 1e-9. A mean of 2.9999999999 becomes 3, while 2.7
    // is too far from 3 and is cut to 2.
    const double nearest = std::round(v);
    if (std::abs(v - nearest) <= 1e-9 * std::max(1.0, std::abs(v))) v = nearest;
    return static_cast<double>(num::toInt(v));
}
}  // namespace

void Console::updateMetrics() {
    // A step without elapsed time carries no weight; 1 / 0 would poison the sums.
    if (!(ZAZ::elapsed > 0)) return;
    // The weight is the step's share of the sample window, so long steps count for more than short
    // ones.
    const double s = ZAZ::elapsed / SAMPLE_TIME;
    // Weighting by time makes the result steps per elapsed second: steps of 0.01 and 0.03 seconds
    // give 2 / 0.04 = 50, not the mean of 100 and 33.
    _fps += (1 / ZAZ::elapsed) * s;
    _mem += static_cast<double>(platform::System::totalMemory()) / 1024 / 1024 * s;
    const auto scene = ZAZ::get_scene();
    _ent += (scene ? scene->get_count() : 0) * s;
    using graphics::hardware::HardwareRenderer;
    _tri += HardwareRenderer::triangleCount * s;
    _dc += HardwareRenderer::drawCallCount * s;
    _t += s;
    // The last step can carry the total past 1, so each sum is divided by the real total weight. A
    // single step of weight 3 still pushes one sample, not three.
    if (_t >= 1) {
        fps->push(_fps / _t);
        memory->push(_mem / _t);
        entities->push(wholeMean(_ent / _t));
        triangles->push(wholeMean(_tri / _t));
        drawCalls->push(wholeMean(_dc / _t));
        // All sums restart together, and no excess weight is carried into the next window.
        _fps = _mem = _ent = _tri = _dc = _t = 0;
    }
}

// ------------------------------------------------------------------ per step

void Console::update() {
    Scene::update();
    if (Key::pressed(Key::TILDE)) {
        togglePause();
        // The key ties debug drawing to the new pause state, overriding what the tray's buttons
        // set separately.
        debugDraw = get_paused();
    }
    if (!get_paused()) updateMetrics();
    if (get_paused()) {
        // This uses check where the tilde uses pressed, so a held key steps once per update.
        if (Key::check(Key::RIGHT_SQUARE_BRACKET)) step();
        pausedInput();
    }

    // The button tray and the logo are not in this list, so turning debugDraw off does not hide
    // the tray with the panels.
    const std::shared_ptr<Entity> panels[] = {layerList,     logPanel,     drawCallsChart, trianglesChart,
                                              entitiesChart, memoryChart, fpsChart};
    for (const auto& p : panels) {
        p->set_collidable(debugDraw);
        p->set_visible(debugDraw);
        p->set_active(debugDraw);
    }

    const double sx = camera->get_screenScaleX();
    const double sy = camera->get_screenScaleY();
    // Dividing by the camera's screen scale gives the window size in the console's own units: 800
    // pixels at scale 2 are 400 units.
    const double W = ZAZ::screen->width / sx;
    const double H = ZAZ::screen->height / sy;
    logo->x = (W - logo->get_width()) * 0.5;
    logo->y = (H - logo->get_height()) * 0.5;
    logo->set_visible(get_paused());
    buttonTray->set_x((W - buttonTray->width) * 0.5);
    // The 8 leaves a right margin equal to the left one: with W 800 and x 8 the width is 784.
    logPanel->width = num::toInt(W - logPanel->get_x() - 8);
    logPanel->set_y(H - logPanel->height - 8);
    layerList->set_x(W - layerList->width - 8);
    bgAlpha = get_paused() ? 0.75 : 0;

    updateLists(true);
}

// ------------------------------------------------------------------ paused-mode mouse and keys

void Console::pausedInput() {
    const auto scene = ZAZ::get_scene();
    if (!scene || !scene->camera) return;
    Camera& cam = *scene->camera;
    if (Key::check(Key::SHIFT)) {
        // Left wins over right, and up over down, when both keys are held.
        const int mx = Key::check(Key::LEFT) ? -1 : Key::check(Key::RIGHT) ? 1 : 0;
        const int my = Key::check(Key::UP) ? -1 : Key::check(Key::DOWN) ? 1 : 0;
        if (mx != 0 || my != 0) {
            // The sum is cut to a whole number, so the camera lands on whole coordinates: 10 + 3.7
            // gives 13.
            cam.x = num::toInt(cam.x + ZAZ::elapsed * CAMERA_PAN_PER_SECOND * mx);
            cam.y = num::toInt(cam.y + ZAZ::elapsed * CAMERA_PAN_PER_SECOND * my);
        }
        // This has to come before the press below sets clickActive, or a press with Shift held
        // could not start a pan. A box drag already under way is not turned into a pan by pressing
        // Shift.
        if (!clickActive && Mouse::mouseDown) panning = true;
    }
    if (Mouse::mousePressed) {
        clickActive = true;
        dragging = false;
        click.x = scene->get_mouseX();
        click.y = scene->get_mouseY();
    }
    if (clickActive) {
        const double mx = scene->get_mouseX();
        const double my = scene->get_mouseY();
        if (!panning) {
            // The distance is the sum of both axes, so 3 across and 4 down count as 7. Once past
            // MIN_DRAG the drag stays on until release, even if the pointer returns to its start.
            const double moved = std::abs(mx - click.x) + std::abs(my - click.y);
            if (moved > MIN_DRAG) dragging = true;
            // Taking the smaller corner and absolute sizes keeps the box positive in any drag
            // direction: from (50, 40) to (20, 60) it is x 20, y 40, width 30, height 20.
            if (dragging)
                selBox.setTo(std::min(mx, click.x), std::min(my, click.y), std::abs(mx - click.x),
                             std::abs(my - click.y));
            if (Mouse::mouseReleased) {
                // A plain click selects through a box of 1 by 1 at the point of the press. The box
                // must be set before setSelection reads it.
                if (!dragging) selBox.setTo(click.x, click.y, 1, 1);
                setSelection();
                clickActive = false;
                dragging = false;
            }
        } else {
            // Motion of less than one unit gives 0 and leaves click as it was, so slow movement
            // adds up until it makes a whole unit.
            const std::int32_t dx = num::toInt(mx - click.x);
            const std::int32_t dy = num::toInt(my - click.y);
            if (dx != 0 || dy != 0) {
                // A pan moves the selected entities if there are any, and otherwise the camera, in
                // the opposite direction so that the world follows the pointer.
                if (!selected.empty()) {
                    for (const auto& e : selected) {
                        e->set_x(e->get_x() + dx);
                        e->set_y(e->get_y() + dy);
                    }
                } else {
                    cam.x -= dx;
                    cam.y -= dy;
                }
                // The position is read again instead of reusing mx and my, because moving the
                // camera can change the pointer's scene coordinates. Old values would then count
                // the camera's shift as mouse motion.
                click.x = scene->get_mouseX();
                click.y = scene->get_mouseY();
            }
        }
    }
    // This is what ends a pan, since the panning branch above does not look at the release.
    if (!Mouse::mouseDown) {
        dragging = false;
        panning = false;
        clickActive = false;
    }
}

void Console::setSelection() {
    // The old selection is dropped before anything else, so a new box replaces it and a missing
    // scene leaves it empty.
    ZAZ::clear(selected);
    const auto scene = ZAZ::get_scene();
    if (!scene) return;
    for (const auto& e : scene->_update) {
        // An entity is hit by an 8 by 8 square around its position, whatever its own size: at
        // (100, 50) the square runs from (96, 46) to (104, 54). ZAZ::rect is shared scratch space
        // and its former value is lost.
        ZAZ::rect->setTo(e->get_x() - 4, e->get_y() - 4, 8, 8);
        if (selBox.intersects(*ZAZ::rect)) selected.push_back(e);
    }
}

// The constructor binds this to preRender. The selection box is drawn on dragging alone, so it
// shows even with debugDraw off.
void Console::debugRender() {
    const auto scene = ZAZ::get_scene();
    if (!scene || !scene->camera) return;
    if (debugDraw) {
        for (std::int32_t layer : scene->_layerList) {
            if (!scene->layerVisible(layer)) continue;
            auto it = scene->_layers.find(layer);
            // A listed layer may have no entry or a null list, and is then skipped.
            if (it == scene->_layers.end() || !it->second) continue;
            const auto list = it->second;
            for (const auto& e : *list) {
                const bool isSelected = std::find(selected.begin(), selected.end(), e) != selected.end();
                // An entity's own camera takes precedence over the scene's, so its outline is
                // drawn through the camera it uses.
                e->debugDraw(e->get_camera() ? *e->get_camera() : *scene->camera, isSelected);
            }
        }
    }
    if (dragging) {
        const Camera& c = *scene->camera;
        const double fx = c.get_screenScaleX();
        const double fy = c.get_screenScaleY();
        drawContext->setColor(0xFFFFFF, 0.9);
        // The box is kept in scene coordinates and converted with the scene's camera, not the
        // console's: x 120 with the camera at 100 and scale 2 is drawn at 40.
        drawContext->rect((selBox.x - c.x) * fx, (selBox.y - c.y) * fy, selBox.width * fx, selBox.height * fy);
    }
}


// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Convert;
using dynamic::Dynamic;
using dynamic::arg;
}  // namespace

void Console::registerClass(dynamic::Registry& registry) {
    // Scripts reach the same functions as native code, so the engine and pause checks hold for
    // them too. The factory ignores its arguments.
    registry.klass<Console>("rovurivo.debug.Console")
        .extends("rovurivo.Scene")
        .factory([](Args) { return Console::create(); })
        .staticMethod("enable", [] { Console::enable(); })
        .staticProperty("enabled", [] { return Console::get_enabled(); }, [](bool v) { Console::set_enabled(v); })
        .staticMethod("add2", [](double a, double b) { return Console::add2(a, b); })
        // A buffer of samples: the console's own, or one of numbers a script made (a text in it
        // is no sample and is refused rather than counted as 0).
        .staticMethod("avg", [](Args a) -> Dynamic {
            std::string why;
            const auto buffer = bufferFor(arg(a, 0), BufferUse::Samples, why);
            if (!buffer) throw dynamic::Error("Console.avg: argument 1: " + why);
            for (std::int32_t i = 0; i < buffer->get_length(); ++i) {
                const Dynamic v = buffer->valueAt(i);
                // A null element passes here and is averaged as 0. Any other value that is no
                // number stops the call, and the error names its index.
                if (!v.isNull() && !v.isNumber())
                    throw dynamic::Error("Console.avg: element " + std::to_string(i) + " of the buffer is no number: " +
                                         v.toString());
            }
            return Console::avg(*buffer);
        })
        // The sample buffers are the console's: it pushes into them and its graphs read them.
        .readonlyField("fps", &Console::fps)
        .readonlyField("memory", &Console::memory)
        .readonlyField("entities", &Console::entities)
        .readonlyField("triangles", &Console::triangles)
        .readonlyField("drawCalls", &Console::drawCalls)
        .field("debugDraw", &Console::debugDraw)
        // The panels, graphs and logo are laid out or switched at every update.
        .property("logo", partReader(&Console::logo), partWriter(&Console::logo))
        .property("buttonTray", partReader(&Console::buttonTray), partWriter(&Console::buttonTray))
        .property("logPanel", partReader(&Console::logPanel), partWriter(&Console::logPanel))
        .property("layerList", partReader(&Console::layerList), partWriter(&Console::layerList))
        .property("fpsChart", partReader(&Console::fpsChart), partWriter(&Console::fpsChart))
        .property("memoryChart", partReader(&Console::memoryChart), partWriter(&Console::memoryChart))
        .property("entitiesChart", partReader(&Console::entitiesChart), partWriter(&Console::entitiesChart))
        .property("trianglesChart", partReader(&Console::trianglesChart), partWriter(&Console::trianglesChart))
        .property("drawCallsChart", partReader(&Console::drawCallsChart), partWriter(&Console::drawCallsChart))
        .field("selected", &Console::selected)
        .field("clickActive", &Console::clickActive)
        .field("dragging", &Console::dragging)
        .field("panning", &Console::panning)
        .property("mouseManager", partReader(&Console::mouseManager), partWriter(&Console::mouseManager))
        .property("paused", &Console::get_paused, &Console::set_paused)
        .method("togglePause", &Console::togglePause)
        .method("step", &Console::step)
        .method("toggleDebugDraw", &Console::toggleDebugDraw)
        .method("log", [](Console& c, Args a) -> Dynamic {
            c.log(arg(a, 0));
            return {};
        })
        .method("watch", [](Console&, Args) -> Dynamic { return {}; })
        .method("updateMetrics", &Console::updateMetrics)
        .method("setSelection", &Console::setSelection)
        .method("debugRender", &Console::debugRender)
        .method("update", &Console::update);
}

}  // namespace rovurivo::debug
