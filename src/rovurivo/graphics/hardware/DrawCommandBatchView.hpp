#pragma once
// A scene's draw-command batch by name ("rovurivo.graphics.hardware.DrawCommandBatch"): the
// renderer owns the batch; a script holds this view of it. The view reads and writes the
// batch's `visibleArea` (a live rectangle), empties it with `recycle`, and walks its commands
// with `iterator` (`hasNext`, `next`), each command given as a read-only view that finds its
// command again at every read, so a view held past a `recycle` reads an error, never a
// command that went back to the pool. Nothing here can free the batch or write a command.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo {
class Scene;
}

namespace rovurivo::graphics::hardware {

class DrawCommand;
class DrawCommandBatch;

class DrawCommandBatchView : public dynamic::Object {
public:
    explicit DrawCommandBatchView(std::shared_ptr<DrawCommandBatch> batch) : batch(std::move(batch)) {}
    // The view of the scene's batch, or null when the engine's renderer keeps no batches.
    static dynamic::Dynamic of(Scene& scene);
    // Registers the batch, its iterator and its commands.
    static void registerClass(dynamic::Registry& registry);
    std::shared_ptr<DrawCommandBatch> batch;
};

// The batch's commands in order, from the position reached.
class DrawCommandIteratorView : public dynamic::Object {
public:
    explicit DrawCommandIteratorView(std::shared_ptr<DrawCommandBatch> batch) : batch(std::move(batch)) {}
    std::shared_ptr<DrawCommandBatch> batch;
    std::size_t position = 0;
};

// Command `index` of the batch, as it stands when read.
class DrawCommandView : public dynamic::Object {
public:
    DrawCommandView(std::shared_ptr<DrawCommandBatch> batch, std::size_t index) : batch(std::move(batch)), index(index) {}
    std::shared_ptr<DrawCommandBatch> batch;
    std::size_t index;
    // The command, or a failure naming the member when the batch no longer holds it.
    const DrawCommand& command(const char* member) const;
};

}  // namespace rovurivo::graphics::hardware
