// Shader programs, attributes and the vertex stream they write, on a real GL ES 2 context.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Window.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/gl/GL.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/HardwareRenderer.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"
#include "rovurivo/graphics/shader/SceneShader.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"
#include "support/BatchBits.hpp"

using namespace rovurivo::graphics;
using hardware::DrawCommand;
using hardware::RenderBuffer;
using platform::gl::GL;
using rovurivo::math::Rectangle;

namespace {

platform::app::Window& window() {
    // Kept for the whole run: closing the last window unloads the GL driver before the leak
    // checker runs, which then cannot tell the driver's own allocations from ours.
    static platform::app::Window* const w = platform::app::Window::createHidden(64, 64).release();
    return *w;
}

struct ShaderTest : ::testing::Test {
    Rectangle area{0, 0, 1000, 1000};
    void SetUp() override { window().makeCurrent(); }

    DrawCommand* command(const std::shared_ptr<shader::Shader>& sh, int triangles) {
        DrawCommand* c = DrawCommand::create(nullptr, sh, false, 1, nullptr);
        c->visibleArea = &area;
        for (int i = 0; i < triangles; ++i) {
            const double o = i * 10;
            c->addTriangle(o + 1, 2, 0.1, 0.2, o + 3, 4, 0.3, 0.4, o + 5, 6, 0.5, 0.6, 0x00FF8000, 0.5);
        }
        return c;
    }
};

float floatAt(const RenderBuffer& b, int byte) {
    std::uint32_t w;
    std::memcpy(&w, b.streamData() + byte, 4);
    return std::bit_cast<float>(w);
}
std::uint32_t wordAt(const RenderBuffer& b, int byte) {
    const std::uint8_t* p = b.streamData() + byte;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

TEST_F(ShaderTest, BuiltInSourcesCompileAndLinkOnFirstBind) {
    auto& gl = GL::context();
    const std::shared_ptr<shader::Shader> shaders[] = {
        std::make_shared<shader::TextureShader>(), std::make_shared<shader::ColorShader>(),
        std::make_shared<shader::SceneShader>(
            "precision mediump float;\nvarying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"
            "void main() { gl_FragColor = texture2D(uImage0, vTexCoord); }")};
    for (const auto& sh : shaders) {
        EXPECT_EQ(sh->glProgram.get(), 0u);  // nothing made before first use
        sh->bind();
        EXPECT_NE(sh->glProgram.get(), 0u);
        EXPECT_EQ(gl.getProgramParameter(sh->glProgram.get(), GL::LINK_STATUS), 1) << gl.getProgramInfoLog(sh->glProgram.get());
        sh->unbind();
    }
    EXPECT_EQ(shaders[0]->get_floatsPerVertex(), 5);
    EXPECT_EQ(shaders[1]->get_floatsPerVertex(), 3);
    EXPECT_EQ(shader::TextureShader::VERTEX_SHADER.size(), 351u);
    EXPECT_EQ(shader::TextureShader::FRAGMENT_SHADER.size(), 331u);
    EXPECT_EQ(shader::ColorShader::VERTEX_SHADER.size(), 275u);
    EXPECT_EQ(shader::ColorShader::FRAGMENT_SHADER.size(), 145u);
    EXPECT_EQ(shader::SceneShader::DEFAULT_VERTEX_SHADER.size(), 189u);
}

TEST_F(ShaderTest, IdsAndDefaultShaders) {
    auto a = std::make_shared<shader::TextureShader>();
    auto b = std::make_shared<shader::ColorShader>();
    EXPECT_EQ(b->id, a->id + 1);
    EXPECT_EQ(shader::Shader::idSeq(), b->id + 1);
    EXPECT_EQ(shader::TextureShader::get_defaultShader(), shader::TextureShader::get_defaultShader());
    EXPECT_EQ(shader::ColorShader::get_defaultShader()->id, shader::ColorShader::get_defaultShader()->id);
}

TEST_F(ShaderTest, UniformsAndCustomAttributeData) {
    auto sh = std::make_shared<shader::TextureShader>();
    sh->setUniform("uGain", 1);
    sh->setUniform("uGain", 2);
    EXPECT_EQ(sh->uniformNames.size(), 1u);
    EXPECT_EQ(sh->uniformValues.at("uGain"), 2);

    EXPECT_THROW(
        {
            try {
                sh->appendVertexAttribData("aMissing", {1});
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "appendVertexAttribData : attribute 'aMissing' was not declared");
                throw;
            }
        },
        std::runtime_error);
    sh->setVertexAttribData("aPair", {1, 2, 3, 4}, 2);
    EXPECT_TRUE(sh->get_hasAttributes());
    try {
        sh->appendVertexAttribData("aPair", {1, 2, 3, 4, 5});
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "appendVertexAttribData : values per element do not match");
    }
    EXPECT_EQ(sh->attributes.at("aPair")->get_data().size(), 4u);
    sh->appendVertexAttribData("aPair", {5, 6});
    EXPECT_EQ(sh->attributes.at("aPair")->get_data().size(), 6u);

