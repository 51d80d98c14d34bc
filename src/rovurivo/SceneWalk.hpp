#pragma once
// The scene's walks over a chain of entities (its update and render passes and the resize
// hook go through them) and the read-ahead that goes with them. Included by Scene.cpp only.
//
// A walk visits the entities in the chain's array in order. Ahead of the walk it asks for the
// memory it will read to be brought into the cache, so that the reads of consecutive entities
// overlap instead of each waiting for the one before. What it reads forms a chain of dependent
// loads: the slot gives the entity's address, the entity gives its graphic's. So the read-ahead
// takes two hops: the entity kFar places ahead, and the graphic of the entity kNear places
// ahead, whose address is read from that entity, asked for kFar - kNear places before. Each hop
// gets the same head start (kFar = 2 * kNear), so the entity's line has had as long to arrive
// when its graphic pointer is read as the graphic has when it is drawn: a pointer read from a
// line still on its way would stop the walk, which is what the read-ahead is for. The head
// start is set by how many lines must be on their way to keep memory busy (its latency times
// its rate, a few tens of lines on common machines), over the few lines one entity takes (see
// below): eight entities cover that with room to spare, while what is asked for ahead stays a
// small part of any first-level cache.
//
// Each walk asks for what it reads and no more (the checks below fail the build when a field a
// walk reads leaves that part):
// - the update walk: the whole entity and the first bytes after Entity (where an entity class
//   keeps the state its own update reads), and, for a graphic whose class has an update of its
//   own (the entity's flag tells, so the others are not read at all), the one line of it that
//   holds its `active` flag;
// - the render walk: the walked part of the entity, and the part of the graphic a draw reads:
//   a picture's (graphics::Image) up to its region's pointer, the common graphic's whole,
//   whose own fields are checked too.
// The lines past a class's end are only a hint: for a class that adds nothing they are the next
// object's memory, and nothing is read through them.

#include <cstddef>
#include <cstdint>

#include "rovurivo/Entity.hpp"
#include "rovurivo/EntityChain.hpp"
#include "rovurivo/Graphic.hpp"
#include "rovurivo/Prefetch.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace rovurivo {

