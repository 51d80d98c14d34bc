#pragma once
// The scene's one walk over a chain of entities (its update and render passes and the resize
// hook go through it) and the read-ahead that goes with it. Included by Scene.cpp only.
//
// A walk visits the entities in the chain's array in order. A few places ahead of the walk it
// asks for the memory it will read to be brought into the cache, so that the reads of
// consecutive entities overlap instead of each waiting for the one before: an entity kFar
// places ahead, and the graphic of the entity kNear places ahead (the graphic's address is read
// from that entity, which was asked for kFar - kNear places before). What is asked for is the
// part of Entity and of Graphic that the walks read, which each class keeps at its start (the
// checks below fail the build when a field the walks read leaves that part), and the first line
// after each: there a subclass keeps the state its own update or drawing reads (an Image, whose
// fields are checked too; an entity class's own state). That line is only a hint: for a class
// that adds nothing it is the next object's memory, and nothing is read through it.

#include <cstddef>

#include "rovurivo/Entity.hpp"
#include "rovurivo/EntityChain.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Prefetch.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace rovurivo {

namespace scenewalk {

constexpr std::size_t kNear = 6;
constexpr std::size_t kFar = 2 * kNear;

// The walks read the first kEntityReads bytes of an entity and the first kGraphicReads of its
// graphic (the object's table pointer included, for the virtual calls).
constexpr std::size_t kEntityReads = 176;
constexpr std::size_t kGraphicReads = 128;

// The whole entity is the walked part, so a sprite's entity is three cache lines; with a
// subclass's own state and the shared pointer's count block in front, a plain moving entity
// then takes a 216-byte heap block, and its picture (graphics::Image) a 248-byte one. A member
// added to either class is one more line or block for every sprite: put what few objects use
// out of line (Entity::Extra, Graphic::Extra) instead.
static_assert(sizeof(Entity) <= kEntityReads, "Entity grew past its three cache lines");
static_assert(sizeof(graphics::Image) <= 232, "graphics::Image grew past its heap block");

// offsetof on a class with virtual functions is supported by both compilers the tree builds
// with; it is conditionally supported in the language, which the warning is about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
template <class Field>
constexpr bool within(std::size_t offset, std::size_t limit) {
    return offset + sizeof(Field) <= limit;
}
#define ROVURIVO_READ_BY_WALK(Class, field, limit) \
    static_assert(within<decltype(Class::field)>(offsetof(Class, field), limit), #Class "::" #field " left the walked part")
// The update pass: active, hasTween, the parent test, shouldUpdate, the two signals, the graphic.
ROVURIVO_READ_BY_WALK(Entity, active, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _tween, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _composed, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, skipFrames, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, preUpdate, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, postUpdate, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, graphic, kEntityReads);
// The render pass: visible, the camera (out of line: its pointer), the position.
ROVURIVO_READ_BY_WALK(Entity, visible, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _localXStore, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _localYStore, kEntityReads);
// Of the graphic: whether it updates, whether and where it is drawn, and how.
ROVURIVO_READ_BY_WALK(Graphic, active, kGraphicReads);
ROVURIVO_READ_BY_WALK(Graphic, _visible, kGraphicReads);
ROVURIVO_READ_BY_WALK(Graphic, relative, kGraphicReads);
ROVURIVO_READ_BY_WALK(Graphic, pixelSnapping, kGraphicReads);
ROVURIVO_READ_BY_WALK(Graphic, x, kGraphicReads);
ROVURIVO_READ_BY_WALK(Graphic, y, kGraphicReads);
// Of a picture (graphics::Image, the common graphic), in the line after its base.
ROVURIVO_READ_BY_WALK(graphics::Image, _region, sizeof(Graphic) + 64);
ROVURIVO_READ_BY_WALK(graphics::Image, angle, sizeof(Graphic) + 64);
ROVURIVO_READ_BY_WALK(graphics::Image, scaleY, sizeof(Graphic) + 64);
ROVURIVO_READ_BY_WALK(graphics::Image, flipY, sizeof(Graphic) + 64);
// The entity's private fields that the walks read.
struct Layout {
    ROVURIVO_READ_BY_WALK(Entity, _extra, kEntityReads);
    ROVURIVO_READ_BY_WALK(Entity, _updateSlot, kEntityReads);
};
#undef ROVURIVO_READ_BY_WALK
#pragma GCC diagnostic pop

// Asks for the cache lines of the first `bytes` bytes at `at`.
template <std::size_t bytes>
[[gnu::always_inline]] inline void fetch(const void* at) {
    const char* const p = static_cast<const char*>(at);
    for (std::size_t i = 0; i < bytes; i += 64) prefetchLine(p + i);
    prefetchLine(p + bytes - 1);
}

// What the walks read of an entity and of its graphic (see above).
[[gnu::always_inline]] inline void fetchEntity(const Entity* e) {
    fetch<kEntityReads>(e);
    prefetchLine(reinterpret_cast<const char*>(e) + sizeof(Entity));
}
[[gnu::always_inline]] inline void fetchGraphic(const Graphic* g) {
    fetch<kGraphicReads>(g);
    fetch<64>(reinterpret_cast<const char*>(g) + sizeof(Graphic));
}

// Asks for what the walk reads of the entities ahead of slot `at` (the walk's next entity).
[[gnu::always_inline]] inline void readAhead(const EntityChain& chain, std::size_t at) {
    const std::size_t n = chain.slotCount();
    if (at >= n) return;
    const std::shared_ptr<Entity>* const slots = chain.slots();
    if (at + kFar < n)
        if (const Entity* e = slots[at + kFar].get()) fetchEntity(e);
    if (at + kNear < n)
        if (const Entity* e = slots[at + kNear].get())
            if (const Graphic* g = e->graphic.get()) fetchGraphic(g);
}

}  // namespace scenewalk

template <class Visit>
void Scene::walk(EntityChain& chain, Visit&& visit) {
    EntityChain::Walk w(chain);
    if (w.at() != EntityChain::kDone) {
        const std::shared_ptr<Entity>* const slots = chain.slots();
        const std::size_t n = chain.slotCount();
        for (std::size_t i = w.at(); i < n && i < w.at() + scenewalk::kFar; ++i)
            if (const Entity* e = slots[i].get()) scenewalk::fetchEntity(e);
    }
    while (Entity* const e = w.next()) {
        scenewalk::readAhead(chain, w.at());
        visit(e);
    }
}

}  // namespace rovurivo