    // An attribute the program lacks stays disabled and adds nothing per vertex.
    sh->bind();
    EXPECT_FALSE(sh->attributes.at("aPair")->get_isEnabled());
    EXPECT_EQ(sh->get_floatsPerVertex(), 5);
    sh->unbind();
}

TEST_F(ShaderTest, GrowthRule) {
    RenderBuffer buffer;
    buffer.ensureSize(10, 15);
    EXPECT_EQ(buffer.get_length(), 150);
    buffer.ensureSize(10, 15);
    EXPECT_EQ(buffer.get_length(), 150);
    buffer.ensureSize(11, 15);
    EXPECT_EQ(buffer.get_length(), 300);
    buffer.ensureSize(50, 15);
    EXPECT_EQ(buffer.get_length(), 750);
    buffer.ensureSize(125, 6);
    EXPECT_EQ(buffer.get_length(), 750);
}

TEST_F(ShaderTest, ColourWord) {
    struct Case { std::int32_t color; double alpha; std::uint32_t word; };
    const Case cases[] = {
        {0x112233, 1, 0xFF112233u}, {0x112233, 2, 0xFF112233u}, {0x112233, 0, 0x00112233u},
        {0x112233, -1, 0x00112233u}, {0x112233, 0.5, 0x7F112233u}, {0x112233, 0.999, 0xFE112233u},
        {static_cast<std::int32_t>(0xAB112233u), 1, 0xFF112233u},
    };
    for (const Case& c : cases) EXPECT_EQ(RenderBuffer::colorWord(c.color, c.alpha), c.word) << c.alpha;
}

TEST_F(ShaderTest, InterleavedStreamAndPointers) {
    auto sh = std::make_shared<shader::TextureShader>();
    sh->bind();
    DrawCommand* cmd = command(sh, 2);
    RenderBuffer buffer;
    buffer.ensureSize(2, sh->get_floatsPerVertex() * 3);
    sh->prepare(*cmd, buffer);
    EXPECT_EQ(buffer.byteOffset, 120);
    // The third vertex of the first triangle starts at byte 40: x, y, u, v, colour.
    EXPECT_FLOAT_EQ(floatAt(buffer, 40), 5);
    EXPECT_FLOAT_EQ(floatAt(buffer, 44), 6);
    EXPECT_FLOAT_EQ(floatAt(buffer, 48), 0.5f);
    EXPECT_FLOAT_EQ(floatAt(buffer, 52), 0.6f);
    // Red 0xFF, green 0x80, blue 0, alpha 0.5: bytes in memory 00 80 FF 7F.
    const std::uint8_t* p = buffer.streamData() + 56;
    EXPECT_EQ(p[0], 0x00);
    EXPECT_EQ(p[1], 0x80);
    EXPECT_EQ(p[2], 0xFF);
    EXPECT_EQ(p[3], 0x7F);
    EXPECT_FLOAT_EQ(floatAt(buffer, 60), 11);  // second triangle's first x
    sh->unbind();
    cmd->recycle();

    auto flat = std::make_shared<shader::ColorShader>();
    flat->bind();
    cmd = command(flat, 1);
    buffer.ensureSize(1, flat->get_floatsPerVertex() * 3);
    flat->prepare(*cmd, buffer);
    EXPECT_EQ(buffer.byteOffset, 36);  // three records of x, y, colour
    EXPECT_EQ(wordAt(buffer, 8), 0x7FFF8000u);
    EXPECT_EQ(wordAt(buffer, 20), 0x7FFF8000u);
    EXPECT_FLOAT_EQ(floatAt(buffer, 12), 3);
    flat->unbind();
    cmd->recycle();
}

