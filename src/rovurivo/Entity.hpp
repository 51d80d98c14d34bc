#pragma once
// The engine's positioned object: a position (relative to an optional parent and followed
// camera), a collision box, an optional graphic and mask, a render layer, a collision type and
// an instance name. Entities join and leave scenes only through a scene's deferred lists; a
// change of layer, type or name while in a scene re-registers the entity there at once.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rovurivo/OnDemandSignal.hpp"
#include "rovurivo/SharedName.hpp"
#include "rovurivo/Signal.hpp"
#include "rovurivo/SolidType.hpp"
#include "rovurivo/Tweener.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace rovurivo {

class Camera;
class Graphic;
class Mask;
class Scene;
namespace scenewalk {
struct Layout;
}

class Entity : public Tweener {
public:
    // Makes the class reachable by name (its members as listed beside it).
    static void registerClass(dynamic::Registry& registry);

    explicit Entity(double x = 0, double y = 0, std::shared_ptr<Graphic> graphic = nullptr,
                    std::shared_ptr<Mask> mask = nullptr);
    ~Entity() override;

    // The fields the scene's walks read every frame come first, right after the base's flags
    // (SceneWalk.hpp checks them): the flags the update and render walks test, the position
    // (the entity's own update reads it too) and the graphic, whose stored pointer ends what
    // the render walk reads: with the object's own first fields, its first 64 bytes. The
    // members most entities never set (parent, followed camera, name, masks, the update
    // signals, the tweens, the saved and sub-pixel positions, the recycle link) are out of
    // line, in a part made by the first write of one of them (extra()); until then they read
    // as their defaults.
    bool visible = true;
    bool collidable = true;

private:
    // What the walks test before taking their plain path, one bit each, so that one read of one
    // byte tells (set by the setters named here only; the storage they describe is private):
    // - kComposed: a parent or a followed camera has been set (set_parent, set_followCamera):
    //   the position and the flags then compose; without, they are the stored ones;
    // - kUpdateSignals: preUpdate or postUpdate has been made (both live out of line): the
    //   update walk invokes them only then;
    // - kSkipping: skipFrames is not 0 (it and the frame count live out of line);
    // - kOwnCamera: a camera of its own has been set (set_camera; it lives out of line): the
    //   render walk reads it only then;
    // - kInRecycleChain: the entity is linked into a scene's recycle chain (the chain's last
    //   entry has no `_recycleNext`, so the link alone cannot tell). Set by the scene only;
    // - kGraphicUpdates: the entity has a graphic whose class has an update of its own
    //   (set_graphic): the update walk reads the graphic's `active` only then;
    // - kTweens: the entity's tween list is not empty (its head lives out of line).
    enum : std::uint8_t {
        kComposed = 1,
        kUpdateSignals = 2,
        kSkipping = 4,
        kOwnCamera = 8,
        kInRecycleChain = 16,
        kGraphicUpdates = 32,
        kTweens = 64,
    };
    std::uint8_t _walkBits = 0;
    void setWalkBit(std::uint8_t bit, bool on) {
        _walkBits = static_cast<std::uint8_t>(on ? (_walkBits | bit) : (_walkBits & ~bit));
    }
    bool composed() const { return _walkBits & kComposed; }

public:
    // Storage of `x` and `y`: the position relative to the parent and the followed camera.
    double _localXStore = 0;
    double _localYStore = 0;

private:
    // Storage of `graphic` (set through set_graphic, which keeps kGraphicUpdates in step).
    std::shared_ptr<Graphic> _graphic;

    struct Extra;
    std::unique_ptr<Extra> _extra;
    // The owning scene; set and cleared by the scene only.
    Scene* _scene = nullptr;

public:
    std::int32_t _layer = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t originX = 0;
    std::int32_t originY = 0;

private:
    // The entity's slot in the scene's update list, in its layer's list and in its type's
    // list; set by the scene only (Scene.cpp, EntityChain.hpp).
    std::int32_t _updateSlot = -1;
    std::int32_t _layerSlot = -1;
    std::int32_t _typeSlot = -1;

public:
    SharedName _class{"rovurivo.Entity"};
    SharedName _type;

    // What the entity shows (null: nothing).
    const std::shared_ptr<Graphic>& get_graphic() const { return _graphic; }
    const std::shared_ptr<Graphic>& set_graphic(std::shared_ptr<Graphic> value);
    // Whether the update walk reads the graphic (see kGraphicUpdates).
    bool graphicUpdates() const { return _walkBits & kGraphicUpdates; }

