#pragma once
// The engine side shared by the sprite programs: an application sprite on a manual clock that
// advances one 60 Hz step per frame (so motion is the same at any speed) with a fixed stage
// size, and an entity moving at a constant speed that bounces off the edges of its band.

#include <cstdint>
#include <memory>

#include "rovurivo/Engine.hpp"
#include "rovurivo/EngineApp.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/screen/ScaleMode.hpp"
#include "sprites/SpriteField.hpp"

namespace benchsupport {

constexpr double kStepMs = 1000.0 / 60.0;

class BenchApp : public rovurivo::EngineApp {
public:
    double now = 0;
    rovurivo::Engine* engine = nullptr;
    std::int32_t width = spritebench::kWidth, height = spritebench::kHeight;

    double getTimeMillis() override { return now; }
    double getMouseX() override { return 0; }
    double getMouseY() override { return 0; }
    std::int32_t stageWidth() override { return width; }
    std::int32_t stageHeight() override { return height; }
    DisplayState getDisplayState() override { return DisplayState::Normal; }
    void setDisplayState(DisplayState) override {}
    void init() override {
        using rovurivo::ZAZ;
        if (ZAZ::width == 0 || ZAZ::height == 0) {
            ZAZ::width = width;
            ZAZ::height = height;
            ZAZ::screen->scaleMode->setBaseSize();
        }
        ZAZ::resize(width, height);
        engine->checkScene();
        engine->init();
        stampFrameTime(*engine, now);
    }
};

// As a game's plain moving sprite: its own velocity, and the bounds it shares with the other
// sprites of its band (the bench keeps one record per band, `bands`, for the whole run).
class Mover : public rovurivo::Entity {
public:
    Mover(const spritebench::SpriteStart& s, const spritebench::Band& band, std::shared_ptr<rovurivo::Graphic> g)
        : Entity(s.x, s.y, std::move(g)), _vx(s.vx), _vy(s.vy), _band(&band) {}

    void update() override {
        double x = get_x(), y = get_y();
        spritebench::step(x, y, _vx, _vy, _band->minX, _band->maxX, height);
        set_x(x);
        set_y(y);
    }

private:
    double _vx, _vy;
    const spritebench::Band* _band;
};

// Writes the vertices of every command a scene's batch holds, as the texture shader prepares
// a command: four records a quad when every triangle is half of one, else three a triangle;
// an untinted command is drawn by the untinted program, which reads no colour.
inline void writeVertices(rovurivo::graphics::hardware::DrawCommandIterator& it,
                          rovurivo::graphics::hardware::RenderBuffer& buffer) {
    while (it.hasNext()) {
        rovurivo::graphics::hardware::DrawCommand* c = it.next();
        buffer.ensureSize(c->triangleCount, 15);
        buffer.use();
        const bool colour = c->tinted;
        if (c->quadTriangles != c->triangleCount || !buffer.prepareQuads(*c, true, colour)) {
            if (colour) {
                buffer.prepareVertexUVandColor(*c);
            } else {
                buffer.prepareVertexAndUV(*c);
            }
        }
    }
}

}  // namespace benchsupport