TEST_F(ShaderTest, QuadsShareTheirCornersOnlyWhenEveryTriangleIsAHalfOfOne) {
    auto sh = std::make_shared<shader::TextureShader>();
    sh->bind();
    auto tex = hardware::Texture::create(100, 50, true, 0);
    RenderBuffer buffer;
    struct Case {
        const char* what;
        int quads;              // 20 x 10 rectangles queued through the batch
        bool loneTriangle;      // and one triangle after them
        double shear;           // x grows by shear x v: sheared, the halves' boxes differ
        double visibleLeft;     // of the visible area
        bool indexed;
        std::int32_t bytes;
    };
    // Sheared, the top half of the quad at x = 7 spans x 7..27 and the bottom one 17..37: an
    // area from x = 30 culls the top half only.
    for (const Case& c : {Case{"two quads", 2, false, 0, 0, true, 2 * 4 * 20},
                          Case{"a quad and a triangle", 1, true, 0, 0, false, 3 * 3 * 20},
                          Case{"a quad with one half out of view", 1, false, 1, 30, false, 1 * 3 * 20}}) {
        hardware::DrawCommandBatch batch;
        batch.visibleArea.setTo(c.visibleLeft, 0, 1000, 1000);
        for (int q = 0; q < c.quads; ++q)
            batch.addRect(tex, sh, false, 1, nullptr, 10, 5, 20, 10, 1, 0, c.shear, 1, 7 + 100 * q, 5, 0x123456, 1);
        DrawCommand* cmd = batch.last;
        if (c.loneTriangle) cmd->addTriangle(1, 2, 0, 0, 3, 4, 0, 0, 5, 6, 0, 0, 0x123456, 1);
        buffer.ensureSize(cmd->triangleCount, sh->get_floatsPerVertex() * 3);
        EXPECT_EQ(sh->prepare(*cmd, buffer), c.indexed) << c.what;
        EXPECT_EQ(buffer.byteOffset, c.bytes) << c.what;
        if (c.indexed) {
            // Top left, top right, bottom left, bottom right: the last record is the bottom
            // half's own corner, with its texture coordinates; the next quad follows.
            EXPECT_EQ(floatAt(buffer, 60), 27) << c.what;
            EXPECT_EQ(floatAt(buffer, 64), 15) << c.what;
            EXPECT_EQ(floatAt(buffer, 68), 0.3f) << c.what;
            EXPECT_EQ(floatAt(buffer, 72), 0.3f) << c.what;
            EXPECT_EQ(wordAt(buffer, 76), 0xFF123456u) << c.what;
            EXPECT_EQ(floatAt(buffer, 80), 107) << c.what;
        }
    }
    // A shader with a custom attribute gets three records a triangle, so that its blocks of
    // per-vertex values stay aligned.
    const std::string vs =
        "attribute vec4 aPosition;\nattribute vec2 aTexCoord;\nattribute vec4 aColor;\nattribute float aShade;\n"
        "varying vec2 vTexCoord;\nvarying vec4 vColor;\nuniform mat4 uMatrix;\n"
        "void main() { vColor = aColor * aShade; vTexCoord = aTexCoord; gl_Position = uMatrix * aPosition; }";
    sh->unbind();
    auto shaded = std::make_shared<shader::TextureShader>(vs);
    shaded->setVertexAttribData("aShade", {1}, 1);
    shaded->bind();
    hardware::DrawCommandBatch batch;
    batch.visibleArea.setTo(0, 0, 1000, 1000);
    batch.addRect(tex, shaded, false, 1, nullptr, 10, 5, 20, 10, 1, 0, 0, 1, 7, 5, 0x123456, 1);
    buffer.ensureSize(2, shaded->get_floatsPerVertex() * 3);
    EXPECT_FALSE(shaded->prepare(*batch.last, buffer));
    EXPECT_EQ(buffer.byteOffset, 6 * 20 + 6 * 4);
    shaded->unbind();

    // Without texture coordinates a quad's records are x, y and the colour word.
    auto flat = std::make_shared<shader::ColorShader>();
    flat->bind();
    hardware::DrawCommandBatch flatBatch;
    flatBatch.visibleArea.setTo(0, 0, 1000, 1000);
    flatBatch.addRect(nullptr, flat, false, 1, nullptr, 0, 0, 20, 10, 1, 0, 0, 1, 7, 5, 0x123456, 1);
    buffer.ensureSize(2, flat->get_floatsPerVertex() * 3);
    EXPECT_TRUE(flat->prepare(*flatBatch.last, buffer));
    EXPECT_EQ(buffer.byteOffset, 4 * 12);
    EXPECT_EQ(floatAt(buffer, 36), 27);
    EXPECT_EQ(floatAt(buffer, 40), 15);
    EXPECT_EQ(wordAt(buffer, 44), 0xFF123456u);
    flat->unbind();
}