    static std::shared_ptr<Entity> _EMPTY;
    static math::Vector2 _point;

    // Not owned: a parent is another entity (typically the group that holds this one).
    std::shared_ptr<Entity> get_parent() const { return _extra ? _extra->parent.lock() : nullptr; }
    // Sets the parent (null for none). Fails with std::invalid_argument, changing nothing,
    // when the entity would become its own ancestor.
    std::shared_ptr<Entity> set_parent(std::shared_ptr<Entity> value);
    // The camera whose position is added to the entity's (null: none).
    const std::shared_ptr<Camera>& get_followCamera() const { return _extra ? _extra->followCamera : kNoCamera; }
    const std::shared_ptr<Camera>& set_followCamera(std::shared_ptr<Camera> value);
    // The composed position a collision query saved while it placed the entity elsewhere.
    double get__x() const { return _extra ? _extra->x : 0; }
    double get__y() const { return _extra ? _extra->y : 0; }
    void set__x(double v) { extra().x = v; }
    void set__y(double v) { extra().y = v; }
    // The sub-pixel remainders of moveBy.
    double get__moveX() const { return _extra ? _extra->moveX : 0; }
    double get__moveY() const { return _extra ? _extra->moveY : 0; }
    void set__moveX(double v) { extra().moveX = v; }
    void set__moveY(double v) { extra().moveY = v; }
    // The own box as a mask: never null, its parent is the entity. A plain mask of the box is
    // made when it is first asked for; until then the collision tests lend the entity one for
    // the length of a test (EntityCollision.cpp), so most entities never hold one.
    const std::shared_ptr<Mask>& get_HITBOX();
    // Replaces the own box mask, which is never null and has the entity as its parent; fails
    // with std::invalid_argument for null.
    const std::shared_ptr<Mask>& set_HITBOX(std::shared_ptr<Mask> value);
    // The own box mask when it has been made or given, else null (nothing is made).
    Mask* madeHITBOX() const { return _extra ? _extra->hitbox.get() : nullptr; }

    // Without a parent (the common case) the entity's own flag; else the parent's too. Final,
    // so that the update walk calls it directly.
    bool get_active() const final { return active && (!composed() || activeWithParent()); }
    bool get_visible() const { return visible && (!composed() || visibleWithParent()); }
    bool set_visible(bool v) { return visible = v; }
    bool get_collidable() const;
    bool set_collidable(bool v) { return collidable = v; }
    bool get_enabled() const;
    bool set_enabled(bool v);

    // Without a parent or a followed camera (the common case) the position is the stored one.
    double get_x() const { return composed() ? relativeX() : _localXStore; }
    // A position that is not a finite number (NaN or an infinity, from a script or a broken
    // computation) is refused with an error naming the entity: every later collision and
    // drawing of the entity would go wrong without a sign of where it came from.
    double set_x(double v) {
        if (!std::isfinite(v)) notFinite("x", v);
        return composed() ? setRelativeX(v) : (_localXStore = v);
    }
    double get_y() const { return composed() ? relativeY() : _localYStore; }
    double set_y(double v) {
        if (!std::isfinite(v)) notFinite("y", v);
        return composed() ? setRelativeY(v) : (_localYStore = v);
    }
    double get_localX() const;
    double set_localX(double v);
    double get_localY() const;
    double set_localY(double v);

    std::int32_t get_width() const { return width; }
    std::int32_t set_width(std::int32_t v) { return width = v; }
    std::int32_t get_height() const { return height; }
    std::int32_t set_height(std::int32_t v) { return height = v; }

    Scene* get_scene() const { return _scene; }
    double get_halfWidth() const { return width * 0.5; }
    double get_halfHeight() const { return height * 0.5; }
    double get_centerX() const { return get_x() - originX + width * 0.5; }
    double get_centerY() const { return get_y() - originY + height * 0.5; }
    double get_left() const { return get_x() - originX; }
    double get_right() const { return get_x() - originX + width; }
    double get_top() const { return get_y() - originY; }
    double get_bottom() const { return get_y() - originY + height; }

    std::int32_t get_layer() const { return _layer; }
    virtual std::int32_t set_layer(std::int32_t value);
    const std::string& get_type() const { return _type.str(); }
    virtual const std::string& set_type(const std::string& value);
    const std::string& get_name() const { return _extra ? _extra->name : noName(); }
    const std::string& set_name(const std::string& value);
    const std::shared_ptr<Mask>& get_mask() const { return _extra ? _extra->mask : kNoMask; }
    const std::shared_ptr<Mask>& set_mask(std::shared_ptr<Mask> value);
    // The camera the scene renders the entity through (null: the scene's camera).
    const std::shared_ptr<Camera>& get_camera() const { return (_walkBits & kOwnCamera) ? _extra->camera : kNoCamera; }
    virtual std::shared_ptr<Camera> set_camera(std::shared_ptr<Camera> value);

