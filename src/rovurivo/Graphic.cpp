// The common graphic: its opacity and tint setters, the snapping to the screen-pixel grid, the
// clip rectangle in screen pixels, and its members by name.

#include "rovurivo/Graphic.hpp"

#include <stdexcept>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"

namespace rovurivo {

// get_clipRect returns a reference, so "no rectangle" needs an object that outlives the call.
// Being const, it stays null for all graphics that share it.
const std::shared_ptr<math::Rectangle> Graphic::kNoRect;

// The members are set directly because a virtual call made here would not reach a subclass's
// set_color; make repeats the tint once the object is complete.
Graphic::Graphic(std::string_view className) {
    smooth = true;
    color = 0xFFFFFF;  // and through the most-derived set_color in make
    _class = className;
    // This points at the static inside defaultShader and does not copy it, so it stays valid for
    // later graphics. get_shader and set_shader dereference it without a null test, which works
    // because a constructor has run before either can be called.
    if (!_defaultShader) _defaultShader = &defaultShader();
}

// Extra's initializer calls this too, so a graphic that gets its out-of-line part for another
// reason, such as a clip rectangle, still reads the default shader afterwards.
const Graphic::ShaderPtr& Graphic::defaultShader() {
    static const ShaderPtr shader = graphics::shader::TextureShader::get_defaultShader();
    return shader;
}

// 1.5 is stored as 1 and -0.2 as 0. The field is public, so only writes that come through here are
// clamped.
double Graphic::set_alpha(double value) {
    alpha = value < 0 ? 0 : (value > 1 ? 1 : value);
    return alpha;
}

// 0xFF336699 becomes 0x336699, and -1 becomes 0xFFFFFF, so the stored tint is never negative. An
// override runs during make, before the caller has the graphic.
std::int32_t Graphic::set_color(std::int32_t value) {
    color = value & 0xFFFFFF;
    return color;
}

// The base pixelPerfectRender forwards to render, so a subclass that overrides only render draws
// in both modes.
void Graphic::render(const math::Vector2&, Camera&) {}

// Scales to screen pixels, drops the fraction and scales back: at scale 2, 10.7 becomes 21.4, then
// 21, then 10.5. The result can keep a fraction because the grid is that of the screen, not of
// whole units. The scale must not be zero.
double Graphic::snapX(const Camera& camera, double value) {
    const double k = camera.get_screenScaleX();
    return num::floor(value * k) / k;
}

// Uses the vertical scale, which may differ from the horizontal one, so the two axes can have
// different grid steps.
double Graphic::snapY(const Camera& camera, double value) {
    const double k = camera.get_screenScaleY();
    return num::floor(value * k) / k;
}

// Needs a clip rectangle to be set: it is dereferenced without a test, and screenClipRect makes
// that test before calling. The result points into the graphic's own out-of-line part, so the
// caller must not delete it or keep it longer than the graphic.
math::Rectangle* Graphic::fillScreenClipRect(const Camera& camera, double px, double py) {
    Extra& parts = extra();
    // From here on get__screenClipRect returns the rectangle instead of null.
    parts.screenClipMade = true;
    const math::Rectangle* const clipRect = parts.clipRect.get();
    const double kx = camera.get_screenScaleX(), ky = camera.get_screenScaleY();
    // The drawing position is added before scaling, and only to the corner: with x 5, px 10, width
    // 20 and scale 2, the result starts at 30 and is 40 wide.
    parts.screenClipRect.setTo((clipRect->x + px) * kx, (clipRect->y + py) * ky, clipRect->width * kx,
                               clipRect->height * ky);
    return &parts.screenClipRect;
}

namespace {
// The local pointer is gone on return, so the reference relies on the caller's argument to keep
// the camera alive during the call.
Camera& cameraArg(const dynamic::Dynamic& v, const char* fn) {
    auto c = v.asObject<Camera>();
    if (!c) throw dynamic::Error(std::string("Graphic.") + fn + ": the camera argument is not a camera");
    return *c;
}
// Makes a separate point, so a draw called by name works on a copy of the caller's coordinates.
math::Vector2 pointArg(const dynamic::Dynamic& v) {
    return math::Vector2{dynamic::get(v, "x").toFloat(), dynamic::get(v, "y").toFloat()};
}
// A missing rectangle reads as null. Changing a field of the record does not reach the graphic;
// the whole record has to be assigned back to the property.
dynamic::Dynamic rectRecord(const math::Rectangle* r) {
    if (!r) return {};
    return dynamic::Dynamic::record({{"x", dynamic::Dynamic(r->x)},
                                     {"y", dynamic::Dynamic(r->y)},
                                     {"width", dynamic::Dynamic(r->width)},
                                     {"height", dynamic::Dynamic(r->height)}});
}
}  // namespace

// The virtual setters and draw methods still dispatch to a subclass's overrides when called
// through these entries. Entries made with field bypass setters, so a member that needs checking
// or clamping belongs under property.
void Graphic::registerClass(dynamic::Registry& registry) {
    using dynamic::Args;
    using dynamic::Dynamic;
    using dynamic::arg;
    // Goes through make, so a graphic created by name also gets its tint step and has its update
    // recorded as the base's empty one.
    registry.klass<Graphic>("rovurivo.Graphic")
        .factory([](Args) -> dynamic::ObjectPtr { return Graphic::make<Graphic>(); })
        .field("active", &Graphic::active)
        .field("smooth", &Graphic::smooth)
        .field("pixelSnapping", &Graphic::pixelSnapping)
        .field("flexibleLayer", &Graphic::flexibleLayer)
        .field("blend", &Graphic::blend)
        // A shader or null (null: the graphic draws nothing); the shared default one until set.
        .property("shader", [](Graphic& g) { return g.get_shader(); },
                  [](Graphic& g, const Dynamic& v) {
                      auto shader = v.asObject<graphics::shader::Shader>();
                      // asObject gives null both for a null value and for something that is not a
                      // shader, so isNull tells a permitted null from a wrong type.
                      if (!v.isNull() && !shader) throw std::invalid_argument("not a shader");
                      g.set_shader(std::move(shader));
                  })
        // Rectangles are plain values here: read as a record copy, written from anything
        // with x, y, width and height (null removes the clip rectangle).
        .property("clipRect", [](Graphic& g) { return rectRecord(g.get_clipRect().get()); },
                  [](Graphic& g, const Dynamic& v) {
                      // Null has to be caught before the fields are read, since it means no
                      // clipping and not a rectangle.
                      if (v.isNull()) {
                          g.set_clipRect(nullptr);
                          return;
                      }
                      // Each write makes a new rectangle, so later changes to the value it was
                      // read from do not move the clip.
                      g.set_clipRect(std::make_shared<math::Rectangle>(
                          dynamic::get(v, "x").toFloat(), dynamic::get(v, "y").toFloat(),
                          dynamic::get(v, "width").toFloat(), dynamic::get(v, "height").toFloat()));
                  })
        .property("visible", &Graphic::get_visible, &Graphic::set_visible)
        .property("x", &Graphic::get_x, &Graphic::set_x)
        .property("y", &Graphic::get_y, &Graphic::set_y)
        .field("scrollX", &Graphic::scrollX)
        .field("scrollY", &Graphic::scrollY)
        .field("originX", &Graphic::originX)
        .field("originY", &Graphic::originY)
        .property("alpha", &Graphic::get_alpha, &Graphic::set_alpha)
        .property("color", &Graphic::get_color, &Graphic::set_color)
        .field("relative", &Graphic::relative)
        .property("_screenClipRect", [](Graphic& g) { return rectRecord(g.get__screenClipRect()); })
        .property("_class", [](Graphic& g) { return g._class.str(); })
        .property("_scroll", &Graphic::get__scroll, &Graphic::set__scroll)
        .property("_point", [](Graphic& g) {
            return Dynamic::record({{"x", Dynamic(g._point.x)}, {"y", Dynamic(g._point.y)}});
        })
        .field("_visible", &Graphic::_visible)
        .method("get_x", &Graphic::get_x)
        .method("set_x", &Graphic::set_x)
        .method("get_y", &Graphic::get_y)
        .method("set_y", &Graphic::set_y)
        .method("get_visible", &Graphic::get_visible)
        .method("set_visible", &Graphic::set_visible)
        .method("set_alpha", &Graphic::set_alpha)
        .method("set_color", &Graphic::set_color)
        .method("pause", &Graphic::pause)
        .method("resume", &Graphic::resume)
        .method("update", &Graphic::update)
        .method("destroy", &Graphic::destroy)
        .method("centerOrigin", &Graphic::centerOrigin)
        .method("toString", &Graphic::toString)
        .method("render", [](Graphic& g, Args a) -> Dynamic {
            // Calls render directly, without the pixel-snapping choice that doRender makes.
            g.render(pointArg(arg(a, 0)), cameraArg(arg(a, 1), "render"));
            return {};
        })
        .method("pixelPerfectRender", [](Graphic& g, Args a) -> Dynamic {
            g.pixelPerfectRender(pointArg(arg(a, 0)), cameraArg(arg(a, 1), "pixelPerfectRender"));
            return {};
        })
        .method("doRender", [](Graphic& g, Args a) -> Dynamic {
            g.doRender(pointArg(arg(a, 0)), cameraArg(arg(a, 1), "doRender"));
            return {};
        })
        .method("isPixelPerfect", [](Graphic& g, Args a) -> Dynamic {
            return Dynamic(g.isPixelPerfect(cameraArg(arg(a, 0), "isPixelPerfect")));
        })
        .method("floorX", [](Graphic& g, Args a) -> Dynamic {
            return Dynamic(g.floorX(cameraArg(arg(a, 0), "floorX"), arg(a, 1).toFloat()));
        })
        .method("floorY", [](Graphic& g, Args a) -> Dynamic {
            return Dynamic(g.floorY(cameraArg(arg(a, 0), "floorY"), arg(a, 1).toFloat()));
        })
        .method("screenClipRect", [](Graphic& g, Args a) -> Dynamic {
            // The record is a copy, so unlike the pointer used in C++ it keeps its numbers when
            // the next call refills the rectangle.
            return rectRecord(g.screenClipRect(cameraArg(arg(a, 0), "screenClipRect"), arg(a, 1).toFloat(),
                                               arg(a, 2).toFloat()));
        });
}

}  // namespace rovurivo