// A command's quads fill several blocks of records: the stream is every record in queue order,
// whether it is read from the blocks where they are (the stream starts the buffer), copied after
// other words, or written without texture coordinates.
TEST_F(ShaderTest, AQuadStreamRunsOnAcrossTheBlocksOfRecords) {
    auto textured = std::make_shared<shader::TextureShader>();
    auto flat = std::make_shared<shader::ColorShader>();
    auto tex = hardware::Texture::create(100, 50, true, 0);
    constexpr int kQuads = 2500;
    struct Case {
        const char* what;
        std::shared_ptr<shader::Shader> sh;
        std::int32_t start;  // bytes already written
    };
    for (const Case& c : {Case{"in place", textured, 0}, Case{"copied", textured, 8}, Case{"flat", flat, 0}}) {
        SCOPED_TRACE(c.what);
        const bool uv = c.sh == textured;
        c.sh->bind();
        hardware::DrawCommandBatch batch;
        batch.visibleArea.setTo(0, 0, 100000, 100000);
        for (int q = 0; q < kQuads; ++q)
            batch.addRect(uv ? tex : nullptr, c.sh, false, 1, nullptr, 10, 5, 20, 10, 1, 0, 0, 1, q * 3, 5,
                          0x123456, 1);
        DrawCommand* cmd = batch.last;
        ASSERT_EQ(cmd->quadCount(), kQuads);
        ASSERT_GT(cmd->quadBlockCount(), 1u);
        RenderBuffer buffer;
        buffer.ensureSize(cmd->triangleCount + 1, c.sh->get_floatsPerVertex() * 3);
        buffer.use();
        for (std::int32_t i = 0; i < c.start; i += 4) buffer.addInt(-1);
        ASSERT_TRUE(buffer.prepareQuads(*cmd, uv, true));
        const int record = uv ? 20 : 12;
        ASSERT_EQ(buffer.byteOffset, c.start + kQuads * 4 * record);
        buffer.updateGraphicsCard();
        EXPECT_EQ(GL::context().getError(), GL::NO_ERROR);
        const std::uint8_t* stream = buffer.streamData();
        const auto word = [&](int at) {
            std::uint32_t w;
            std::memcpy(&w, stream + at, 4);
            return w;
        };
        const auto number = [&](int at) { return std::bit_cast<float>(word(at)); };
        for (int q = 0; q < kQuads; ++q) {
            // The bottom right corner of quad q: x = 3q + 20, y = 15.
            const int at = c.start + (q * 4 + 3) * record;
            ASSERT_EQ(number(at), q * 3 + 20) << q;
            ASSERT_EQ(number(at + 4), 15) << q;
            ASSERT_EQ(word(at + record - 4), 0xFF123456u) << q;
        }
        if (uv) {
            EXPECT_EQ(number(c.start + 8), 0.1f);
            EXPECT_EQ(number(c.start + 12), 0.1f);
        }
        c.sh->unbind();
    }
}

