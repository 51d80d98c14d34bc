#pragma once
// The base of everything an entity can draw. It holds the state every drawable shares and
// fixes how a drawable is asked to draw itself: the owner calls doRender with a point and a
// camera, which picks render or pixelPerfectRender. The base draws nothing.
//
// Construction needs no GL context: the shared default shader is only created (when first
// read), its program is compiled on first use by the renderer.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "dynamic/Object.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/SharedName.hpp"
#include "rovurivo/math/Rectangle.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace dynamic {
class Registry;
}
namespace rovurivo::graphics::shader {
class Shader;
}

namespace rovurivo {

class Camera;
namespace scenewalk {
struct Layout;
}

class Graphic : public dynamic::Object {
public:
    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    Graphic() : Graphic("rovurivo.Graphic") {}

    // Two-phase construction: T's constructor sets the members, then the step of the base
    // construction that reaches an override runs on the finished object: the initial tint
    // 0xFFFFFF assigned through the most-derived set_color. A subclass whose own construction
    // comes after that step (a list adding its children) runs it in its factory after this.
    // It also records whether T has an update of its own: the entities that show a graphic
    // whose class keeps the base's (which does nothing) skip it on the scene's update walk
    // without reading it.
    template <class T, class... A>
    static std::shared_ptr<T> make(A&&... args) {
        auto graphic = std::make_shared<T>(std::forward<A>(args)...);
        graphic->set_color(0xFFFFFF);
        graphic->_ownUpdate = !std::is_same_v<decltype(&T::update), void (Graphic::*)()>;
        return graphic;
    }
    virtual ~Graphic() = default;
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;

    // What a draw reads, together (the scene's walks ask for it ahead; SceneWalk.hpp checks
    // where the fields sit). The flags come last, so that a subclass's own flags fill the space
    // behind them (a picture's flips). The clip rectangle, the shader and `_scroll`, which few
    // graphics set, are out of line (get_clipRect, get_shader, get__scroll).
    std::int32_t blend = 1;
    std::int32_t color = 0xFFFFFF;
    double x = 0;
    double y = 0;
    double scrollX = 1;
    double scrollY = 1;
    double originX = 0;
    double originY = 0;
    double alpha = 1;
    // The point a draw last worked out, written by every draw of a picture: on a 16-byte
    // boundary, so that the write falls in one line of the graphic (SceneWalk.hpp checks it).
    math::Vector2 _point;

protected:
    friend struct scenewalk::Layout;  // checks where the walked fields sit
    struct Extra;
    std::unique_ptr<Extra> _extra;

public:
    bool active = false;  // the one line the update walk reads of a graphic whose class updates
    bool _visible = true;
    bool relative = true;
    bool pixelSnapping = false;
    bool smooth = true;
    bool flexibleLayer = false;

private:
    // Whether the class may do something in update (set by make; a graphic made otherwise is
    // taken to).
    bool _ownUpdate = true;

public:
    SharedName _class;

    bool hasOwnUpdate() const { return _ownUpdate; }

    // Stored and reachable by name; the graphic itself never reads it.
    bool get__scroll() const { return !_extra || _extra->scroll; }
    bool set__scroll(bool value) {
        if (!value || _extra) extra().scroll = value;
        return value;
    }

    using ShaderPtr = std::shared_ptr<graphics::shader::Shader>;
    // The shader the graphic draws with: the shared default one (TextureShader's) until
    // another is set. Null draws nothing.
    const ShaderPtr& get_shader() const { return _extra ? _extra->shader : *_defaultShader; }
    const ShaderPtr& set_shader(ShaderPtr value) {
        if (_extra || value != *_defaultShader) extra().shader = std::move(value);
        return get_shader();
    }
    // The shared default shader, as every graphic starts with it (made on first use).
    static const ShaderPtr& defaultShader();

    // In the graphic's own units, relative to the drawing position; null: no clipping.
    const std::shared_ptr<math::Rectangle>& get_clipRect() const { return _extra ? _extra->clipRect : kNoRect; }
    const std::shared_ptr<math::Rectangle>& set_clipRect(std::shared_ptr<math::Rectangle> value) {
        if (value || _extra) extra().clipRect = std::move(value);
        return get_clipRect();
    }

