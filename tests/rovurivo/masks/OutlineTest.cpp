// Every mask's debug outline through the engine's own drawing context, aimed at a scene that
// has gone: every shape goes through the context's own operations and is dropped.
#include "Fixture.hpp"
#include "rovurivo/Camera.hpp"
#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/utils/DrawContext.hpp"
#include "rovurivo/masks/Circle.hpp"
#include "rovurivo/masks/Grid.hpp"
#include "rovurivo/masks/Hitbox.hpp"
#include "rovurivo/masks/Masklist.hpp"
#include "rovurivo/masks/Polygon.hpp"
#include "rovurivo/masks/SlopedGrid.hpp"

using namespace rovurivo;

namespace maskstest {
namespace {

TEST_F(Fixture, OutlinesThroughTheDrawingContext) {
    Mask::set_drawContext(nullptr);
    auto ctx = std::dynamic_pointer_cast<utils::DrawContext>(Mask::get_drawContext());
    ASSERT_TRUE(ctx);
    ctx->scene = std::make_shared<Scene>();  // gone at once
    ZAZ::width = 64;
    ZAZ::height = 64;
    auto grid = std::make_shared<masks::Grid>(64, 64, 16, 16);
    grid->setTile(1, 1);
    auto sloped = std::make_shared<masks::SlopedGrid>(64, 64, 16, 16);
    sloped->setTile(1, 1, 6);
    sloped->setTile(2, 1);
    auto list = std::make_shared<masks::Masklist>(std::vector<std::shared_ptr<Mask>>{
        std::make_shared<masks::Hitbox>(4, 4), std::make_shared<masks::Circle>(5),
        masks::Polygon::createPolygon(5, 8), grid, sloped});
    auto e = entityAt(3, 4, list);
    Camera cam;
    list->debugDraw(cam);
    EXPECT_EQ(ctx->lineThickness, 2);
    Mask::set_drawContext(nullptr);
}

}  // namespace
}  // namespace maskstest