// A command of a shader with an untinted program keeps its opaque white quads without their
// colour words, and makes them coloured records in place at its first quad of another colour.
// Against a shader without one (it has a uniform of its own), which keeps every quad coloured:
// the same triangles, records, counts and bounds, and the same stream with the colour word and
// without it, whether the records are read where they lie or written one by one; and the same
// triangles once a lone triangle turns the quads into a chain.
TEST_F(ShaderTest, WhiteQuadRecordsStreamAsColouredOnesDo) {
    using hardware::QuadLayout;
    auto white = std::make_shared<shader::TextureShader>();
    auto coloured = std::make_shared<shader::TextureShader>();
    coloured->setUniform("uUnused", 0);
    ASSERT_TRUE(white->hasUntinted());
    ASSERT_FALSE(coloured->hasUntinted());
    auto tex = hardware::Texture::create(100, 50, true, 0);
    constexpr int kQuads = 1500;  // five blocks of records
    struct Case {
        const char* what;
        int tintAt;  // the one quad of another colour, or -1
        std::int32_t rgb;
        double alpha;
        QuadLayout layout;  // of the white shader's command
    };
    for (const Case& c : {Case{"white", -1, 0xFFFFFF, 1, QuadLayout::White},
                          Case{"tinted first", 0, 0x123456, 1, QuadLayout::Coloured},
                          Case{"tinted in the fifth block", 1000, 0xFF00FF, 1, QuadLayout::Coloured},
                          Case{"half opaque last", kQuads - 1, 0xFFFFFF, 0.5, QuadLayout::Coloured}}) {
        SCOPED_TRACE(c.what);
        const auto queue = [&](hardware::DrawCommandBatch& batch, const std::shared_ptr<shader::Shader>& sh) {
            batch.visibleArea.setTo(0, 0, 100000, 100000);
            for (int q = 0; q < kQuads; ++q) {
                const bool tint = q == c.tintAt;
                // Every fifth quad sheared, the others upright.
                const double shear = q % 5 == 0 ? 0.25 : 0;
                batch.addRect(tex, sh, false, 1, nullptr, 10, 5, 20, 10, 1, shear, 0, 1, q * 3 + 0.5, 5,
                              tint ? c.rgb : 0xFFFFFF, tint ? c.alpha : 1);
            }
        };
        hardware::DrawCommandBatch a, b;
        queue(a, white);
        queue(b, coloured);
        DrawCommand* ca = a.last;
        DrawCommand* cb = b.last;
        ASSERT_EQ(a.head.command, ca);
        ASSERT_EQ(ca->quadCount(), kQuads);
        EXPECT_EQ(ca->quadLayout(), c.layout);
        EXPECT_EQ(cb->quadLayout(), QuadLayout::Coloured);
        EXPECT_EQ(testsupport::batchBits(a), testsupport::batchBits(b));
        for (const bool colour : {true, false})
            for (const std::int32_t start : {0, 8}) {
                const auto stream = [&](DrawCommand& cmd) {
                    RenderBuffer buffer;
                    buffer.ensureSize(cmd.triangleCount + 1, 15);
                    buffer.use();
                    for (std::int32_t i = 0; i < start; i += 4) buffer.addInt(-1);
                    EXPECT_TRUE(buffer.prepareQuads(cmd, true, colour));
                    EXPECT_EQ(buffer.byteOffset, start + kQuads * 4 * (colour ? 20 : 16));
                    return std::vector<std::uint8_t>(buffer.streamData(), buffer.streamData() + buffer.byteOffset);
                };
                EXPECT_TRUE(stream(*ca) == stream(*cb)) << "colour " << colour << ", from byte " << start;
            }
        a.addTriangle(tex, white, false, 1, nullptr, 1, 1, 0, 0, 5, 1, 1, 0, 1, 5, 0, 1, 0xFFFFFF, 1);
        b.addTriangle(tex, coloured, false, 1, nullptr, 1, 1, 0, 0, 5, 1, 1, 0, 1, 5, 0, 1, 0xFFFFFF, 1);
        ASSERT_EQ(a.last, ca);
        EXPECT_EQ(ca->quadCount(), 0);
        EXPECT_EQ(testsupport::batchBits(a), testsupport::batchBits(b));
    }
}

