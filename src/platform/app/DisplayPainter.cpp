// Paints the display list with GL: its bitmaps, its vector drawings as filled triangles, and
// the render callbacks of OpenGLViews, walking the list in display order.

#include "platform/app/DisplayPainter.hpp"

#include "platform/ScratchVectors.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/OpenGLView.hpp"

namespace platform::app {

using gl::GL;

namespace {

// Positions arrive in window pixels and become clip space here; colours are premultiplied.
const char* kColorVertex = R"(
attribute vec2 aPosition;
uniform vec2 uSize;
void main() { gl_Position = vec4(aPosition.x / uSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uSize.y * 2.0, 0.0, 1.0); }
)";
const char* kColorFragment = R"(
precision mediump float;
uniform vec4 uColor;
void main() { gl_FragColor = uColor; }
)";
// With uSize.x at 1280, x = 640 lands at clip 0. The y axis is flipped, so pixel row 0 maps to +1,
// the top of the window.
const char* kTextureVertex = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
uniform vec2 uSize;
varying vec2 vTexCoord;
void main() {
  vTexCoord = aTexCoord;
  gl_Position = vec4(aPosition.x / uSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uSize.y * 2.0, 0.0, 1.0);
}
)";
// Scales all four channels by uAlpha, because the blending used expects colour already multiplied
// by alpha; fading alpha alone would leave the bitmap too bright.
const char* kTextureFragment = R"(
precision mediump float;
varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float uAlpha;
void main() { gl_FragColor = texture2D(uImage0, vTexCoord) * uAlpha; }
)";

