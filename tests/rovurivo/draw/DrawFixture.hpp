#pragma once
// A headless engine on the hardware renderer with one scene, and the triangles a drawing
// context left in that scene's batch, in batch order.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "rovurivo/Engine.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/core/EngineFixture.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/HardwareEngineRenderer.hpp"
#include "rovurivo/utils/Draw.hpp"
#include "rovurivo/utils/DrawContext.hpp"

namespace drawtest {

// Corners x1, y1, x2, y2, x3, y3.
using Corners = std::array<double, 6>;

struct Tri {
    Corners c;
    std::int32_t color;
    double alpha;
    std::array<double, 6> uv;
};

class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rovurivo::ZAZ::reset();
        rovurivo::utils::Draw::instance.reset();
        app = std::make_shared<enginetest::ManualApp>();
        app->width = 1280;
        app->height = 720;
        engine = rovurivo::Engine::create<rovurivo::Engine>([this](rovurivo::Engine& e) {
            app->engine = &e;
            return app;
        });
        auto r = std::make_unique<rovurivo::graphics::hardware::HardwareEngineRenderer>();
        hardware = r.get();
        engine->setRenderer(std::move(r));
        scene = std::make_shared<rovurivo::Scene>();
        ctx.scene = scene;
        // Wide enough that no test shape is culled unless a test narrows it.
        batchOf(*scene).visibleArea.setTo(-10000, -10000, 20000, 20000);
    }
    void TearDown() override {
        rovurivo::utils::Draw::instance.reset();
        scene.reset();
        engine.reset();
        rovurivo::ZAZ::reset();
    }

    rovurivo::graphics::hardware::DrawCommandBatch& batchOf(rovurivo::Scene& s) { return hardware->batchFor(s); }

    static std::vector<Tri> trianglesOf(rovurivo::graphics::hardware::DrawCommandBatch& batch) {
        std::vector<Tri> out;
        for (auto& it = batch.iterator(); it.hasNext();) {
            auto* cmd = it.next();
            for (auto& ti = cmd->get_triangles(); ti.hasNext();) {
                const auto* t = ti.next();
                out.push_back({{t->tx1, t->ty1, t->tx2, t->ty2, t->tx3, t->ty3},
                               t->color & 0xFFFFFF,  // the colour word's low 24 bits
                               t->alpha,
                               {t->uvx1, t->uvy1, t->uvx2, t->uvy2, t->uvx3, t->uvy3}});
            }
        }
        return out;
    }
    std::vector<Tri> triangles() { return trianglesOf(batchOf(*scene)); }
    int commandCount() {
        int n = 0;
        for (auto& it = batchOf(*scene).iterator(); it.hasNext(); it.next()) ++n;
        return n;
    }

    std::shared_ptr<enginetest::ManualApp> app;
    std::shared_ptr<rovurivo::Engine> engine;
    rovurivo::graphics::hardware::HardwareEngineRenderer* hardware = nullptr;
    std::shared_ptr<rovurivo::Scene> scene;
    rovurivo::utils::DrawContext ctx;
};

inline bool finite(const Tri& t) {
    for (double v : t.c)
        if (!std::isfinite(v)) return false;
    return true;
}

// The tolerance for a queued coordinate near v: the batch stores coordinates as floats (what
// GL draws), within |v| x 2^-24 of the double the geometry was worked out in, to which `slack`
// adds the double arithmetic's own last bits.
inline double narrowed(double v, double slack = 1e-9) { return slack + std::abs(v) * 0x1p-24; }

// Every triangle equals the expected corners, up to the last bits of miter points and the
// narrowing to float.
inline void expectCorners(const std::vector<Tri>& actual, const std::vector<Corners>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(actual[i].c[k], expected[i][k], narrowed(expected[i][k])) << "triangle " << i << " value " << k;
}

}  // namespace drawtest