    void update() override {}
    virtual void added() {}
    virtual void removed() {}
    virtual void resized() {}
    virtual void render(Camera& camera);
    // Whether this step updates the entity: every step, or every skipFrames-th.
    bool shouldUpdate() { return !(_walkBits & kSkipping) || countSkippedFrame(); }
    // 0: the entity updates every step; else every skipFrames-th (the frames counted in _frames).
    std::int32_t get_skipFrames() const { return (_walkBits & kSkipping) ? _extra->skipFrames : 0; }
    std::int32_t set_skipFrames(std::int32_t v) {
        if (v != 0 || _extra) extra().skipFrames = v;
        setWalkBit(kSkipping, v != 0);
        return v;
    }
    std::int32_t get__frames() const { return _extra ? _extra->frames : -1; }
    std::int32_t set__frames(std::int32_t v) {
        if (v != -1 || _extra) extra().frames = v;
        return v;
    }

    // Whether the entity, placed at (px, py), meets the rectangle (touching edges count).
    bool collideRect(double px, double py, double rX, double rY, double rWidth, double rHeight);
    // Whether the entity, placed at (px, py), covers the point (left and top edges count).
    bool collidePoint(double px, double py, double pX, double pY);

    std::string toString() const { return _class.str(); }

    // ---- Box and placement helpers, collision queries by type and entity, movement,
    // distances and debug outlines (EntityPlacement.cpp, EntityCollision.cpp,
    // EntityMovement.cpp, EntityDistance.cpp). ----
    void setHitbox(std::int32_t w = 0, std::int32_t h = 0, std::int32_t ox = 0, std::int32_t oy = 0);
    // Copies the box of any object with width, height, x, y, originX and originY, read by name.
    void setHitboxTo(const dynamic::Dynamic& o);
    void setOrigin(std::int32_t ox = 0, std::int32_t oy = 0);
    void centerOrigin();
    void centerGraphicInRect();
    void clampHorizontal(double left, double right, double padding = 0);
    void clampVertical(double top, double bottom, double padding = 0);
    // Adds g to what the entity shows, turning the graphic into a graphic list when needed.
    std::shared_ptr<Graphic> addGraphic(std::shared_ptr<Graphic> g);

    // What this entity would touch placed at (px, py); the position is restored before return.
    std::shared_ptr<Entity> collide(const std::string& type, double px, double py);
    std::shared_ptr<Entity> collideTypes(const SolidType& types, double px, double py);
    void collideInto(const std::string& type, double px, double py, std::vector<std::shared_ptr<Entity>>& array);
    void collideTypesInto(const std::vector<std::string>& types, double px, double py,
                          std::vector<std::shared_ptr<Entity>>& array);
    std::shared_ptr<Entity> collideWith(const std::shared_ptr<Entity>& e, double px, double py);

    // Moves by whole pixels, keeping the sub-pixel remainder; with solid types it stops at them.
    virtual void moveBy(double mx, double my, const SolidType& solidType = {}, bool sweep = false);
    void moveTo(double tx, double ty, const SolidType& solidType = {}, bool sweep = false);
    void moveTowards(double tx, double ty, double amount, const SolidType& solidType = {}, bool sweep = false);
    // Degrees, counter-clockwise on screen: 0 right, 90 up.
    void moveAtAngle(double angle, double amount, const SolidType& solidType = {}, bool sweep = false);
    // Called at an obstacle met while moving; true stops the walk along that axis.
    virtual bool moveCollideX(const std::shared_ptr<Entity>& e);
    virtual bool moveCollideY(const std::shared_ptr<Entity>& e);

    double distanceFrom(const Entity& e, bool useHitboxes = false) const;
    double distanceToPoint(double px, double py, bool useHitbox = false) const;
    double distanceToRect(double rx, double ry, double rwidth, double rheight) const;
    // The collision outline and a position marker, through the masks' shared debug context.
    void debugDraw(Camera& camera, bool selected = false);

    // ---- end of the helpers, queries and movement ----

    // The next entity in the scene's recycle chain of this class (read only outside the scene).
    const std::shared_ptr<Entity>& get_recycleNext() const { return _extra ? _extra->recycleNext : kNoEntity; }

