#pragma once
// Test support for the atlas tests: a batch to draw into and read back triangle by triangle,
// and an asset source that serves description texts (from tests/fixtures/atlas or from memory)
// and pictures of chosen sizes, shared per id the way the global asset cache shares them.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/atlas/AtlasAssets.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"

namespace atlas_test {

using namespace rovurivo::graphics::atlas;
using rovurivo::graphics::hardware::DrawCommandBatch;
using rovurivo::graphics::hardware::DrawTriangle;
using rovurivo::graphics::hardware::Texture;
using rovurivo::math::Rectangle;

inline std::shared_ptr<Texture> makeTexture(int w, int h) { return Texture::create(w, h); }

// A corner of a drawn quad, as (x, y).
struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

// Draws into a fresh batch whose visible area is huge, and collects the triangles.
struct DrawFixture : ::testing::Test {
    DrawCommandBatch batch;
    std::shared_ptr<rovurivo::graphics::shader::Shader> shader =
        std::make_shared<rovurivo::graphics::shader::TextureShader>();
    void SetUp() override {
        batch.visibleArea.setTo(-1e6, -1e6, 2e6, 2e6);
        AtlasData::startScene(&batch);
    }
    void TearDown() override { AtlasData::startScene(nullptr); }

    std::vector<DrawTriangle> triangles() {
        std::vector<DrawTriangle> out;
        auto& commands = batch.iterator();
        while (commands.hasNext()) {
            auto& tris = commands.next()->get_triangles();
            while (tris.hasNext()) out.push_back(*tris.next());
        }
        return out;
    }
    // The four corners of the one quad drawn: top-left, top-right, bottom-left, bottom-right
    // of the texture rectangle, rounded to 1e-9 so that turned quads compare exactly.
    std::vector<Point> corners() {
        const auto t = triangles();
        EXPECT_EQ(t.size(), 2u);
        if (t.size() != 2) return {};
        auto r = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
        return {{r(t[0].tx1), r(t[0].ty1)}, {r(t[0].tx2), r(t[0].ty2)}, {r(t[0].tx3), r(t[0].ty3)},
                {r(t[1].tx3), r(t[1].ty3)}};
    }
    void clear() { AtlasData::startScene(&batch); }
};

// Serves texts and pictures to the atlas readers.
struct AssetFixture : DrawFixture, AssetReach {
    std::map<std::string, std::string> texts;                 // in-memory descriptions
    std::map<std::string, std::pair<int, int>> pictures;      // picture sizes by id
    std::map<std::string, std::shared_ptr<AtlasData>> loaded;  // shared per id
    std::vector<std::string> requested;                       // picture ids in request order
    std::unique_ptr<assets_reach::Scope> reach;

    void SetUp() override {
        DrawFixture::SetUp();
        reach = std::make_unique<assets_reach::Scope>(*this);
    }
    void TearDown() override {
        reach.reset();
        DrawFixture::TearDown();
    }
    std::string getText(const std::string& id) override {
        if (auto it = texts.find(id); it != texts.end()) return it->second;
        std::ifstream in(std::string(VANTOR_FIXTURE_DIR) + "/atlas/" + id, std::ios::binary);
        if (!in) throw std::runtime_error("There is no text asset with id \"" + id + "\"");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::shared_ptr<AtlasData> getAtlasData(const std::string& id) override {
        requested.push_back(id);
        if (auto it = loaded.find(id); it != loaded.end()) return it->second;
        const auto size = pictures.find(id);
        if (size == pictures.end()) throw std::runtime_error("There is no image asset with id \"" + id + "\"");
        auto data = AtlasData::create(makeTexture(size->second.first, size->second.second), id);
        loaded[id] = data;
        return data;
    }
};

}  // namespace atlas_test
