#pragma once
// What test fixtures may do to an engine that the game cannot: make a scene the current one
// without a scene switch, so that it is updated and drawn as the current scene while its `begin`
// has not run and the stack is left as it is.

#include <memory>
#include <utility>

#include "rovurivo/Engine.hpp"

namespace rovurivo {

class EngineTestAccess {
public:
    static void setCurrentScene(Engine& engine, std::shared_ptr<Scene> scene) { engine._scene = std::move(scene); }
};

}  // namespace rovurivo
