#pragma once
// One texture as the atlases see it: the texture, its size when the data was made, and an
// optional name (usually the asset id). Every picture of the engine becomes textured
// triangles here: a rectangle of the texture placed by position, scale and angle
// (prepareTile) or by an affine matrix (prepareTileMatrix), or a single triangle
// (prepareTriangle), appended to the draw-command batch of the scene being rendered.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dynamic/Object.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/math/Rectangle.hpp"

namespace rovurivo::graphics::atlas {

class AtlasRegion;

using TexturePtr = std::shared_ptr<hardware::Texture>;
using ShaderPtr = std::shared_ptr<shader::Shader>;

class AtlasData : public dynamic::Object {
public:
    // width and height are read from the texture once, here (0 without a texture).
    explicit AtlasData(TexturePtr texture, std::optional<std::string> name = std::nullopt);
    static std::shared_ptr<AtlasData> create(TexturePtr texture, std::optional<std::string> name = std::nullopt) {
        return std::make_shared<AtlasData>(std::move(texture), std::move(name));
    }

    std::int32_t width = 0;
    std::int32_t height = 0;
    // Set once: the regions of this data keep their texture coordinates in it.
    const TexturePtr texture;
    std::optional<std::string> _name;

    // The batch of the scene being rendered; every prepare operation appends to it. Not owned:
    // the scene owns its batch and makes it current at the start of its render.
    static hardware::DrawCommandBatch*& _batch() { return _currentBatch; }

    // The name, or "AtlasData" when there is none.
    std::string toString() const;

    // A new unrotated region of this texture over a copy of rect.
    std::shared_ptr<AtlasRegion> createRegion(const math::Rectangle& rect);

    // The rectangle turned by angle (degrees, counter-clockwise on screen) about its top-left
    // corner, which lands at (tx, ty), then stretched by scaleX and scaleY along the screen's
    // axes.
    // Defined here, as is prepareTileMatrix: every picture drawn passes through them, and a
    // region's draw then goes straight to the batch.
    [[gnu::always_inline]] void prepareTile(const math::Rectangle& rect, double tx, double ty, double scaleX,
                                            double scaleY, double angle, std::int32_t color, double alpha,
                                            const ShaderPtr& shader, bool smooth, std::int32_t blend,
                                            const math::Rectangle* clipRect, bool flexibleLayer = false) {
        if (angle == 0) {
            prepareUprightTile(rect, tx, ty, scaleX, scaleY, color, alpha, shader, smooth, blend, clipRect,
                               flexibleLayer);
            return;
        }
        prepareTurnedTile(rect, tx, ty, scaleX, scaleY, angle, color, alpha, shader, smooth, blend, clipRect,
                          flexibleLayer);
    }
    // The point (u, v) of the rectangle lands at (tx + a*u + c*v, ty + b*u + d*v).
    [[gnu::always_inline]] void prepareTileMatrix(const math::Rectangle& rect, double tx, double ty, double a,
                                                  double b, double c, double d, std::int32_t color, double alpha,
                                                  const ShaderPtr& shader, bool smooth, std::int32_t blend,
                                                  const math::Rectangle* clipRect, bool flexibleLayer = false) {
        if (!(alpha > 0)) return;
        hardware::DrawCommandBatch* batch = _batch();
        // Drawing outside a scene's render has nowhere to go.
        if (!batch || !shader) return;
        // The batch works out the texture coordinates from the texture's current size, places
        // the corners (u, v) -> (tx + a u + c v, ty + b u + d v), and cuts the quad along its
        // top-right to bottom-left diagonal into two triangles of one draw command.
        batch->addRect(texture, shader, smooth, blend, clipRect, rect.x, rect.y, rect.width, rect.height, a, b, c,
                       d, tx, ty, color, alpha, flexibleLayer);
    }
    // prepareTileMatrix(rect, tx, ty, scaleX, 0, 0, scaleY, ...), queued through the batch's
    // upright steps (the same quad, bit for bit, in fewer of them).
    [[gnu::always_inline]] void prepareUprightTile(const math::Rectangle& rect, double tx, double ty, double scaleX,
                                                   double scaleY, std::int32_t color, double alpha,
                                                   const ShaderPtr& shader, bool smooth, std::int32_t blend,
                                                   const math::Rectangle* clipRect, bool flexibleLayer = false) {
        if (!(alpha > 0)) return;
        hardware::DrawCommandBatch* batch = _batch();
        if (!batch || !shader) return;
        batch->addUprightRect(texture, shader, smooth, blend, clipRect, rect.x, rect.y, rect.width, rect.height,
                              scaleX, scaleY, tx, ty, color, alpha, flexibleLayer);
    }
    // prepareUprightTile with the rectangle's texture coordinates in this data's texture, uv
    // (hardware::QuadTexCoords::of), worked out by the caller: a region keeps them.
    [[gnu::always_inline]] void prepareUprightTile(const math::Rectangle& rect, const hardware::QuadTexCoords& uv,
                                                   double tx, double ty, double scaleX, double scaleY,
                                                   std::int32_t color, double alpha, const ShaderPtr& shader,
                                                   bool smooth, std::int32_t blend, const math::Rectangle* clipRect,
                                                   bool flexibleLayer = false) {
        if (!(alpha > 0)) return;
        hardware::DrawCommandBatch* batch = _batch();
        if (!batch || !shader) return;
        batch->addUprightRect(texture, shader, smooth, blend, clipRect, rect.x, rect.y, rect.width, rect.height, uv,
                              scaleX, scaleY, tx, ty, color, alpha, flexibleLayer);
    }
    // prepareUprightTile with kept texture coordinates and no clip rectangle, for a quad that
    // the batch's last command takes as it is (DrawCommandBatch::addUprightRectToLast): says
    // false, having queued nothing, for any other, which the caller then draws through
    // prepareUprightTile. A draw that prepareUprightTile leaves out (no opacity, no batch or
    // shader) is done.
    [[gnu::always_inline]] bool prepareUprightTileToLast(const math::Rectangle& rect, const hardware::QuadTexCoords& uv,
                                                         double tx, double ty, double scaleX, double scaleY,
                                                         std::int32_t color, double alpha, const ShaderPtr& shader,
                                                         bool smooth, std::int32_t blend) {
        if (!(alpha > 0)) return true;
        hardware::DrawCommandBatch* batch = _batch();
        if (!batch || !shader) return true;
        return batch->addUprightRectToLast(texture.get(), shader.get(), smooth, blend, rect.width, rect.height, uv,
                                           scaleX, scaleY, tx, ty, color, alpha);
    }
    // One triangle; the texture coordinates are fractions of the texture, used as given.
    void prepareTriangle(double tx1, double ty1, double uvx1, double uvy1, double tx2, double ty2, double uvx2,
                         double uvy2, double tx3, double ty3, double uvx3, double uvy3, std::int32_t color,
                         double alpha, const ShaderPtr& shader, bool smooth, std::int32_t blend,
                         const math::Rectangle* clipRect, bool flexibleLayer = false);