// Returns 0 when linking fails. Compile errors are not read separately: a shader that did not
// compile makes the link fail too, so the one status check covers both.
gl::Handle build(gl::GLContext& g, const char* vs, const char* fs) {
    const gl::Handle f = g.createShader(GL::FRAGMENT_SHADER);
    g.shaderSource(f, fs);
    g.compileShader(f);
    const gl::Handle v = g.createShader(GL::VERTEX_SHADER);
    g.shaderSource(v, vs);
    g.compileShader(v);
    const gl::Handle p = g.createProgram();
    g.attachShader(p, f);
    g.attachShader(p, v);
    g.linkProgram(p);
    // GL keeps an attached shader until its program goes, so deleting here only gives up this
    // function's hold and the two do not outlive the program.
    g.deleteShader(f);
    g.deleteShader(v);
    if (g.getProgramParameter(p, GL::LINK_STATUS) == 0) {
        g.deleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

DisplayPainter::~DisplayPainter() = default;

// Called by the drawing methods just before they need GL objects, so a list with nothing to paint
// creates none. It uses _gl, which paint must have set. On false the caller draws nothing.
bool DisplayPainter::ensurePrograms() {
    if (_serial != _gl->serial()) {
        // Another context paints now: what the old one holds goes with it.
        _serial = _gl->serial();
        _colorProgram.reset();
        _textureProgram.reset();
        _buffer.reset();
    }
    if (!_colorProgram) _colorProgram = gl::ProgramObject(*_gl, build(*_gl, kColorVertex, kColorFragment));
    if (!_textureProgram) _textureProgram = gl::ProgramObject(*_gl, build(*_gl, kTextureVertex, kTextureFragment));
    if (!_buffer) _buffer = gl::BufferObject(*_gl, _gl->createBuffer());
    return _colorProgram && _textureProgram && _buffer;
}

// Context and size are stored for the drawing methods further down the walk, which take neither as
// a parameter. The walk starts from the identity matrix and full opacity.
void DisplayPainter::paint(gl::GLContext& g, display::DisplayObject& root, int width, int height) {
    _gl = &g;
    _width = width;
    _height = height;
    walk(root, geom::Matrix(), 1.0);
}

// Depth first: an object's own drawing comes before its children, so children cover it and later
// siblings cover earlier ones. Matrix and alpha accumulate on the way down: 0.5 inside 0.5 paints
// at 0.25. An invisible object hides its whole subtree.
void DisplayPainter::walk(display::DisplayObject& obj, const geom::Matrix& parent, double alpha) {
    if (!obj.visible) return;
    geom::Matrix m = obj.localTransform();
    if (auto sr = obj.scrollRect()) {
        // The shift applies before the object's own transform, so it counts in the object's local
        // units: with the rectangle at x = 10, content at local x = 10 appears where x = 0 would
        // have been.
        geom::Matrix shift(1, 0, 0, 1, -sr->x, -sr->y);
        shift.concat(m);
        m = shift;
    }
    // Own transform first, then the parent's. Swapping them would rotate and scale the object's
    // position about the wrong origin.
    m.concat(parent);
    const double a = alpha * obj.alpha;
    if (auto* view = dynamic_cast<display::OpenGLView*>(&obj)) {
        if (view->render) {
            // The callback runs from a local so that it may replace itself; it is put back
            // unless it did. Moving, not copying, keeps a frame free of allocations.
            auto cb = std::move(view->render);
            // Cleared explicitly because a moved-from callback need not read as empty, and the
            // test after the call relies on that.
            view->render = nullptr;
            // The callback receives the whole window as its rectangle; the accumulated matrix and
            // alpha are not passed on.
            cb(geom::Rectangle(0, 0, _width, _height));
            if (!view->render) view->render = std::move(cb);
        }
        return;
    }
    if (auto* bmp = dynamic_cast<display::Bitmap*>(&obj)) {
        if (bmp->bitmapData) drawBitmap(*bmp->bitmapData, m, a, bmp->smoothing);
        return;
    }
    if (const display::Graphics* g = obj.graphicsOrNull()) drawGraphics(*g, m, a);
    if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(&obj)) {
        // Callbacks may change the list: walk a copy, in a vector kept for this depth.
        static ScratchVectors<std::shared_ptr<display::DisplayObject>> copies;
        // The copied pointers keep each child alive through the loop, so a child that a callback
        // removes is still painted in this pass. The lease must last as long as the loop, since
        // its end clears the vector.
        auto kids = copies.lease();
        kids->assign(c->children().begin(), c->children().end());
        for (const auto& k : *kids) walk(*k, m, a);
    }
}

// Takes x, y pairs already in window pixels, three vertices to a triangle. Fewer than three draw
// nothing, which also covers shapes that produced no geometry.
void DisplayPainter::fillTriangles(const float* xy, int vertices, std::uint32_t rgb, double alpha) {
    if (vertices < 3 || !ensurePrograms()) return;
    auto& g = *_gl;
    g.useProgram(_colorProgram.get());
    g.bindBuffer(GL::ARRAY_BUFFER, _buffer.get());
    g.bufferData(GL::ARRAY_BUFFER, static_cast<std::size_t>(vertices) * 2 * sizeof(float), xy, GL::STREAM_DRAW);
    const auto pos = g.getAttribLocation(_colorProgram.get(), "aPosition");
    g.enableVertexAttribArray(pos);
    // Each vertex is two 4-byte floats, hence the stride of 8.
    g.vertexAttribPointer(pos, 2, GL::FLOAT, false, 8, 0);
    g.uniform2f(g.getUniformLocation(_colorProgram.get(), "uSize"), float(_width), float(_height));
    // Alpha is clamped before the channels are multiplied by it, so none can exceed 1. For
    // 0xFF8000 at 0.5 the uniform becomes about (0.5, 0.25, 0, 0.5).
    const float a = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    const auto loc = g.getUniformLocation(_colorProgram.get(), "uColor");
    const float r = float((rgb >> 16) & 0xFF) / 255.0f * a, gr = float((rgb >> 8) & 0xFF) / 255.0f * a,
                b = float(rgb & 0xFF) / 255.0f * a;
    g.uniform4f(loc, r, gr, b, a);
    // Set again for each draw, since an OpenGLView callback earlier in the walk may have left a
    // different blend function.
    g.blendFunc(GL::ONE, GL::ONE_MINUS_SRC_ALPHA);
    g.drawArrays(GL::TRIANGLES, 0, vertices);
    // Enabled arrays belong to the context, not to the program; left on, this one could be read by
    // a later draw that never set it up.
    g.disableVertexAttribArray(pos);
}

// Turns each shape into separate triangles, transforming every corner here rather than in the
// shader, and draws shapes in list order so later ones lie on top. The vector is emptied between
// shapes but keeps its capacity.
void DisplayPainter::drawGraphics(const display::Graphics& gr, const geom::Matrix& m, double alpha) {
    std::vector<float> v;
    auto put = [&](double x, double y) {
        const auto p = m.transformPoint({x, y});
        v.push_back(float(p.x));
        v.push_back(float(p.y));
    };
    for (const auto& s : gr.shapes()) {
        v.clear();
        switch (s.kind) {
            case display::Graphics::Kind::Circle: {
                // The first point is the centre, and the second carries the radius in x. The 48
                // slices of 7.5 degrees make 144 vertices; as each is transformed, uneven scaling
                // yields an ellipse.
                const double cx = s.points[0].x, cy = s.points[0].y, r = s.points[1].x;
                constexpr int n = 48;
                for (int i = 0; i < n; ++i) {
                    const double a0 = 2 * std::numbers::pi * i / n, a1 = 2 * std::numbers::pi * (i + 1) / n;
                    put(cx, cy);
                    put(cx + r * std::cos(a0), cy + r * std::sin(a0));
                    put(cx + r * std::cos(a1), cy + r * std::sin(a1));
                }
                break;
            }
            case display::Graphics::Kind::Rect: {
                // The second point holds width and height, not the opposite corner.
                const double x = s.points[0].x, y = s.points[0].y, w = s.points[1].x, h = s.points[1].y;
                put(x, y), put(x + w, y), put(x, y + h), put(x, y + h), put(x + w, y), put(x + w, y + h);
                break;
            }
            case display::Graphics::Kind::Polygon:
                // A fan around point 0: five points give three triangles. It matches the outline
                // when point 0 sees every corner, as in a convex polygon. Adding 1 to i, rather
                // than subtracting from the unsigned size, keeps an empty list from wrapping
                // round.
                for (std::size_t i = 1; i + 1 < s.points.size(); ++i) {
                    put(s.points[0].x, s.points[0].y);
                    put(s.points[i].x, s.points[i].y);
                    put(s.points[i + 1].x, s.points[i + 1].y);
                }
                break;
            case display::Graphics::Kind::Line: {
                const double ax = s.points[0].x, ay = s.points[0].y, bx = s.points[1].x, by = s.points[1].y;
                const double len = std::hypot(bx - ax, by - ay);
                // Without a direction the normal below would divide by zero; breaking out leaves
                // the vector empty and nothing is drawn.
                if (len == 0) break;
                const double half = std::max(s.thickness, 1.0) / 2;
                // The normal scaled to half the thickness: from (0,0) to (10,0) at thickness 4 it
                // is (0,2), so the quad spans y from -2 to 2. Thickness counts in local units, at
                // least 1, before the matrix applies.
                const double nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
                put(ax + nx, ay + ny), put(bx + nx, by + ny), put(ax - nx, ay - ny);
                put(ax - nx, ay - ny), put(bx + nx, by + ny), put(bx - nx, by - ny);
                break;
            }
        }
        fillTriangles(v.data(), static_cast<int>(v.size() / 2), s.color, s.alpha * alpha);
    }
}

void DisplayPainter::drawBitmap(display::BitmapData& bmp, const geom::Matrix& m, double alpha, bool smooth) {
    if (bmp.width() == 0 || bmp.height() == 0 || !ensurePrograms()) return;
    auto& g = *_gl;
    const double w = bmp.width(), h = bmp.height();
    const geom::Point p0 = m.transformPoint({0, 0}), p1 = m.transformPoint({w, 0}),
                      p2 = m.transformPoint({0, h}), p3 = m.transformPoint({w, h});
    // Two triangles of x, y, u, v per vertex, 16 bytes each, with the texture coordinates starting
    // at byte 8. Transforming all four corners lets the bitmap rotate and skew.
    const float v[] = {float(p0.x), float(p0.y), 0, 0, float(p1.x), float(p1.y), 1, 0,
                       float(p2.x), float(p2.y), 0, 1, float(p2.x), float(p2.y), 0, 1,
                       float(p1.x), float(p1.y), 1, 0, float(p3.x), float(p3.y), 1, 1};
    g.useProgram(_textureProgram.get());
    g.activeTexture(GL::TEXTURE0);
    // The filter calls below act on whichever texture is bound to the active unit, so getTexture
    // has to leave this bitmap's bound there, and unit 0 must be selected first.
    if (bmp.getTexture(g) == 0) return;
    // Filtering is stored with the texture, and two Bitmaps may share one BitmapData with
    // different smoothing, so it is set on every draw.
    const auto filter = static_cast<std::int32_t>(smooth ? GL::LINEAR : GL::NEAREST);
    g.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, filter);
    g.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, filter);
    g.bindBuffer(GL::ARRAY_BUFFER, _buffer.get());
    g.bufferData(GL::ARRAY_BUFFER, sizeof v, v, GL::STREAM_DRAW);
    const auto pos = g.getAttribLocation(_textureProgram.get(), "aPosition");
    const auto uv = g.getAttribLocation(_textureProgram.get(), "aTexCoord");
    g.enableVertexAttribArray(pos);
    g.enableVertexAttribArray(uv);
    g.vertexAttribPointer(pos, 2, GL::FLOAT, false, 16, 0);
    g.vertexAttribPointer(uv, 2, GL::FLOAT, false, 16, 8);
    g.uniform2f(g.getUniformLocation(_textureProgram.get(), "uSize"), float(_width), float(_height));
    // The sampler takes a unit index, here 0 to match TEXTURE0, not a texture handle.
    g.uniform1i(g.getUniformLocation(_textureProgram.get(), "uImage0"), 0);
    g.uniform1f(g.getUniformLocation(_textureProgram.get(), "uAlpha"), float(std::clamp(alpha, 0.0, 1.0)));
    g.blendFunc(GL::ONE, GL::ONE_MINUS_SRC_ALPHA);
    g.drawArrays(GL::TRIANGLES, 0, 6);
    g.disableVertexAttribArray(pos);
    g.disableVertexAttribArray(uv);
}

}  // namespace platform::app