TEST_F(ShaderTest, CustomAttributeBlocksReadCyclically) {
    // A shader that declares a custom float attribute.
    const std::string vs =
        "attribute vec4 aPosition;\nattribute vec2 aTexCoord;\nattribute vec4 aColor;\nattribute vec2 aPair;\n"
        "varying vec2 vTexCoord;\nvarying vec4 vColor;\nuniform mat4 uMatrix;\n"
        "void main() { vColor = aColor + vec4(aPair, 0.0, 0.0); vTexCoord = aTexCoord; gl_Position = uMatrix * aPosition; }";
    auto sh = std::make_shared<shader::TextureShader>(vs);
    sh->setVertexAttribData("aPair", {1, 2, 3, 4}, 2);
    sh->bind();
    ASSERT_TRUE(sh->attributes.at("aPair")->get_isEnabled());
    EXPECT_EQ(sh->get_floatsPerVertex(), 7);
    RenderBuffer buffer;
    DrawCommand* cmd = command(sh, 1);
    buffer.ensureSize(1, sh->get_floatsPerVertex() * 3);
    sh->prepare(*cmd, buffer);
    // The block follows 3 records of 20 bytes: 1, 2, 3, 4, 1, 2.
    const float expected1[] = {1, 2, 3, 4, 1, 2};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(floatAt(buffer, 60 + i * 4), expected1[i]) << i;
    // The next draw continues at the third value.
    sh->prepare(*cmd, buffer);
    const float expected2[] = {3, 4, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(floatAt(buffer, 60 + i * 4), expected2[i]) << i;
    // Empty data is never read modulo zero: the block is written with zeros.
    sh->setVertexAttribData("aPair", {}, 2);
    sh->prepare(*cmd, buffer);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(floatAt(buffer, 60 + i * 4), 0) << i;
    sh->unbind();
    cmd->recycle();
}

TEST_F(ShaderTest, CustomAttributeTakesOneToFourValuesPerVertex) {
    // A count GL has no attribute type for is refused before anything is registered or changed:
    // a negative one would have sized the vertex buffer below the stream the draw reads.
    auto sh = std::make_shared<shader::TextureShader>();
    for (const std::int32_t bad : {0, -3, 5}) {
        try {
            sh->setVertexAttribData("aPair", std::vector<double>{1, 2, 3, 4}, bad);
            ADD_FAILURE() << "no exception for " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "setVertexAttribData : attribute 'aPair' has " + std::to_string(bad) +
                                                 " values per element, not 1 to 4");
        }
        EXPECT_FALSE(sh->get_hasAttributes()) << bad;
    }
    const std::vector<double> kept{1, 2, 3, 4};
    sh->setVertexAttribData("aPair", kept, 4);
    EXPECT_THROW(sh->setVertexAttribData("aPair", kept, -1), std::invalid_argument);
    EXPECT_EQ(sh->attributes.at("aPair")->valuesPerElement, 4);
    EXPECT_EQ(sh->attributes.at("aPair")->get_data(), kept);
}

TEST(ShaderAssets, MissingFragmentAssetFailsNamingIt) {
    for (auto make : {+[] { (void)shader::TextureShader::fromAsset("shaders/NoSuch_frag.glsl"); },
                      +[] { (void)shader::SceneShader::fromAsset("shaders/NoSuch_frag.glsl"); }}) {
        try {
            make();
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("shaders/NoSuch_frag.glsl"), std::string::npos) << e.what();
        }
    }
}

TEST(Ortho, MatrixForTheWindow) {
    hardware::HardwareRenderer renderer;
    hardware::HardwareRenderer::ortho(0, 1280, 720, 0, 1000, -1000);
    const auto& m = hardware::HardwareRenderer::_ortho;
    EXPECT_FLOAT_EQ(m[0], 0.0015625f);
    EXPECT_FLOAT_EQ(m[5], static_cast<float>(-2.0 / 720));
    EXPECT_FLOAT_EQ(m[10], 0.001f);
    EXPECT_FLOAT_EQ(m[12], -1);
    EXPECT_FLOAT_EQ(m[13], 1);
    EXPECT_FLOAT_EQ(m[14], 0);
    EXPECT_FLOAT_EQ(m[15], 1);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11}) EXPECT_EQ(m[i], 0) << i;
}

}  // namespace