    double get_x() const { return x; }
    double set_x(double v) { return x = v; }
    double get_y() const { return y; }
    double set_y(double v) { return y = v; }
    bool get_visible() const { return _visible; }
    bool set_visible(bool v) { return _visible = v; }
    double get_alpha() const { return alpha; }
    std::int32_t get_color() const { return color; }

    // Clamps to 0 .. 1 and returns the stored value.
    virtual double set_alpha(double value);
    // Drops the top byte (the tint is 0xRRGGBB) and returns the stored value.
    virtual std::int32_t set_color(std::int32_t value);
    virtual void update() {}
    virtual void destroy() {}
    virtual void render(const math::Vector2& point, Camera& camera);
    virtual void pixelPerfectRender(const math::Vector2& point, Camera& camera) { render(point, camera); }
    virtual void centerOrigin() {}

    void doRender(const math::Vector2& point, Camera& camera) {
        if (isPixelPerfect(camera))
            pixelPerfectRender(point, camera);
        else
            render(point, camera);
    }
    bool isPixelPerfect(const Camera& camera) const { return pixelSnapping || camera.pixelSnapping; }
    // The coordinate snapped to the screen-pixel grid when drawing pixel-perfect, else unchanged.
    double floorX(const Camera& camera, double value) const {
        return isPixelPerfect(camera) ? snapX(camera, value) : value;
    }
    double floorY(const Camera& camera, double value) const {
        return isPixelPerfect(camera) ? snapY(camera, value) : value;
    }
    // The clip rectangle in screen pixels for a graphic drawn at (px, py), or null without one.
    // The same rectangle is refilled on every call: use it before the next call.
    math::Rectangle* screenClipRect(const Camera& camera, double px, double py) {
        return _extra && _extra->clipRect ? fillScreenClipRect(camera, px, py) : nullptr;
    }
    // The rectangle screenClipRect fills, or null before its first call.
    const math::Rectangle* get__screenClipRect() const {
        return _extra && _extra->screenClipMade ? &_extra->screenClipRect : nullptr;
    }
    void pause() { active = false; }
    void resume() { active = true; }

    std::string toString() const { return "[" + _class + "]"; }

protected:
    // The coordinate on the screen-pixel grid of the camera's scale.
    static double snapX(const Camera& camera, double value);
    static double snapY(const Camera& camera, double value);
    math::Rectangle* fillScreenClipRect(const Camera& camera, double px, double py);

    // The members few graphics use, out of line, in a part made by the first use of one of
    // them: the clip rectangle, a shader other than the default, the rectangle of
    // screenClipRect (made on its first call, refilled by every later one) and a picture's
    // source rectangle object (graphics::Image).
    struct Extra {
        std::shared_ptr<math::Rectangle> clipRect;
        ShaderPtr shader = defaultShader();  // storage of `shader`
        math::Rectangle screenClipRect;
        bool screenClipMade = false;
        bool scroll = true;  // storage of `_scroll`
        // A picture's source size when it is not its region's (sourceSizeSet), while there is
        // no source rectangle object.
        bool sourceSizeSet = false;
        std::int32_t sourceWidth = 0, sourceHeight = 0;
        std::shared_ptr<math::Rectangle> sourceRect;
    };
    Extra& extra() {
        if (!_extra) _extra = std::make_unique<Extra>();
        return *_extra;
    }
    // What the clip rectangle reads as while the graphic has no out-of-line part.
    static const std::shared_ptr<math::Rectangle> kNoRect;
    // Where the default shader is, set by the first graphic made: the draws read it through
    // this plain pointer, without the test for a first use that defaultShader makes.
    static inline const ShaderPtr* _defaultShader = nullptr;

    // A subclass passes its own full dotted class name (e.g. "rovurivo.graphics.Image").
    // The initial tint through set_color is make's step: a C++ base constructor cannot reach a
    // subclass's override.
    explicit Graphic(std::string_view className);
};

}  // namespace rovurivo
