// The by-name view of a scene's draw-command batch and of its commands: each read finds the
// command again, so a view held past a recycle reads an error.

#include "rovurivo/graphics/hardware/DrawCommandBatchView.hpp"

#include <stdexcept>
#include <string>

#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"

namespace rovurivo::graphics::hardware {

namespace {

using dynamic::Dynamic;

// The command at index, or null past the end.
const DrawCommand* commandAt(DrawCommandBatch& batch, std::size_t index) {
    const DrawCommand* c = batch.head.command;
    // Each lookup walks the links from the head, so its cost grows with the index. Running off the
    // list ends the loop early with null: with three commands, index 3 takes three steps and lands
    // there.
    for (std::size_t i = 0; c && i < index; ++i) c = c->_next;
    return c;
}

}  // namespace

Dynamic DrawCommandBatchView::of(Scene& scene) {
    // A missing engine, a null renderer and a renderer of another kind all end as null here, so
    // one check covers them.
    auto* hardware = ZAZ::engine ? dynamic_cast<HardwareEngineRenderer*>(ZAZ::engine->renderer()) : nullptr;
    if (!hardware) return {};
    // Asking for the view makes the scene's batch if it has none yet.
    return Dynamic(std::make_shared<DrawCommandBatchView>(hardware->sharedBatchFor(scene)));
}

const DrawCommand& DrawCommandView::command(const char* member) const {
    // The lookup goes by position, not identity: after a recycle and refill, index 2 reads
    // whichever command is third by then.
    const DrawCommand* c = commandAt(*batch, index);
    if (!c) throw dynamic::Error(std::string("Cannot read \"") + member +
                                 "\" of rovurivo.graphics.hardware.DrawCommand: the batch no longer holds the command");
    return *c;
}

void DrawCommandBatchView::registerClass(dynamic::Registry& registry) {
    registry.klass<DrawCommandBatchView>("rovurivo.graphics.hardware.DrawCommandBatch")
        .property("visibleArea",
                  [](DrawCommandBatchView& v) {
                      // The pointer aims at the rectangle inside the batch but shares ownership of
                      // the whole batch, so the rectangle stays valid while a script holds it.
                      return byname::rectView(std::shared_ptr<math::Rectangle>(v.batch, &v.batch->visibleArea));
                  },
                  [](DrawCommandBatchView& v, const Dynamic& r) {
                      std::shared_ptr<math::Rectangle> rect;
                      try {
                          rect = byname::rectOrNull(r);
                      } catch (const dynamic::Error& e) {
                          throw std::invalid_argument(e.what());  // the write's error names the member
                      }
                      if (!rect) throw std::invalid_argument("the visible area is never null");
                      // Copying the four values keeps rectangles handed out earlier live, since
                      // they point at this same member.
                      v.batch->visibleArea.setTo(rect->x, rect->y, rect->width, rect->height);
                  })
        .method("recycle", [](DrawCommandBatchView& v) { v.batch->recycle(); })
        .method("iterator", [](DrawCommandBatchView& v) {
            // Each iterator starts at 0 with its own position, so a script's walk leaves the
            // batch's own iterator, which renderBatch uses, where it was.
            return Dynamic(std::make_shared<DrawCommandIteratorView>(v.batch));
        });
    registry.klass<DrawCommandIteratorView>("rovurivo.graphics.hardware.DrawCommandIterator")
        .method("hasNext", [](DrawCommandIteratorView& it) { return commandAt(*it.batch, it.position) != nullptr; })
        .method("next", [](DrawCommandIteratorView& it) -> Dynamic {
            if (!commandAt(*it.batch, it.position)) return {};
            // The view takes the position before the increment: the first call gives command 0 and
            // leaves 1. At the end nothing advances.
            return Dynamic(std::make_shared<DrawCommandView>(it.batch, it.position++));
        });
    registry.klass<DrawCommandView>("rovurivo.graphics.hardware.DrawCommand")
        .property("triangleCount", [](DrawCommandView& v) { return v.command("triangleCount").triangleCount; })
        .property("blend", [](DrawCommandView& v) { return v.command("blend").blend; })
        .property("smooth", [](DrawCommandView& v) { return v.command("smooth").smooth; })
        .property("bounds", [](DrawCommandView& v) { return byname::rectRecord(v.command("bounds").bounds); });
}

}  // namespace rovurivo::graphics::hardware