namespace scenewalk {

constexpr std::size_t kNear = 8;
constexpr std::size_t kFar = 2 * kNear;
// What the update walk asks for after Entity: the first bytes of an entity class's own state
// (a moving entity's velocity and bounds). Asking for more would, for most classes, bring in
// the next object's memory.
constexpr std::size_t kSubclassReads = 32;
// The cache line, and the alignment every object made by make_shared has at least (the
// allocator's default), by which the read-ahead knows which lines an object's bytes can reach.
constexpr std::size_t kLine = 64;
constexpr std::size_t kObjectAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// offsetof on a class with virtual functions is supported by both compilers the tree builds
// with; it is conditionally supported in the language, which the warning is about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// The render walk reads the first kEntityReads bytes of an entity (the table pointer included,
// for the virtual call), the update walk all of it; of the graphic, the line at
// kGraphicUpdateAt (the update walk) or the first kGraphicRenderReads bytes (the render walk).
// Of a shared pointer the render walk reads the stored pointer only, the first word of the
// shared pointer in the standard libraries the tree builds with (the count block's address
// follows it): the walked parts of an entity and of a picture each end with one (the
// entity's graphic, the picture's region).
struct Layout {
    static constexpr std::size_t kEntityReads = offsetof(Entity, _graphic) + sizeof(Graphic*);
    static constexpr std::size_t kGraphicUpdateAt = offsetof(Graphic, active);
    static constexpr std::size_t kGraphicRenderReads =
        offsetof(graphics::Image, _region) + sizeof(graphics::atlas::IAtlasRegion*);
    // The private fields that the walks read: the flags of the plain paths, the graphic's
    // out-of-line part (a draw reads the clip rectangle there).
    static_assert(offsetof(Entity, _walkBits) < kEntityReads, "Entity::_walkBits left the walked part");
    static_assert(offsetof(Graphic, _extra) + sizeof(Graphic::_extra) <= kGraphicRenderReads,
                  "Graphic::_extra left the walked part");
    // What a draw writes of the graphic stays within one line of an object that starts on a
    // 16-byte boundary (as make_shared's blocks do where the allocator's alignment is 16).
    static_assert(offsetof(Graphic, _point) % 16 == 0 && sizeof(Graphic::_point) == 16,
                  "Graphic::_point can span two lines");
};
constexpr std::size_t kEntityReads = Layout::kEntityReads;
constexpr std::size_t kGraphicUpdateAt = Layout::kGraphicUpdateAt;
constexpr std::size_t kGraphicRenderReads = Layout::kGraphicRenderReads;
constexpr std::size_t kEntityUpdateReads = sizeof(Entity) + kSubclassReads;

// The walked part of an entity is then its first 64 bytes: one line where the entity starts a
// line, two for the other three of the four places a 16-byte aligned object can start in one.
// That of a picture is its first 176 bytes: three lines where it starts at 0 or 16 bytes into
// one, four for the other two places (its shader, unless another is set, is the shared default
// one, which no graphic holds). With a subclass's own state and the shared pointer's count block in
// front, a plain moving entity (24 bytes of its own) asks for 168 bytes of heap, and its
// picture (graphics::Image) for 200. A member added to either class is one more line or block
// for every sprite: put what few objects use out of line (Entity::Extra, Graphic::Extra)
// instead. At 128 bytes such an entity spans three lines for three of those four places, four
// for the last; it would take three everywhere at 120 bytes or less.
static_assert(kEntityReads <= 64, "the walked part of Entity grew");
static_assert(kGraphicRenderReads <= 176, "the walked part of graphics::Image grew");
static_assert(sizeof(Entity) <= 128, "Entity grew past its heap block");
static_assert(sizeof(graphics::Image) <= 184, "graphics::Image grew past its heap block");

template <class Field>
constexpr bool within(std::size_t offset, std::size_t limit) {
    return offset + sizeof(Field) <= limit;
}
#define ROVURIVO_READ_BY_WALK(Class, field, limit) \
    static_assert(within<decltype(Class::field)>(offsetof(Class, field), limit), #Class "::" #field " left the walked part")
// The update pass: active, the plain path's flags (whether there are tweens and whether the
// graphic is read among them), the graphic; the position, which the entity's own update reads.
ROVURIVO_READ_BY_WALK(Entity, active, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _localXStore, kEntityReads);
ROVURIVO_READ_BY_WALK(Entity, _localYStore, kEntityReads);
// The render pass: visible, the flags (the camera is read out of line only when the entity has
// its own), the graphic, the position.
ROVURIVO_READ_BY_WALK(Entity, visible, kEntityReads);
// Of the graphic: whether it updates (one line), whether and where it is drawn, and how.
static_assert(kGraphicUpdateAt % 8 == 0 && kGraphicRenderReads >= sizeof(Graphic));
ROVURIVO_READ_BY_WALK(Graphic, _visible, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, relative, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, pixelSnapping, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, x, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, y, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(Graphic, alpha, kGraphicRenderReads);
// Of a picture (graphics::Image), after its base (the region's pointer ends the walked part).
ROVURIVO_READ_BY_WALK(graphics::Image, flipX, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(graphics::Image, angle, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(graphics::Image, scaleY, kGraphicRenderReads);
ROVURIVO_READ_BY_WALK(graphics::Image, flipY, kGraphicRenderReads);
#undef ROVURIVO_READ_BY_WALK
#pragma GCC diagnostic pop

// Asks for the cache lines that the first `bytes` bytes of an object at `at` can reach: one a
// line's width apart from its start, and its last byte when that can fall in the line after
// the last of those (with the object's start anywhere its alignment allows).
// `at` may be null (a hole in the chain's array): asking for lines near address 0 is harmless,
// and cheaper than testing for it at every step.
template <std::size_t bytes>
[[gnu::always_inline]] inline void fetch(const void* at) {
    static_assert(bytes > 0);
    const auto p = reinterpret_cast<std::uintptr_t>(at);
    for (std::size_t i = 0; i < bytes; i += kLine) prefetchLine(reinterpret_cast<const void*>(p + i));
    if constexpr ((bytes - 1) % kLine + (kLine - kObjectAlignment) >= kLine)
        prefetchLine(reinterpret_cast<const void*>(p + bytes - 1));
}

// What the walks read of an entity and of its graphic (see above).
struct UpdateReads {
    [[gnu::always_inline]] static void entity(const Entity* e) { fetch<kEntityUpdateReads>(e); }
    [[gnu::always_inline]] static void graphicOf(const Entity* e) {
        if (!e->graphicUpdates()) return;
        const auto g = reinterpret_cast<std::uintptr_t>(e->get_graphic().get());
        prefetchLine(reinterpret_cast<const void*>(g + kGraphicUpdateAt));
    }
};
struct RenderReads {
    [[gnu::always_inline]] static void entity(const Entity* e) { fetch<kEntityReads>(e); }
    [[gnu::always_inline]] static void graphicOf(const Entity* e) { fetch<kGraphicRenderReads>(e->get_graphic().get()); }
};

// Asks for what the walk reads of the entities ahead of slot `at` (the walk's next entity; the
// slot count `n` at the end).
template <class Reads, class Chain, class Slot>
[[gnu::always_inline]] inline void readAhead(const Slot* slots, std::size_t at, std::size_t n) {
    if (at + kFar < n) {
        Reads::entity(Chain::entityOf(slots[at + kFar]));
    } else if (at + kNear >= n) {
        return;
    }
    // The graphic's address is read from the entity, which must be there; an entity without a
    // graphic is asked for as a hole is.
    if (const Entity* e = Chain::entityOf(slots[at + kNear])) Reads::graphicOf(e);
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
    const auto ahead = [](const auto* slots, std::size_t at, std::size_t n) {
        scenewalk::readAhead<Reads, Chain>(slots, at, n);
    };
    w.run(ahead, visit);
}

}  // namespace rovurivo