    // Invoked by the scene's update walk right before and after the entity's update. Each is
    // made when it is first asked for (most entities bind nothing to them) and stays where it
    // is from then on.
    Signal0& preUpdate() {
        setWalkBit(kUpdateSignals, true);
        return extra().preUpdate.signal();
    }
    Signal0& postUpdate() {
        setWalkBit(kUpdateSignals, true);
        return extra().postUpdate.signal();
    }
    // Whether either has been made; invoking one that was not made does nothing.
    bool hasUpdateSignals() const { return _walkBits & kUpdateSignals; }
    void invokePreUpdate() {
        if (hasUpdateSignals()) _extra->preUpdate.invoke();
    }
    void invokePostUpdate() {
        if (hasUpdateSignals()) _extra->postUpdate.invoke();
    }

    // Whether the entity takes the update walk's plain path: its own flag is the whole of its
    // activity (no parent), and no tween, update signal or skipped frame comes into its update.
    bool plainUpdate() const { return !(_walkBits & (kComposed | kUpdateSignals | kSkipping | kTweens)); }
    // Whether the entity takes the render walk's plain path: its own flag is the whole of its
    // visibility and it is drawn through the camera it is given.
    bool plainRender() const { return !(_walkBits & (kComposed | kOwnCamera)); }
    // The camera the scene draws the entity through: its own, else the scene's.
    Camera& renderCamera(Camera& sceneCamera) const {
        return (_walkBits & kOwnCamera) ? *_extra->camera : sceneCamera;
    }

protected:
    // The tween list's head, out of line (kTweens tells whether there is one).
    Tween* head() const override { return (_walkBits & kTweens) ? _extra->tween : nullptr; }
    void setHead(Tween* t) override {
        if (t || _extra) extra().tween = t;
        setWalkBit(kTweens, t != nullptr);
    }

private:
    [[noreturn]] void notFinite(const char* member, double value) const;
    // moveBy's walk of `d` whole pixels along one axis, a test of the solid types at each.
    void walk(const SolidType& types, bool alongX, std::int32_t d);
    // How many of the next `most` single steps of such a walk (sign 1 or -1) would meet the box
    // of no entity of the solid types, taken as the scene stands now; `looked`: how many
    // entities of those types there are.
    std::uint32_t clearSteps(const SolidType& types, bool alongX, std::int32_t sign, std::uint32_t most,
                             std::uint64_t& looked);
    // render's general path: the composed position, or (0, 0) for a graphic not relative to it.
    [[gnu::noinline]] void renderAt(Graphic& g, Camera& cam);

    // The general paths of the flags and the position, with a parent or a followed camera.
    bool activeWithParent() const;
    bool countSkippedFrame();
    bool visibleWithParent() const;
    double relativeX() const;
    double setRelativeX(double v);
    double relativeY() const;
    double setRelativeY(double v);

    // Membership is the scene's business: only it sets these (Scene.cpp, EntityChain.hpp).
    friend class Scene;
    template <class>
    friend class BasicEntityChain;
    friend struct scenewalk::Layout;  // checks where the walked private fields sit

    // The members most entities never set (see the walked fields above).
    struct Extra {
        OnDemandSignal0 preUpdate;
        OnDemandSignal0 postUpdate;
        std::shared_ptr<Camera> camera;  // storage of `camera`
        std::weak_ptr<Entity> parent;
        std::shared_ptr<Camera> followCamera;
        std::string name;             // storage of `name`
        std::shared_ptr<Mask> mask;   // storage of `mask`
        std::shared_ptr<Mask> hitbox;  // storage of HITBOX, made on first use (get_HITBOX)
        std::shared_ptr<Entity> recycleNext;
        Tween* tween = nullptr;       // the tween list's head (Tweener)
        double x = 0, y = 0;          // `_x`, `_y`
        double moveX = 0, moveY = 0;  // `_moveX`, `_moveY`
        std::int32_t skipFrames = 0;  // storage of `skipFrames`
        std::int32_t frames = -1;     // `_frames`
    };
    Extra& extra() {
        if (!_extra) _extra = std::make_unique<Extra>();
        return *_extra;
    }
    // The scene's recycle link (null clears it; nothing is made for that).
    void setRecycleNext(std::shared_ptr<Entity> next) {
        if (next || _extra) extra().recycleNext = std::move(next);
    }

    // What the out-of-line members read as while they have no storage.
    static const std::shared_ptr<Camera> kNoCamera;
    static const std::shared_ptr<Mask> kNoMask;
    static const std::shared_ptr<Entity> kNoEntity;
    static const std::string& noName();
};

}  // namespace rovurivo
