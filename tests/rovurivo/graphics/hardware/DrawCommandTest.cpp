// Draw commands, triangles, iterators and the batching decision: pure logic, no GL needed
// (shaders build their programs only when first bound).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <limits>
#include <set>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"
#include "support/BatchBits.hpp"

using namespace rovurivo::graphics::hardware;
using rovurivo::graphics::shader::ColorShader;
using rovurivo::graphics::shader::Shader;
using rovurivo::graphics::shader::TextureShader;
using rovurivo::math::Rectangle;
using testsupport::batchBits;
using testsupport::triangleValues;

namespace {

std::shared_ptr<Shader> makeShader() { return std::make_shared<TextureShader>(); }
std::shared_ptr<Texture> makeTexture(int w = 64, int h = 64) { return Texture::create(w, h); }

int countCommands(DrawCommandBatch& batch) {
    int n = 0;
    auto& it = batch.iterator();
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

struct BatchFixture : ::testing::Test {
    DrawCommandBatch batch;
    std::shared_ptr<Shader> shader = makeShader();
    std::shared_ptr<Texture> a = makeTexture();
    std::shared_ptr<Texture> b = makeTexture();
    void SetUp() override {
        batch.visibleArea.setTo(0, 0, 1280, 720);
        DrawCommandBatch::maxTriangleChecks = 128;
    }
    void quad(const std::shared_ptr<Texture>& tex, double x, double y, double w = 10, double h = 10,
              bool flexible = false, const Rectangle* clip = nullptr) {
        batch.addRect(tex, shader, false, 1, clip, 0, 0, w, h, 1, 0, 0, 1, x, y, 0xFFFFFF, 1, flexible);
    }
};

TEST(DrawCommand, PoolsStartFilled) {
    // Before any batch has drawn, the free lists hold the 32 commands and 128 triangles made at
    // start-up, and the first 32 commands a program takes are those.
    std::set<const DrawCommand*> free;
    for (const DrawCommand* c = DrawCommand::_pool(); c; c = c->_next) free.insert(c);
    std::size_t triangles = 0;
    for (const DrawTriangle* t = DrawCommand::_dataPool(); t; t = t->_next) ++triangles;
    EXPECT_GE(free.size(), 32u);
    EXPECT_GE(triangles, 128u);
    const auto shader = makeShader();
    std::vector<DrawCommand*> taken;
    for (int i = 0; i < 32; ++i) {
        taken.push_back(DrawCommand::create(nullptr, shader, false, 1, nullptr));
        EXPECT_EQ(free.count(taken.back()), 1u) << i;
        EXPECT_EQ(taken.back()->triangleCount, 0);
    }
    for (DrawCommand* c : taken) c->recycle();
}

TEST(DrawTriangle, BoundsAndSegmentTests) {
    DrawTriangle t;
    EXPECT_EQ(t.get_x1(), 0);
    t.tx1 = 3; t.ty1 = -1; t.tx2 = -2; t.ty2 = 5;
    EXPECT_EQ(t.get_x1(), -2);
    EXPECT_EQ(t.get_x2(), 3);
    EXPECT_EQ(t.get_y1(), -1);
    EXPECT_EQ(t.get_y2(), 5);
    t.tx2 = 4;
    EXPECT_EQ(t.get_x2(), 4);

    EXPECT_EQ(DrawTriangle::cross(1, 0, 0, 1), 1);
    EXPECT_EQ(DrawTriangle::cross(0, 1, 1, 0), -1);
    EXPECT_TRUE(DrawTriangle::linesIntersect(0, 0, 2, 2, 0, 2, 2, 0));
    EXPECT_TRUE(DrawTriangle::linesIntersect(0, 0, 1, 0, 1, 0, 1, 1));   // touching end points
    EXPECT_FALSE(DrawTriangle::linesIntersect(0, 0, 1, 1, 3, 0, 4, -1)); // lines cross outside
    EXPECT_TRUE(DrawTriangle::linesIntersect(0, 0, 1, 0, 5, 3, 9, 3));   // parallel counts as crossing
}

TEST(DrawTriangle, Containment) {
    struct Case { double px, py; bool inside; };
    const Case cases[] = {{1, 1, true}, {2, 2, true}, {0, 0, true}, {3, 3, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(DrawTriangle::triangleContains(0, 0, 4, 0, 0, 4, c.px, c.py), c.inside) << c.px << "," << c.py;
        EXPECT_EQ(DrawTriangle::triangleContains(0, 0, 0, 4, 4, 0, c.px, c.py), c.inside) << "other winding";
    }
    EXPECT_TRUE(DrawTriangle::triangleContains(0, 0, 1, 0, 2, 0, 5, 0));
    EXPECT_TRUE(DrawTriangle::triangleContains(0, 0, 1, 0, 2, 0, -3, 0));
    EXPECT_FALSE(DrawTriangle::triangleContains(0, 0, 1, 0, 2, 0, 5, 1));

    DrawTriangle t;
    t.tx1 = 0; t.ty1 = 0; t.tx2 = 10; t.ty2 = 1; t.tx3 = 3; t.ty3 = 9;
    EXPECT_TRUE(t.intersectsTriangle(3, 2, 5, 3, 4, 5));        // inside, no parallel edges
    EXPECT_TRUE(t.intersectsTriangle(-10, -10, 30, -9, 5, 40)); // contains this one
    EXPECT_FALSE(t.intersectsTriangle(100, 100, 110, 103, 104, 117));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(t.intersectsTriangle(nan, nan, nan, nan, nan, nan));
}

TEST(DrawCommand, MatchComparesStateAndTruncatedClips) {
    auto shader = makeShader();
    auto tex = makeTexture();
    const Rectangle c1(10.7, 0, 100.2, 50), c2(10.1, 0, 100.9, 50), c3(11, 0, 100, 50);
    DrawCommand* cmd = DrawCommand::create(tex, shader, false, 1, &c1);
    EXPECT_TRUE(cmd->match(tex.get(), *shader, false, 1, &c2));
    EXPECT_FALSE(cmd->match(tex.get(), *shader, false, 1, &c3));
    EXPECT_FALSE(cmd->match(tex.get(), *shader, false, 1, nullptr));
    EXPECT_FALSE(cmd->match(makeTexture().get(), *shader, false, 1, &c1));  // identity, not pixels
    EXPECT_FALSE(cmd->match(tex.get(), *makeShader(), false, 1, &c1));
    EXPECT_FALSE(cmd->match(tex.get(), *shader, true, 1, &c1));
    EXPECT_FALSE(cmd->match(tex.get(), *shader, false, 0, &c1));
    cmd->recycle();

    DrawCommand* plain = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    EXPECT_TRUE(plain->match(nullptr, *shader, false, 1, nullptr));
    plain->recycle();
}

TEST(DrawCommand, KeepsItsOwnCopyOfTheClip) {
    auto shader = makeShader();
    Rectangle scratch(10, 20, 30, 40);
    DrawCommand* first = DrawCommand::create(nullptr, shader, false, 1, &scratch);
    scratch.setTo(500, 500, 5, 5);  // the caller reuses its rectangle for another draw
    ASSERT_NE(first->get_clipRect(), nullptr);
    EXPECT_EQ(first->get_clipRect()->x, 10);
    EXPECT_EQ(first->get_clipRect()->height, 40);
    EXPECT_FALSE(first->match(nullptr, *shader, false, 1, &scratch));
    first->recycle();
}

TEST(DrawCommand, CullingAndBounds) {
    auto shader = makeShader();
    Rectangle area(0, 0, 100, 100);
    DrawCommand* cmd = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    cmd->visibleArea = &area;
    cmd->addTriangle(0, 0, 0, 0, 10, 0, 0, 0, 0, 5, 0, 0, 0xFFFFFF, 0);  // alpha 0: ignored
    EXPECT_EQ(cmd->triangleCount, 0);
    cmd->addTriangle(-30, 0, 0, 0, -20, 0, 0, 0, -25, 5, 0, 0, 0xFFFFFF, 1);  // left of the area
    EXPECT_EQ(cmd->triangleCount, 0);
    cmd->addTriangle(-30, 0, 0, 0, 0, 0, 0, 0, -25, 5, 0, 0, 0xFFFFFF, 1);  // max x touches the area
    EXPECT_EQ(cmd->triangleCount, 1);
    cmd->recycle();

    cmd = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    cmd->visibleArea = &area;
    cmd->addTriangle(0, 0, 0, 0, 10, 0, 0, 0, 0, 5, 0, 0, 0, 1);
    EXPECT_EQ(cmd->bounds.x, 0); EXPECT_EQ(cmd->bounds.width, 10); EXPECT_EQ(cmd->bounds.height, 5);
    cmd->addTriangle(-5, 2, 0, 0, 1, 2, 0, 0, 1, 8, 0, 0, 0, 1);
    EXPECT_EQ(cmd->bounds.x, -5); EXPECT_EQ(cmd->bounds.y, 0);
    EXPECT_EQ(cmd->bounds.width, 15); EXPECT_EQ(cmd->bounds.height, 8);
    cmd->recycle();

    cmd = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    cmd->visibleArea = &area;
    cmd->addTriangle(3, 0, 0, 0, 3, 1, 0, 0, 3, 2, 0, 0, 0, 1);
    EXPECT_EQ(cmd->bounds.width, 0);
    cmd->addTriangle(10, 0, 0, 0, 20, 1, 0, 0, 15, 2, 0, 0, 0, 1);
    EXPECT_EQ(cmd->bounds.x, 10);
    EXPECT_EQ(cmd->bounds.width, 10);
    cmd->recycle();
}

TEST(DrawCommand, ShaderWithCustomAttributesKeepsEveryTriangle) {
    auto shader = makeShader();
    shader->setVertexAttribData("aExtra", {1, 2, 3}, 1);
    Rectangle area(0, 0, 100, 100);
    DrawCommand* cmd = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    cmd->visibleArea = &area;
    cmd->addTriangle(-30, 0, 0, 0, -20, 0, 0, 0, -25, 5, 0, 0, 0xFFFFFF, 1);  // off screen
    cmd->addTriangle(0, 0, 0, 0, 10, 0, 0, 0, 0, 5, 0, 0, 0xFFFFFF, 0);       // transparent
    EXPECT_EQ(cmd->triangleCount, 2);
    cmd->recycle();
}

TEST(DrawCommand, PoolsAndRecycling) {
    auto shader = makeShader();
    Rectangle area(0, 0, 100, 100);
    DrawCommand* cmd = DrawCommand::create(makeTexture(), shader, false, 1, nullptr);
    cmd->visibleArea = &area;
    for (int i = 0; i < 3; ++i) cmd->addTriangle(i, 0, 0, 0, i + 1, 0, 0, 0, i, 1, 0, 0, 0, 1);
    DrawTriangle* first = cmd->data;
    DrawTriangle* third = cmd->_lastData;
    DrawTriangle* oldHead = third->_next;  // none: triangles from the pool come unlinked
    EXPECT_EQ(oldHead, nullptr);
    DrawTriangle* poolBefore = DrawCommand::_dataPool();
    cmd->recycle();
    EXPECT_EQ(DrawCommand::_dataPool(), first);
    EXPECT_EQ(third->_next, poolBefore);
    EXPECT_EQ(DrawCommand::_pool(), cmd);
    EXPECT_EQ(cmd->triangleCount, 0);
    EXPECT_EQ(cmd->texture, nullptr);
    EXPECT_EQ(cmd->bounds.width, 0);

    // A chain recycled from its first command goes back whole, in order.
    DrawCommand* c1 = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    DrawCommand* c2 = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    DrawCommand* c3 = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    DrawCommand* head = DrawCommand::_pool();
    c1->_next = c2; c2->_prev = c1; c2->_next = c3; c3->_prev = c2;
    c1->recycle();
    EXPECT_EQ(DrawCommand::_pool(), c1);
    EXPECT_EQ(c1->_next, c2);
    EXPECT_EQ(c3->_next, head);

    // The triangle iterator is the command's own and restarts on every read.
    DrawCommand* t = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    t->visibleArea = &area;
    t->addTriangle(0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1);
    t->addTriangle(1, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    auto& it = t->get_triangles();
    EXPECT_EQ(it.next(), t->data);
    auto& again = t->get_triangles();
    EXPECT_EQ(&again, &it);
    EXPECT_EQ(again.next(), t->data);
    EXPECT_EQ(again.next(), t->_lastData);
    EXPECT_FALSE(again.hasNext());
    t->recycle();
}

TEST_F(BatchFixture, DrawCallCounts) {
    struct Case {
        const char* name;
        std::function<void(BatchFixture&)> draw;
        int commands;
    };
    const Case cases[] = {
        {"many quads of one texture",
         [](BatchFixture& f) { for (int i = 0; i < 200; ++i) f.quad(f.a, (i % 40) * 12, (i / 40) * 12); }, 1},
        {"interleaved textures apart",
         [](BatchFixture& f) { for (int i = 0; i < 20; ++i) f.quad(i % 2 ? f.b : f.a, i * 30, (i % 2) * 100); }, 2},
        {"A, B, A overlapping keeps order",
         [](BatchFixture& f) { f.quad(f.a, 0, 0); f.quad(f.b, 5, 5); f.quad(f.a, 8, 8); }, 3},
        {"A, B, A overlapping with flexible layer",
         [](BatchFixture& f) { f.quad(f.a, 0, 0); f.quad(f.b, 5, 5); f.quad(f.a, 8, 8, 10, 10, true); }, 2},
        {"A, B, A with boxes only touching",
         [](BatchFixture& f) { f.quad(f.a, 0, 0); f.quad(f.b, 20, 0); f.quad(f.a, 30, 0); }, 3},
        {"alpha 0 makes no command",
         [](BatchFixture& f) {
             f.batch.addRect(f.a, f.shader, false, 1, nullptr, 0, 0, 10, 10, 1, 0, 0, 1, 0, 0, 0, 0);
         }, 0},
        {"an off-screen quad's empty command is dropped",
         [](BatchFixture& f) { f.quad(f.a, 0, 0); f.quad(f.b, -500, -500); f.quad(f.a, 0, 30); f.quad(f.b, 0, 60); }, 2},
    };
    for (const Case& c : cases) {
        batch.recycle();
        c.draw(*this);
        EXPECT_EQ(countCommands(batch), c.commands) << c.name;
    }
}

TEST_F(BatchFixture, LookBackBudget) {
    for (int budget : {127, 128}) {
        batch.recycle();
        quad(a, 0, 0);
        // Commands of state B after the A command, far from the new triangle.
        for (int i = 0; i < budget; ++i) {
            batch.addTriangle(b, shader, false, 1, nullptr, 500, 500, 0, 0, 501, 500, 0, 0, 500, 501, 0, 0, 0, 1);
        }
        quad(a, 100, 100);
        EXPECT_EQ(countCommands(batch), budget < 128 ? 2 : 3) << budget;
    }
    DrawCommandBatch::maxTriangleChecks = 0;
    batch.recycle();
    quad(a, 0, 0);
    quad(b, 100, 0);
    quad(a, 200, 0);
    EXPECT_EQ(countCommands(batch), 3);
}

TEST_F(BatchFixture, CallsWithoutCoordinatesNeverLookBack) {
    DrawCommand* first = batch.getDrawCommand(a, shader, false, 1, nullptr);
    first->addTriangle(0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0, 0, 0, 1);
    DrawCommand* second = batch.getDrawCommand(b, shader, false, 1, nullptr);
    second->addTriangle(100, 0, 0, 0, 110, 0, 0, 0, 100, 10, 0, 0, 0, 1);
    EXPECT_NE(batch.getDrawCommand(a, shader, false, 1, nullptr), first);
    EXPECT_EQ(batch.head.command, first);
}

TEST_F(BatchFixture, RotatedQuadTestsBothHalves) {
    // A square of side 40 turned 45 degrees at (100, 100): its first half (P0, P1, P2) spans
    // y 100..128.3, its second half (P2, P1, P3) y 128.3..156.6. A B-state triangle inside the
    // second half only must keep the A quad from joining the earlier A command behind it.
    quad(a, 500, 500);
    batch.addTriangle(b, shader, false, 1, nullptr, 100, 145, 0, 0, 101, 145, 0, 0, 100, 146.5, 0, 0, 0, 1);
    const double s = std::sqrt(0.5);
    batch.addRect(a, shader, false, 1, nullptr, 0, 0, 40, 40, s, s, -s, s, 100, 100, 0xFFFFFF, 1);
    EXPECT_EQ(countCommands(batch), 3);
}

TEST_F(BatchFixture, CustomAttributeShaderJoinsOnlyItsLastCommand) {
    // Its per-vertex values are consumed command by command in chain order: a triangle joins an
    // earlier command of it past commands of other shaders, never past a later one of its own.
    auto custom = makeShader();
    custom->setVertexAttribData("aNeighbors", {1, 2, 3, 4, 5, 6}, 1);
    const auto rect = [&](const std::shared_ptr<Texture>& t, double x) {
        batch.addRect(t, custom, false, 1, nullptr, 0, 0, 10, 10, 1, 0, 0, 1, x, 0, 0xFFFFFF, 1, true);
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        int commands;
    };
    const Case cases[] = {
        {"past a plain command", [&] { rect(a, 0); quad(b, 100, 0); rect(a, 200); }, 2},
        {"past a command of its own on another texture", [&] { rect(a, 0); rect(b, 100); rect(a, 200); }, 3},
        {"past a plain command and one of its own", [&] { rect(a, 0); rect(b, 100); quad(a, 300, 0); rect(a, 200); }, 4},
    };
    for (const Case& k : cases) {
        batch.recycle();
        k.draw();
        EXPECT_EQ(countCommands(batch), k.commands) << k.name;
    }
}

TEST_F(BatchFixture, IteratorAndRecycle) {
    quad(a, 0, 0);
    quad(b, 0, 0);
    quad(a, 0, 0);
    auto& it = batch.iterator();
    DrawCommand* first = it.next();
    EXPECT_EQ(first, batch.head.command);
    EXPECT_EQ(&batch.iterator(), &it);
    EXPECT_EQ(it.next(), first);  // restarted
    batch.recycle();
    EXPECT_FALSE(batch.iterator().hasNext());
    EXPECT_EQ(batch.last, nullptr);
    quad(a, 0, 0);
    EXPECT_EQ(batch.head.command, batch.last);
}

TEST_F(BatchFixture, RectCornersAndTextureCoordinates) {
    auto tex = makeTexture(100, 50);
    batch.addRect(tex, shader, false, 1, nullptr, 10, 5, 20, 10, 1, 0, 0, 1, 7, 9, 0x123456, 0.5);
    auto* it = &batch.last->get_triangles();
    const DrawTriangle* t1 = it->next();
    const DrawTriangle* t2 = it->next();
    EXPECT_FALSE(it->hasNext());
    EXPECT_EQ(t1->tx1, 7); EXPECT_EQ(t1->ty1, 9);
    EXPECT_EQ(t1->tx2, 27); EXPECT_EQ(t1->ty2, 9);
    EXPECT_EQ(t1->tx3, 7); EXPECT_EQ(t1->ty3, 19);
    EXPECT_EQ(t2->tx3, 27); EXPECT_EQ(t2->ty3, 19);
    // Worked out in double, queued as the floats GL receives.
    EXPECT_EQ(t1->uvx1, 0.1f); EXPECT_EQ(t1->uvy1, 0.1f);
    EXPECT_EQ(t2->uvx3, 0.3f); EXPECT_EQ(t2->uvy3, 0.3f);
    // The colour word: opacity 0.5 as the byte 127 above the colour.
    EXPECT_EQ(t1->color, 0x7F123456); EXPECT_EQ(t2->color, 0x7F123456); EXPECT_EQ(t1->alpha, 0.5);

    batch.recycle();
    batch.addRect(nullptr, shader, false, 1, nullptr, 3, 3, 20, 10, 1, 0, 0, 1, 0, 0, 0, 1);
    it = &batch.last->get_triangles();
    t1 = it->next();
    t2 = it->next();
    EXPECT_EQ(t1->uvx1, 0); EXPECT_EQ(t1->uvy1, 0);
    EXPECT_EQ(t1->uvx2, 20); EXPECT_EQ(t1->uvy3, 10);
    EXPECT_EQ(t2->uvx3, 20); EXPECT_EQ(t2->uvy3, 10);
}

}  // namespace

namespace {

TEST_F(BatchFixture, QuadsKeepTheirOrderWhenOtherTrianglesJoin) {
    using Corners = std::vector<float>;
    auto corners = [](DrawCommand& c) {
        std::vector<Corners> out;
        for (auto& it = c.get_triangles(); it.hasNext();) {
            const DrawTriangle* t = it.next();
            out.push_back({t->tx1, t->ty1, t->tx2, t->ty2, t->tx3, t->ty3, t->uvx3, t->uvy3, t->alpha});
        }
        return out;
    };
    const Corners q0top{0, 0, 10, 0, 0, 10, 0, 1, 0.25f}, q0bottom{0, 10, 10, 0, 10, 10, 1, 1, 0.25f};
    const Corners q1top{20, 0, 30, 0, 20, 10, 0, 1, 0.5f}, q1bottom{20, 10, 30, 0, 30, 10, 1, 1, 0.5f};
    struct Case {
        const char* what;
        std::function<void(DrawCommand&)> then;  // after the two quads
        std::vector<Corners> triangles;
        int quadTriangles;
    };
    const Case cases[] = {
        {"nothing more", [](DrawCommand&) {}, {q0top, q0bottom, q1top, q1bottom}, 4},
        {"a lone triangle",
         [](DrawCommand& c) { c.addTriangle(100, 0, 0, 0, 110, 0, 0, 0, 100, 10, 0.5, 0.5, 0xFFFFFF, 1); },
         {q0top, q0bottom, q1top, q1bottom, {100, 0, 110, 0, 100, 10, 0.5f, 0.5f, 1}}, 4},
        {"a quad with its top half out of view",
         // Sheared: the top half spans x -40..-30 and the bottom one -37..-27, of an area
         // from x = -29.5.
         [](DrawCommand& c) { c.addQuad(-40, 0, -30, 0, -37, 1, -27, 1, 0, 0, 1, 1, 0xFFFFFF, 1); },
         {q0top, q0bottom, q1top, q1bottom, {-37, 1, -30, 0, -27, 1, 1, 1, 1}}, 4},
        {"an upright quad out of view",
         [](DrawCommand& c) { c.addQuad(-40, 0, -30, 0, -40, 10, -30, 10, 0, 0, 1, 1, 0xFFFFFF, 1); },
         {q0top, q0bottom, q1top, q1bottom}, 4},
        {"another quad", [](DrawCommand& c) { c.addQuad(40, 0, 50, 0, 40, 10, 50, 10, 0, 0, 1, 1, 0xFFFFFF, 1); },
         {q0top, q0bottom, q1top, q1bottom, {40, 0, 50, 0, 40, 10, 0, 1, 1}, {40, 10, 50, 0, 50, 10, 1, 1, 1}}, 6},
    };
    for (const Case& c : cases) {
        batch.recycle();
        batch.visibleArea.setTo(-29.5, 0, 1280, 720);
        batch.addRect(nullptr, shader, false, 1, nullptr, 0, 0, 10, 10, 1, 0, 0, 1, 0, 0, 0xFFFFFF, 0.25);
        batch.addRect(nullptr, shader, false, 1, nullptr, 0, 0, 10, 10, 1, 0, 0, 1, 20, 0, 0xFFFFFF, 0.5);
        ASSERT_EQ(countCommands(batch), 1) << c.what;
        DrawCommand& cmd = *batch.last;
        c.then(cmd);
        // The texture coordinates of a rectangle without a texture are its size: scale them.
        std::vector<Corners> got = corners(cmd);
        for (std::size_t i = 0; i < 4 && i < got.size(); ++i) {
            got[i][6] /= 10;
            got[i][7] /= 10;
        }
        EXPECT_EQ(got, c.triangles) << c.what;
        EXPECT_EQ(cmd.triangleCount, static_cast<int>(c.triangles.size())) << c.what;
        EXPECT_EQ(cmd.quadTriangles, c.quadTriangles) << c.what;
        EXPECT_EQ(cmd.bounds.y, 0) << c.what;
        EXPECT_EQ(cmd.bounds.height, 10) << c.what;
    }
}


// A rectangle's texture coordinates come from its command's scale, worked out once per texture:
// they equal the plain division of the rectangle's pixel edges by the texture's size, as GL
// receives them (32-bit floats), over whole and half pixels of textures of many sizes, also for
// rectangles that join a command made for an earlier one.
TEST_F(BatchFixture, TextureCoordinatesEqualThePlainDivisionByTheTextureSize) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{26, 37}, Size{3, 7}, Size{1000, 1}, Size{1, 4093}, Size{4096, 3}, Size{255, 511}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        const auto texture = makeTexture(size.w, size.h);
        const double w = size.w, h = size.h;
        batch.recycle();
        std::vector<float> expected;
        const int step = std::max(1, size.w / 97);
        for (int px = 0; px <= size.w; px += step) {
            for (const double half : {0.0, 0.5}) {
                const double rx = px + half, ry = (px * 7 % (size.h + 1)) + half;
                const double rw = std::max(0.5, w - rx), rh = std::max(0.5, h - ry);
                batch.addRect(texture, shader, false, 1, nullptr, rx, ry, rw, rh, 1, 0, 0, 1, 10, 10, 0xFFFFFF, 1);
                const float u1 = static_cast<float>(rx / w), v1 = static_cast<float>(ry / h);
                const float u2 = static_cast<float>((rx + rw) / w), v2 = static_cast<float>((ry + rh) / h);
                expected.insert(expected.end(), {u1, v1, u2, v1, u1, v2, u1, v2, u2, v1, u2, v2});
            }
        }
        ASSERT_EQ(countCommands(batch), 1);
        std::vector<float> got;
        for (auto& it = batch.last->get_triangles(); it.hasNext();) {
            const DrawTriangle* t = it.next();
            got.insert(got.end(), {t->uvx1, t->uvy1, t->uvx2, t->uvy2, t->uvx3, t->uvy3});
        }
        EXPECT_EQ(got, expected);
    }
}

}  // namespace

namespace {

// The inline path of addQuad (an upright quad into a command with room) decides every quad as
// the out-of-line one does: the same triangles, counts, bounds and tint, from a fresh command
// (no room yet), one holding a quad already (room), and one holding a triangle chain.
TEST(DrawCommand, InlineQuadPathEqualsTheOutOfLineOne) {
    auto plain = makeShader();
    auto shaded = makeShader();
    shaded->setVertexAttribData("aExtra", {1, 2, 3}, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Quad {
        const char* what;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        std::int32_t color;
        double alpha;
    };
    const Quad quads[] = {
        {"upright", 10, 20, 40, 20, 10, 50, 40, 50, 0xFFFFFF, 1},
        {"flipped both ways", 40, 50, 10, 50, 40, 20, 10, 20, 0x123456, 0.5},
        {"zero size", 5, 5, 5, 5, 5, 5, 5, 5, 0xFFFFFF, 1},
        {"touching the right edge", 100, 0, 110, 0, 100, 10, 110, 10, 0xFFFFFF, 0.25},
        {"out of view", -40, 0, -30, 0, -40, 10, -30, 10, 0xFFFFFF, 1},
        {"transparent", 10, 20, 40, 20, 10, 50, 40, 50, 0xFFFFFF, 0},
        {"opacity past 1", 10, 20, 40, 20, 10, 50, 40, 50, 0xFFFFFF, 1.5},
        {"sheared", 10, 20, 40, 20, 13, 50, 43, 50, 0xFFFFFF, 1},
        {"a NaN width", 10, 20, nan, 20, 10, 50, nan, 50, 0xFFFFFF, 1},
        {"a NaN corner", nan, 20, 40, 20, nan, 50, 40, 50, 0xFFFFFF, 1},
        {"an infinite width", 10, 20, inf, 20, 10, 50, inf, 50, 0xFFFFFF, 1},
    };
    Rectangle area(0, 0, 100, 100);
    enum class Start { Fresh, WithAQuad, WithATriangle };
    for (const auto& shader : {plain, shaded}) {
        for (const Start start : {Start::Fresh, Start::WithAQuad, Start::WithATriangle}) {
            for (const Quad& q : quads) {
                SCOPED_TRACE(std::string(q.what) + (shader == shaded ? ", custom attributes" : "") + ", start " +
                             std::to_string(static_cast<int>(start)));
                DrawCommand* both[2];
                for (int k = 0; k < 2; ++k) {
                    DrawCommand* c = both[k] = DrawCommand::create(nullptr, shader, false, 1, nullptr);
                    c->visibleArea = &area;
                    if (start == Start::WithAQuad) c->addQuad(0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0xFFFFFF, 0.75);
                    if (start == Start::WithATriangle)
                        c->addTriangle(0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0xFFFFFF, 1);
                    if (k == 0)
                        c->addQuad(q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4, 0.1, 0.2, 0.3, 0.4, q.color, q.alpha);
                    else
                        c->addQuadElsewhere(q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4, 0.1, 0.2, 0.3, 0.4, q.color,
                                            q.alpha);
                }
                DrawCommand& a = *both[0];
                DrawCommand& b = *both[1];
                // NaN corners compare unequal: compare their bits.
                const auto bitsOf = [](const std::vector<std::vector<double>>& v) {
                    std::vector<std::uint64_t> bits;
                    for (const auto& t : v)
                        for (const double d : t) bits.push_back(std::bit_cast<std::uint64_t>(d));
                    return bits;
                };
                EXPECT_EQ(bitsOf(triangleValues(a)), bitsOf(triangleValues(b)));
                EXPECT_EQ(a.triangleCount, b.triangleCount);
                EXPECT_EQ(a.quadTriangles, b.quadTriangles);
                EXPECT_EQ(a.quadCount(), b.quadCount());
                EXPECT_EQ(a.tinted, b.tinted);
                EXPECT_EQ(std::bit_cast<std::uint64_t>(a.bounds.x), std::bit_cast<std::uint64_t>(b.bounds.x));
                EXPECT_EQ(std::bit_cast<std::uint64_t>(a.bounds.y), std::bit_cast<std::uint64_t>(b.bounds.y));
                EXPECT_EQ(std::bit_cast<std::uint64_t>(a.bounds.width),
                          std::bit_cast<std::uint64_t>(b.bounds.width));
                EXPECT_EQ(std::bit_cast<std::uint64_t>(a.bounds.height),
                          std::bit_cast<std::uint64_t>(b.bounds.height));
                a.recycle();
                b.recycle();
            }
        }
    }
}

// Quad records fill blocks of growing size from the shared pool: the quads read back in the
// order queued across the blocks, each with its own opacity once they differ; a triangle that
// joins turns them into the chain in the same order and gives the blocks back; the room held is
// at most one block more than the quads need; and a recycled command's blocks serve the next
// frame without the pool growing.
TEST(DrawCommand, QuadRecordsSpanBlocksAndReturnToThePool) {
    auto shader = makeShader();
    Rectangle area(0, 0, 100000, 100000);
    constexpr int kQuads = 3000;
    auto queue = [&](DrawCommand& c) {
        for (int i = 0; i < kQuads; ++i) {
            const double x = i % 100 * 10, y = i / 100 * 10;
            // The same opacity for the first 2000, then three in turn.
            const double alpha = i < 2000 ? 0.5 : 0.25 * (1 + i % 3);
            c.addQuad(x, y, x + 8, y, x, y + 8, x + 8, y + 8, 0, 0, 1, 1, i, alpha);
        }
    };
    auto expected = [&] {
        std::vector<std::vector<double>> out;
        for (int i = 0; i < kQuads; ++i) {
            const double x = i % 100 * 10, y = i / 100 * 10;
            const double alpha = static_cast<float>(i < 2000 ? 0.5 : 0.25 * (1 + i % 3));
            const double word = static_cast<std::int32_t>(DrawTriangle::colorWord(i, alpha));
            out.push_back({x, y, 0, 0, x + 8, y, 1, 0, x, y + 8, 0, 1, word, alpha});
            out.push_back({x, y + 8, 0, 1, x + 8, y, 1, 0, x + 8, y + 8, 1, 1, word, alpha});
        }
        return out;
    };
    DrawCommand* c = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    c->visibleArea = &area;
    queue(*c);
    ASSERT_EQ(c->quadCount(), kQuads);
    EXPECT_GT(c->quadBlockCount(), 1u);
    EXPECT_EQ(triangleValues(*c), expected());
    // Blocks of 64 .. 1024 records: 3000 quads take 64 + 128 + 256 + 512 + 1024 + 1024.
    const std::size_t records = 3008 * sizeof(QuadRecord);
    EXPECT_GE(c->quadRoomBytes(), records);
    EXPECT_LE(c->quadRoomBytes(), records + 2 * kQuads * sizeof(float) + 64 * sizeof(QuadBlock));

    // The next frame's quads reuse the blocks.
    c->recycle();
    const std::size_t pool = DrawCommand::quadPoolBytes();
    c = DrawCommand::create(nullptr, shader, false, 1, nullptr);
    c->visibleArea = &area;
    queue(*c);
    EXPECT_EQ(DrawCommand::quadPoolBytes(), pool);

    c->addTriangle(0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0xFFFFFF, 1);
    EXPECT_EQ(c->quadCount(), 0);
    EXPECT_EQ(c->quadBlockCount(), 0u);
    EXPECT_EQ(c->triangleCount, 2 * kQuads + 1);
    std::vector<std::vector<double>> chain = triangleValues(*c);
    ASSERT_EQ(chain.size(), 2u * kQuads + 1);
    chain.pop_back();
    EXPECT_EQ(chain, expected());
    c->recycle();
}

}  // namespace

namespace {

// The two-lane test of an upright quad against a command's box and the visible area answers as
// the plain one for every mix of edges (in and out of order, on the box's and the area's edges,
// signed zeros, infinite, NaN), against a box of finite, infinite and signed-zero edges or none
// (a NaN left edge), and areas of positive, zero, negative, infinite and NaN sizes.
TEST(DrawCommand, UprightQuadTestInLanesAnswersAsThePlainOne) {
#if !defined(ROVURIVO_QUAD_LANES)
    GTEST_SKIP() << "the draw uses the plain test on this processor";
#else
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {-inf, -1, -0.0, 0.0, 0.5, 1, 9.999999999999998, 10, 11, inf, nan};
    const QuadBox boxes[] = {{0, 0, 10, 10},      {-0.0, -0.0, 10, 10}, {-inf, -inf, inf, inf},
                             {nan, 0, 0, 0},      {0, 0, 10, nan},      {1, 1, 1, 1}};
    const Rectangle areas[] = {Rectangle(0, 0, 10, 10), Rectangle(0.5, 0.5, 0, 0),   Rectangle(10, 10, -10, -10),
                               Rectangle(0, 0, nan, 10), Rectangle(-inf, 0, inf, 10), Rectangle(0, 0, 1e308, 1.7e308)};
    int kept = 0, culled = 0, outside = 0;
    for (const QuadBox& box : boxes)
        for (const Rectangle& area : areas)
            for (double x1 : values)
                for (double x2 : values)
                    for (double y1 : values)
                        for (double y3 : values) {
                            const QuadPlace plain = placeUprightPlain(x1, x2, y1, y3, box, area);
                            const QuadPlace lanes = placeUprightLanes(x1, x2, y1, y3, box, area);
                            if (plain != lanes) {
                                ADD_FAILURE() << "edges " << x1 << ".." << x2 << ", " << y1 << ".." << y3 << " box "
                                              << box.left << "," << box.top << "," << box.right << ","
                                              << box.bottom << " area " << area.x << "," << area.y << ","
                                              << area.width << "," << area.height;
                                return;
                            }
                            (plain == QuadPlace::Kept ? kept : plain == QuadPlace::Culled ? culled : outside)++;
                        }
    // Every answer is reached.
    EXPECT_GT(kept, 0);
    EXPECT_GT(culled, 0);
    EXPECT_GT(outside, 0);
#endif
}

// addUprightRect queues what addRect queues for the same rectangle with no shear (b = c = 0),
// bit for bit, with texture coordinates worked out per quad or kept (QuadTexCoords::of): the
// same commands, triangles, records, counts and bounds, for plain, flipped, signed-zero, empty,
// culled, translucent and non-finite placements, into a fresh batch, after a quad of the same
// state, after quads whose bounds hold it or share an edge or a zero-length axis with it, after
// one with infinite bounds, after one of another texture (a look-back), after a triangle (a
// chain, also one that a quad's record was turned into), with a full first block of records,
// without a texture and for a shader with custom attributes; and the batches stay equal for the
// quads queued after it. The same holds for addUprightRectToLast with addUprightRect for the
// quads it leaves.
TEST(DrawCommandBatch, UprightRectQueuesWhatTheGeneralRectDoes) {
    auto plain = makeShader();
    auto shaded = makeShader();
    shaded->setVertexAttribData("aExtra", {1, 2, 3}, 1);
    auto tex = makeTexture(64, 32);
    auto other = makeTexture(16, 16);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Rect {
        const char* what;
        double rx, ry, rw, rh, sx, sy, tx, ty;
        std::int32_t color;
        double alpha;
    };
    const Rect rects[] = {
        {"plain", 2, 3, 20, 10, 1, 1, 7, 9, 0xFFFFFF, 1},
        {"scaled and tinted", 0, 0, 26, 37, 1.5, 0.75, 100.25, 50.5, 0x123456, 0.5},
        {"flipped across", 2, 3, 20, 10, -1, 1, 40, 9, 0xFFFFFF, 1},
        {"flipped both ways", 2, 3, 20, 10, -2, -3, 40, 90, 0xFFFFFF, 0.25},
        {"flipped across the view's edge", 2, 3, 20, 10, -1, 1, 1290, 300, 0xFFFFFF, 1},
        {"at negative zero", 0, 0, 20, 10, 1, 1, -0.0, -0.0, 0xFFFFFF, 1},
        {"negative zero size", 0, 0, -0.0, -0.0, 1, 1, 5, 5, 0xFFFFFF, 1},
        {"zero scale", 0, 0, 20, 10, 0, 0, 5, 5, 0xFFFFFF, 1},
        {"touching the view's corner", 0, 0, 10, 10, 1, 1, -10, -10, 0xFFFFFF, 1},
        {"out of view", 0, 0, 10, 10, 1, 1, 2000, 5, 0xFFFFFF, 1},
        {"transparent", 0, 0, 10, 10, 1, 1, 5, 5, 0xFFFFFF, 0},
        {"opacity past 1", 0, 0, 10, 10, 1, 1, 5, 5, 0xFFFFFF, 1.5},
        {"a NaN position", 0, 0, 10, 10, 1, 1, nan, 5, 0xFFFFFF, 1},
        {"a NaN scale", 0, 0, 10, 10, 1, nan, 5, 5, 0xFFFFFF, 1},
        {"an infinite height", 0, 0, 10, inf, 1, 1, 5, 5, 0xFFFFFF, 1},
        {"an infinite height at scale 0", 0, 0, 10, inf, 1, 0, 5, 5, 0xFFFFFF, 1},
        {"an infinite position", 0, 0, 10, 10, 1, 1, -inf, 5, 0xFFFFFF, 1},
        {"edges whose sum overflows", 0, 0, 1, 1, 1, 1, 1.7e308, 1.7e308, 0xFFFFFF, 1},
        {"on the edges of the wide bounds", 0, 0, 8, 8, 1, 1, 0, 692, 0xFFFFFF, 1},
        {"past the wide bounds by a little", 0, 0, 8, 8, 1, 1, 1272.5, 700, 0xFFFFFF, 1},
        {"on the zero-width bounds' axis", 0, 0, 0, 8, 1, 1, 300, 310, 0xFFFFFF, 1},
        {"at the zero-width bounds' signed zero", 0, 0, 0, 8, 1, 1, 0.0, 310, 0xFFFFFF, 1},
        {"out of view within bounds that reach past it", 0, 0, 10, 10, 1, 1, -40, 300, 0xFFFFFF, 1},
    };
    // Wide: quads at two corners, whose bounds hold most placements; PastTheView: such quads
    // reaching out of the view, whose bounds hold placements out of view too. ZeroWidth: quads
    // of no width at x 300 (the bounds restart that axis at every quad). Infinite: an upright
    // quad of infinite width (the bounds hold no finite box).
    enum class Start { Fresh, SameState, Wide, PastTheView, ZeroWidth, ZeroWidthAtNegativeZero, Infinite,
                       OtherTexture, Triangle, QuadThenTriangle, FullBlock };
    for (const auto& shader : {plain, shaded}) {
        for (const auto& texture : {tex, std::shared_ptr<Texture>()}) {
            for (const Start start : {Start::Fresh, Start::SameState, Start::Wide, Start::PastTheView,
                                      Start::ZeroWidth, Start::ZeroWidthAtNegativeZero, Start::Infinite,
                                      Start::OtherTexture, Start::Triangle, Start::QuadThenTriangle,
                                      Start::FullBlock}) {
                for (const Rect& r : rects) {
                    SCOPED_TRACE(std::string(r.what) + (shader == shaded ? ", custom attributes" : "") +
                                 (texture ? "" : ", no texture") + ", start " +
                                 std::to_string(static_cast<int>(start)));
                    DrawCommandBatch all[4];
                    for (int k = 0; k < 4; ++k) {
                        DrawCommandBatch& batch = all[k];
                        batch.visibleArea.setTo(0, 0, 1280, 720);
                        const auto same = [&](double x, double y) {
                            batch.addRect(texture, shader, false, 1, nullptr, 0, 0, 8, 8, 1, 0, 0, 1, x, y,
                                          0xFFFFFF, 1);
                        };
                        const auto sized = [&](double rw, double rh, double x, double y) {
                            batch.addRect(texture, shader, false, 1, nullptr, 0, 0, rw, rh, 1, 0, 0, 1, x, y,
                                          0xFFFFFF, 1);
                        };
                        const auto upright = [&](double x, double y) {
                            batch.addUprightRect(texture, shader, false, 1, nullptr, 0, 0, 8, 8, 1, 1, x, y,
                                                 0xFFFFFF, 1);
                        };
                        if (start == Start::SameState) same(300, 300);
                        if (start == Start::Wide) {
                            same(0, 0);
                            same(1272, 712);
                        }
                        if (start == Start::PastTheView) {
                            sized(60, 60, -50, -50);
                            sized(60, 60, 1270, 710);
                        }
                        if (start == Start::ZeroWidth) {
                            sized(0, 8, 300, 300);
                            sized(0, 8, 300, 320);
                        }
                        if (start == Start::ZeroWidthAtNegativeZero) {
                            sized(0, 8, -0.0, 300);
                            sized(0, 8, -0.0, 320);
                        }
                        if (start == Start::Infinite) {
                            same(300, 300);
                            batch.addRect(texture, shader, false, 1, nullptr, 0, 0, 8, 8, inf, 0, 0, 1, 300, 300,
                                          0xFFFFFF, 1);
                        }
                        if (start == Start::OtherTexture) {
                            same(300, 300);
                            batch.addRect(other, shader, false, 1, nullptr, 0, 0, 8, 8, 1, 0, 0, 1, 600, 600,
                                          0xFFFFFF, 1);
                        }
                        if (start == Start::QuadThenTriangle) same(300, 300);
                        if (start == Start::Triangle || start == Start::QuadThenTriangle)
                            batch.addTriangle(texture, shader, false, 1, nullptr, 300, 300, 0, 0, 310, 300, 1, 0,
                                              300, 310, 0, 1, 0xFFFFFF, 1);
                        if (start == Start::FullBlock)
                            for (int i = 0; i < 64; ++i) same(i * 10, 400);
                        if (k == 0)
                            batch.addRect(texture, shader, false, 1, nullptr, r.rx, r.ry, r.rw, r.rh, r.sx, 0, 0,
                                          r.sy, r.tx, r.ty, r.color, r.alpha);
                        else if (k == 1)
                            batch.addUprightRect(texture, shader, false, 1, nullptr, r.rx, r.ry, r.rw, r.rh, r.sx,
                                                 r.sy, r.tx, r.ty, r.color, r.alpha);
                        else if (k == 2)
                            batch.addUprightRect(texture, shader, false, 1, nullptr, r.rx, r.ry, r.rw, r.rh,
                                                 QuadTexCoords::of(texture.get(), r.rx, r.ry, r.rw, r.rh), r.sx,
                                                 r.sy, r.tx, r.ty, r.color, r.alpha);
                        else if (const QuadTexCoords uv = QuadTexCoords::of(texture.get(), r.rx, r.ry, r.rw, r.rh);
                                 !batch.addUprightRectToLast(texture.get(), shader.get(), false, 1, r.rw, r.rh, uv,
                                                             r.sx, r.sy, r.tx, r.ty, r.color, r.alpha))
                            batch.addUprightRect(texture, shader, false, 1, nullptr, r.rx, r.ry, r.rw, r.rh, uv,
                                                 r.sx, r.sy, r.tx, r.ty, r.color, r.alpha);
                        same(500, 100);
                        upright(10, 10);
                        upright(1300, 10);
                    }
                    EXPECT_EQ(batchBits(all[0]), batchBits(all[1]));
                    EXPECT_EQ(batchBits(all[0]), batchBits(all[2]));
                    EXPECT_EQ(batchBits(all[0]), batchBits(all[3]));
                }
            }
        }
    }
}

}  // namespace
