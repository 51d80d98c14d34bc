#pragma once
// The scene's walks over a chain of entities (its update and render passes and the resize
// hook go through them) and the read-ahead that goes with them. Included by Scene.cpp only.
//
// A walk visits the entities in the chain's array in order. A few places ahead of the walk it
// asks for the memory it will read to be brought into the cache, so that the reads of
// consecutive entities overlap instead of each waiting for the one before: an entity kFar
// places ahead, and the graphic of the entity kNear places ahead (the graphic's address is read
// from that entity, which was asked for kFar - kNear places before). Each walk asks for what it
// reads and no more (the checks below fail the build when a field a walk reads leaves that
// part):
// - the update walk: the walked part of the entity (its flags, graphic, position), the first
//   bytes after Entity (where an entity class keeps the state its own update reads) and the
//   one line of the graphic that holds its `active` flag;
// - the render walk: the walked part of the entity, and the part of the graphic a draw reads
//   with the line after Graphic (where a picture, graphics::Image, keeps its own fields,
//   checked too).
// The lines after a class are only a hint: for a class that adds nothing they are the next
// object's memory, and nothing is read through them.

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
// What the update walk asks for after Entity: the first bytes of an entity class's own state
// (a moving entity's velocity and bounds). Asking for more would, for most classes, bring in
// the next object's memory.
constexpr std::size_t kSubclassReads = 32;

// offsetof on a class with virtual functions is supported by both compilers the tree builds
// with; it is conditionally supported in the language, which the warning is about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// The walks read the first kEntityReads bytes of an entity (the table pointer included, for the
// virtual calls), the line of its graphic at kGraphicUpdateAt (the update walk) or the first
// kGraphicRenderReads bytes of the graphic (the render walk).
struct Layout {
    static constexpr std::size_t kEntityReads = offsetof(Entity, _extra) + sizeof(Entity::_extra);
    static constexpr std::size_t kGraphicUpdateAt = offsetof(Graphic, active);
    static constexpr std::size_t kGraphicRenderReads = sizeof(Graphic);
    // The private fields that the walks read: the flag of the update signals, the graphic's
    // out-of-line part (a draw reads the clip rectangle there).
    static_assert(offsetof(Entity, _updateSignals) < kEntityReads, "Entity::_updateSignals left the walked part");
    static_assert(offsetof(Entity, _skipping) < kEntityReads, "Entity::_skipping left the walked part");
    static_assert(offsetof(Graphic, _extra) + sizeof(Graphic::_extra) <= kGraphicRenderReads,
                  "Graphic::_extra left the walked part");
};
constexpr std::size_t kEntityReads = Layout::kEntityReads;
constexpr std::size_t kGraphicUpdateAt = Layout::kGraphicUpdateAt;
constexpr std::size_t kGraphicRenderReads = Layout::kGraphicRenderReads;

// The walked part of an entity is then its first 88 bytes; with a subclass's own state and the
// shared pointer's count block in front, a plain moving entity takes a 184-byte heap block, and
// its picture (graphics::Image) a 216-byte one. A member added to either class is one more line
// or block for every sprite: put what few objects use out of line (Entity::Extra,
// Graphic::Extra) instead.
static_assert(kEntityReads <= 88, "the walked part of Entity grew");
static_assert(sizeof(Entity) <= 144, "Entity grew past its heap block");
static_assert(sizeof(graphics::Image) <= 200, "graphics::Image grew past its heap block");

template <class Field>
constexpr bool within(std::size_t offset, std::size_t limit) {
    return offset + sizeof(Field) <= limit;
}
#define ROVURIVO_READ_BY_WALK(Class, field, limit) \
    static_assert(within<decltype(Class::field)>(offsetof(Class, field), limit), #Class "::" #field " left the walked part")
// The update pass: active, hasTween, the parent test, shouldUpdate, the signals' flag, the
// graphic; the position, which the entity's own update reads.
ROVURIVO_READ_BY_WALK(Entity, active, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _tween, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _composed, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, graphic, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _localXStore, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _localYStore, kEntityReads);
// The render pass: visible, the camera (out of line: its pointer), the graphic, the position.
ROVURIVO_READ_BY_WALK(Entity, visible, kEntityReads);
// Of the graphic: whether it updates (one line), whether and where it is drawn, and how.
static_assert(kGraphicUpdateAt % 8 == 0 && kGraphicRenderReads <= sizeof(Graphic));
ROVURIVO_READ_BY_WALK(Graphic, _visible, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, relative, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, pixelSnapping, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, x, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, y, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, alpha, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, shader, kGraphicRenderReads);
// Of a picture (graphics::Image, the common graphic), in the line after its base.
ROVURIVO_READ_BY_WALK(graphics::Image, flipX, sizeof(Graphic) + 64);
ROVURIVO_READ_BY_WALK(graphics::Image, _region, sizeof(Graphic) + 64);
ROVURIVO_READ_BY_WALK(graphics::Image, angle, sizeof(Graphic) + 64);
ROVURIVO_READ_BY_WALK(graphics::Image, scaleY, sizeof(Graphic) + 64);
ROVURIVO_READ_BY_WALK(graphics::Image, flipY, sizeof(Graphic) + 64);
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
struct UpdateReads {
    [[gnu::always_inline]] static void entity(const Entity* e) {
        fetch<kEntityReads>(e);
        fetch<kSubclassReads>(reinterpret_cast<const char*>(e) + sizeof(Entity));
    }
    [[gnu::always_inline]] static void graphic(const Graphic* g) {
        prefetchLine(reinterpret_cast<const char*>(g) + kGraphicUpdateAt);
    }
};
struct RenderReads {
    [[gnu::always_inline]] static void entity(const Entity* e) { fetch<kEntityReads>(e); }
    [[gnu::always_inline]] static void graphic(const Graphic* g) { fetch<sizeof(Graphic) + 64>(g); }
};

// Asks for what the walk reads of the entities ahead of slot `at` (the walk's next entity).
template <class Reads, class Chain>
[[gnu::always_inline]] inline void readAhead(const Chain& chain, std::size_t at) {
    const std::size_t n = chain.slotCount();
    if (at >= n) return;
    const auto* const slots = chain.slots();
    if (at + kFar < n)
        if (const Entity* e = Chain::entityOf(slots[at + kFar])) Reads::entity(e);
    if (at + kNear < n)
        if (const Entity* e = Chain::entityOf(slots[at + kNear]))
            if (const Graphic* g = e->graphic.get()) Reads::graphic(g);
}

}  // namespace scenewalk

template <class Reads, class Chain, class Visit>
void Scene::walk(Chain& chain, Visit&& visit) {
    typename Chain::Walk w(chain);
    if (w.at() != Chain::kDone) {
        const auto* const slots = chain.slots();
        const std::size_t n = chain.slotCount();
        for (std::size_t i = w.at(); i < n && i < w.at() + scenewalk::kFar; ++i)
            if (const Entity* e = Chain::entityOf(slots[i])) Reads::entity(e);
    }
    while (Entity* const e = w.next()) {
        scenewalk::readAhead<Reads>(chain, w.at());
        visit(e);
    }
}

}  // namespace rovurivo
