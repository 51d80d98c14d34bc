#pragma once
// Test support for the drawable graphics: engine-wide state of a 1280 x 720 screen at 60 steps
// per second, and a picture that records every draw request instead of drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "rovurivo/Camera.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/atlas/IAtlasRegion.hpp"
#include "rovurivo/math/Random.hpp"

namespace graphicstest {

using rovurivo::math::Rectangle;

struct DrawCall {
    bool matrix = false;
    // draw: x, y, scaleX, scaleY, angle; drawMatrix: tx, ty, a, b, c, d.
    double v[6] = {0, 0, 0, 0, 0, 0};
    std::int32_t color = 0;
    double alpha = 0;
    bool smooth = false;
    std::int32_t blend = 0;
    std::optional<Rectangle> clip;
    bool flexibleLayer = false;
    const void* region = nullptr;
    const void* shader = nullptr;
};

// A picture of a given size that logs its draws into a shared list; clip gives a smaller
// picture logging into the same list, limited to the picture as the atlas regions limit it.
class RecordingRegion : public rovurivo::graphics::atlas::IAtlasRegion {
public:
    RecordingRegion(std::int32_t w, std::int32_t h, std::shared_ptr<std::vector<DrawCall>> log = nullptr)
        : _w(w), _h(h), calls(log ? std::move(log) : std::make_shared<std::vector<DrawCall>>()) {}
    static std::shared_ptr<RecordingRegion> create(std::int32_t w, std::int32_t h) {
        return std::make_shared<RecordingRegion>(w, h);
    }

    std::int32_t get_width() const override { return _w; }
    std::int32_t get_height() const override { return _h; }
    void draw(double x, double y, double sx, double sy, double angle, std::int32_t color, double alpha,
              const std::shared_ptr<rovurivo::graphics::shader::Shader>& shader, bool smooth, std::int32_t blend,
              const Rectangle* clip, bool flexible) override {
        record(false, {x, y, sx, sy, angle, 0}, color, alpha, shader.get(), smooth, blend, clip, flexible);
    }
    void drawMatrix(double tx, double ty, double a, double b, double c, double d, std::int32_t color, double alpha,
                    const std::shared_ptr<rovurivo::graphics::shader::Shader>& shader, bool smooth,
                    std::int32_t blend, const Rectangle* clip, bool flexible) override {
        record(true, {tx, ty, a, b, c, d}, color, alpha, shader.get(), smooth, blend, clip, flexible);
    }
    std::shared_ptr<IAtlasRegion> clip(const Rectangle& r, const rovurivo::math::Vector2* = nullptr) override {
        double w = r.width, h = r.height;
        if (r.x + w > _w) w = _w - r.x;
        if (r.y + h > _h) h = _h - r.y;
        auto out = std::make_shared<RecordingRegion>(static_cast<std::int32_t>(std::max(0.0, w)),
                                                     static_cast<std::int32_t>(std::max(0.0, h)), calls);
        out->piece = Rectangle(r.x, r.y, std::max(0.0, w), std::max(0.0, h));
        return out;
    }

    std::int32_t _w, _h;
    Rectangle piece{0, 0, 0, 0};  // for a clipped picture: the part of the parent it shows
    std::shared_ptr<std::vector<DrawCall>> calls;

private:
    void record(bool m, std::initializer_list<double> v, std::int32_t color, double alpha, const void* shader,
                bool smooth, std::int32_t blend, const Rectangle* clip, bool flexible) {
        DrawCall c;
        c.matrix = m;
        int i = 0;
        for (double d : v) c.v[i++] = d;
        c.color = color;
        c.alpha = alpha;
        c.smooth = smooth;
        c.blend = blend;
        if (clip) c.clip = *clip;
        c.flexibleLayer = flexible;
        c.region = this;
        c.shader = shader;
        calls->push_back(c);
    }
};

// The engine-wide state the graphics read, without an engine.
struct EngineState : ::testing::Test {
    std::shared_ptr<rovurivo::Camera> camera;

    void SetUp() override {
        using rovurivo::ZAZ;
        ZAZ::reset();
        ZAZ::screen = std::make_shared<rovurivo::Screen>();
        ZAZ::screen->width = 1280;
        ZAZ::screen->height = 720;
        ZAZ::width = 1280;
        ZAZ::height = 720;
        ZAZ::assignedFrameRate = 60;
        ZAZ::elapsed = 1.0 / 60;
        rovurivo::math::Random::set_randomSeed(12345);
        camera = std::make_shared<rovurivo::Camera>();
    }
    void TearDown() override {
        rovurivo::ZAZ::reset();
        rovurivo::math::Random::reset();
    }
    static void screenScale(double k) {
        rovurivo::ZAZ::screen->set_scaleX(k);
        rovurivo::ZAZ::screen->set_scaleY(k);
    }
};

}  // namespace graphicstest