    // Makes batch current and empties it (every command goes back to the free lists).
    static void startScene(hardware::DrawCommandBatch* batch);

private:
    static inline hardware::DrawCommandBatch* _currentBatch = nullptr;

    // prepareTile at an angle other than 0.
    void prepareTurnedTile(const math::Rectangle& rect, double tx, double ty, double scaleX, double scaleY,
                           double angle, std::int32_t color, double alpha, const ShaderPtr& shader, bool smooth,
                           std::int32_t blend, const math::Rectangle* clipRect, bool flexibleLayer);
};

// The source an atlas is built from: an asset id (resolved through the global asset cache), a
// texture (a new unnamed AtlasData each time) or an AtlasData itself.
class AtlasDataType {
public:
    AtlasDataType() = default;
    AtlasDataType(std::nullptr_t) {}                                // NOLINT: implicit by design
    AtlasDataType(std::shared_ptr<AtlasData> data) : _data(std::move(data)) {}  // NOLINT
    AtlasDataType(const std::string& id) : _data(fromString(id)) {}  // NOLINT
    AtlasDataType(const char* id) : _data(fromString(id)) {}         // NOLINT
    AtlasDataType(const TexturePtr& texture) : _data(fromTexture(texture)) {}  // NOLINT

    static std::shared_ptr<AtlasData> fromString(const std::string& id);
    static std::shared_ptr<AtlasData> fromTexture(const TexturePtr& texture);

    const std::shared_ptr<AtlasData>& toAtlasData() const { return _data; }
    operator const std::shared_ptr<AtlasData>&() const { return _data; }  // NOLINT

private:
    std::shared_ptr<AtlasData> _data;
};

}  // namespace rovurivo::graphics::atlas
