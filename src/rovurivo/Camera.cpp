// The camera: its position, zoom and pixel snapping, following its target, the screen shake,
// the on-camera test, and its members by name.

#include "rovurivo/Camera.hpp"

#include <cmath>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/math/MathUtil.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"

namespace rovurivo {

// Holds the view's position, zoom and shake, and places the view on each update. With a target,
// update first sets x and y so that the target lies at the anchor fraction of the view, then
// applies the shake; without one, x and y stay as they were set. The target is either an entity or
// a function returning a point, and each anchor overload clears the kind it does not set. Scripts
// come in through registerClass, whose position and scale setters check their values, because the
// scales are used as divisors throughout.
Camera::Camera(double x_, double y_) {
    _shakeY = 0;
    _shakeX = 0;
    _shakeMagnitude = 0;
    _shakeTime = 0;
    anchorY = 0;
    anchorX = 0;
    pixelSnapping = false;
    scaleY = 1;
    scaleX = 1;
    scale = 1;
    y = 0;
    x = 0;
    x = x_;
    y = y_;
}

double Camera::get_width() const {
    // The visible width in world units, which shrinks as the zoom grows: a screen 800 wide with
    // scale 2 and the other factors 1 shows 400. ZAZ::screen must be set before this is called.
    return ZAZ::screen->width / (scaleX * scale * ZAZ::screen->get_scaleX());
}
double Camera::get_height() const {
    return ZAZ::screen->height / (scaleY * scale * ZAZ::screen->get_scaleY());
}

void Camera::setTo(double toX, double toY, double px, double py) {
    // px and py are fractions of the view, so 0 puts the point at the left or top edge and 0.5 in
    // the middle. With ZAZ::width 640, scale 2 and scaleX 1 the view is 320 wide; toX 500 and px
    // 0.5 give x = 340.
    x = toX - (ZAZ::width / (scaleX * scale)) * px;
    y = toY - (ZAZ::height / (scaleY * scale)) * py;
}

void Camera::anchor(const std::shared_ptr<Entity>& target, double ax, double ay) {
    // The camera does not own the entity: update has to lock this reference and copes with it
    // having expired.
    anchorEntity = target;
    anchorPoint = nullptr;
    anchorX = ax;
    anchorY = ay;
}

void Camera::anchor(std::function<std::pair<double, double>()> target, double ax, double ay) {
    // Must be cleared, since update looks at the entity first and a live one would win over the
    // function.
    anchorEntity.reset();
    anchorPoint = std::move(target);
    anchorX = ax;
    anchorY = ay;
}

void Camera::anchor(std::nullptr_t, double ax, double ay) {
    // With both targets cleared, update no longer moves the view to follow, and it stays where it
    // was last put.
    anchorEntity.reset();
    anchorPoint = nullptr;
    anchorX = ax;
    anchorY = ay;
}

void Camera::shake(double duration, std::int32_t magnitude) {
    // An overlapping shake can lengthen the time left but not cut it, while the magnitude is
    // replaced at once. shake(0.2, 10) with 1 second left at magnitude 4 goes on for that second
    // at 10.
    if (duration > _shakeTime) _shakeTime = duration;
    _shakeMagnitude = magnitude;
}

bool Camera::onCamera(Entity& entity) const {
    return entity.collideRect(entity.get_x(), entity.get_y(), x, y, ZAZ::width, ZAZ::height);
}

double Camera::floorX(double value) const {
    // s is the number of screen pixels per world unit, so the value is rounded down to a whole
    // pixel and converted back. With s = 2, 3.7 becomes floor(7.4) / 2 = 3.5. A scale of 0 would
    // divide by zero.
    const double s = scale * scaleX * ZAZ::screen->get_scaleX();
    return num::floor(s * value) / s;
}

double Camera::floorY(double value) const {
    const double s = scale * scaleY * ZAZ::screen->get_scaleY();
    return num::floor(s * value) / s;
}

void Camera::update() {
    bool following = false;
    double tx = 0, ty = 0;
    // A destroyed entity locks to null. As anchoring to an entity left anchorPoint empty, the
    // camera then simply stops following.
    if (auto e = anchorEntity.lock()) {
        following = true;
        // The centre of the entity's box: with x 100, originX 10 and width 40 the box starts at 90
        // and tx is 110.
        tx = e->get_x() - e->originX + e->get_width() * 0.5;
        ty = e->get_y() - e->originY + e->get_height() * 0.5;
    } else if (anchorPoint) {
        following = true;
        std::tie(tx, ty) = anchorPoint();
    }
    if (following) {
        x = tx - (ZAZ::width / (scaleX * scale)) * anchorX;
        y = ty - (ZAZ::height / (scaleY * scale)) * anchorY;
    }
    if (_shakeTime > 0) {
        // The number of whole offsets from -magnitude to +magnitude: magnitude 4 gives 9, for -4
        // to 4.
        const std::int32_t span = num::add(num::mul(2, _shakeMagnitude), 1);
        // From the general source, not the engine-wide Random: a shake leaves its sequence be.
        const std::int32_t sx = num::sub(math::MathUtil::randomInt(span), _shakeMagnitude);
        const std::int32_t sy = num::sub(math::MathUtil::randomInt(span), _shakeMagnitude);
        // Without a target, x still contains the last offset, so only the difference is added.
        // Going from offset 3 to -1 moves x by -4, and the offsets do not pile up.
        x = x + num::sub(sx, _shakeX);
        y = y + num::sub(sy, _shakeY);
        _shakeX = sx;
        _shakeY = sy;
        // Time is taken off after the offset is applied, so even a shake shorter than one frame
        // shows for one update.
        _shakeTime = _shakeTime - ZAZ::elapsed;
        if (_shakeTime < 0) _shakeTime = 0;
    } else if (_shakeX != 0 || _shakeY != 0) {
        // The first update after the time has run out takes the last offset back from a camera
        // without a target. Zeroing both offsets afterwards keeps this from happening again on the
        // next update.
        x = x - _shakeX;
        y = y - _shakeY;
        _shakeX = 0;
        _shakeY = 0;
    }
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;

// A followed target that is not an entity: any object or record with x and y, read by name at
// each update (a missing or non-numeric member reads as 0).
struct PointAnchor {
    Dynamic target;
    std::pair<double, double> operator()() const {
        const Dynamic x = dynamic::get(target, "x"), y = dynamic::get(target, "y");
        return {x.isNumber() ? x.toFloat() : 0.0, y.isNumber() ? y.toFloat() : 0.0};
    }
};

// Follows an entity (the centre of its box), any other object with x and y, or nothing (null).
// A target that is no object (a number, a text, a list) has no x or y to follow: refused,
// where followed it would send the view to the origin at every update.
void anchorTo(Camera& c, const Dynamic& target, double ax, double ay) {
    if (!target.isNull() && !target.isObject() && !target.isRecord() && !target.isMap())
        throw std::invalid_argument("the target of Camera.anchor is neither an entity nor an object with x and y");
    // The entity test must come before the general case: an entity is an object too, and would
    // otherwise be followed by its bare x and y, not by its centre.
    if (target.isNull())
        c.anchor(nullptr, ax, ay);
    else if (auto e = target.asObject<Entity>())
        c.anchor(e, ax, ay);
    else
        c.anchor(std::function<std::pair<double, double>()>(PointAnchor{target}), ax, ay);
}
}  // namespace

namespace {
double checkedValue(const char* member, double value, bool scale) {
    // Throws before the caller assigns, so a refused value leaves the old one in place. Scales may
    // be negative but not 0, as the view size and pixel snapping divide by them.
    if (!std::isfinite(value) || (scale && value == 0))
        throw std::invalid_argument(std::string("The camera's ") + member + " must be a finite number" +
                                    (scale ? " other than 0" : "") + ", not " + num::toString(value) + ".");
    return value;
}
}  // namespace

double Camera::set_x(double value) { return x = checkedValue("x", value, false); }
double Camera::set_y(double value) { return y = checkedValue("y", value, false); }
double Camera::set_scale(double value) { return scale = checkedValue("scale", value, true); }
double Camera::set_scaleX(double value) { return scaleX = checkedValue("scaleX", value, true); }
double Camera::set_scaleY(double value) { return scaleY = checkedValue("scaleY", value, true); }

void Camera::registerClass(dynamic::Registry& registry) {
    // Position and scales are registered as properties so that writes by name pass through the
    // checking setters. Assigning anchorTarget keeps the current anchorX and anchorY, while the
    // anchor method uses 0.5 for those left out.
    registry.klass<Camera>("rovurivo.Camera")
        .constructor<double, double>()
        .property("x", [](Camera& c) { return Dynamic(c.x); }, [](Camera& c, const Dynamic& v) { c.set_x(v.toFloat()); })
        .property("y", [](Camera& c) { return Dynamic(c.y); }, [](Camera& c, const Dynamic& v) { c.set_y(v.toFloat()); })
        .property("scale", [](Camera& c) { return Dynamic(c.scale); },
                  [](Camera& c, const Dynamic& v) { c.set_scale(v.toFloat()); })
        .property("scaleX", [](Camera& c) { return Dynamic(c.scaleX); },
                  [](Camera& c, const Dynamic& v) { c.set_scaleX(v.toFloat()); })
        .property("scaleY", [](Camera& c) { return Dynamic(c.scaleY); },
                  [](Camera& c, const Dynamic& v) { c.set_scaleY(v.toFloat()); })
        .field("pixelSnapping", &Camera::pixelSnapping)
        .property("fullScaleX", &Camera::get_fullScaleX)
        .property("fullScaleY", &Camera::get_fullScaleY)
        .property("screenScaleX", &Camera::get_screenScaleX)
        .property("screenScaleY", &Camera::get_screenScaleY)
        .property("width", &Camera::get_width)
        .property("height", &Camera::get_height)
        .property("anchorTarget",
                  [](Camera& c) -> Dynamic {
                      // Follows the same order as update, entity first; an expired entity reads as
                      // null.
                      if (auto e = c.anchorEntity.lock()) return e;
                      // std::function::target gives a pointer only when the stored callable is
                      // exactly a PointAnchor, so a function anchored from C++ falls through and
                      // reads as null.
                      if (auto* p = c.anchorPoint.target<PointAnchor>()) return p->target;
                      return {};
                  },
                  [](Camera& c, const Dynamic& v) { anchorTo(c, v, c.anchorX, c.anchorY); })
        .field("anchorX", &Camera::anchorX)
        .field("anchorY", &Camera::anchorY)
        .field("_shakeTime", &Camera::_shakeTime)
        .field("_shakeMagnitude", &Camera::_shakeMagnitude)
        .field("_shakeX", &Camera::_shakeX)
        .field("_shakeY", &Camera::_shakeY)
        .method("setTo", &Camera::setTo)
        .method("anchor",
                [](Camera& c, const Dynamic& target, double ax, double ay) { anchorTo(c, target, ax, ay); },
                dynamic::defaults(0.5, 0.5))
        .method("shake", &Camera::shake, dynamic::defaults(0.5, 4))
        .method("shakeStop", &Camera::shakeStop)
        .method("onCamera", [](Camera& c, Args a) -> Dynamic {
            // The C++ onCamera takes a reference, so the argument has to be checked before it is
            // dereferenced.
            auto e = arg(a, 0).asObject<Entity>();
            if (!e) throw dynamic::Error("Camera.onCamera: argument 1 is not an entity");
            return Dynamic(c.onCamera(*e));
        })
        .method("floorX", &Camera::floorX)
        .method("floorY", &Camera::floorY)
        .method("update", &Camera::update);
}

}  // namespace rovurivo
