#pragma once
// A single picture: one drawable region drawn with its own angle, uniform and per-axis scale
// and flips, on top of everything a Graphic has. The region may be a whole texture, an atlas
// rectangle, a tile, a set of resolutions, or a part of one of these cut out at construction.
// Spritemap shows its frames by replacing the region; NineSlice draws nine of these.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "rovurivo/Graphic.hpp"
#include "rovurivo/ImageType.hpp"
#include "rovurivo/graphics/atlas/IAtlasRegion.hpp"
#include "rovurivo/math/Rectangle.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::graphics {

class Image : public Graphic {
public:
    using RegionPtr = std::shared_ptr<atlas::IAtlasRegion>;
    using RectPtr = std::shared_ptr<math::Rectangle>;

    static void registerClass(dynamic::Registry& registry);

    // source: the picture (callers convert asset ids, textures, tile atlases and lists to one
    // region first); null only for subclasses that set _region themselves.
    // clipRect: the part of the source to show, in the source's pixels. A zero width or height
    // stands for the source's whole width or height and is written back into clipRect, which
    // becomes the image's _sourceRect (the caller's object, not a copy).
    explicit Image(const ImageType& source = ImageType(SourceRegion()), RectPtr clipRect = nullptr)
        : Image("rovurivo.graphics.Image", source.region(), std::move(clipRect)) {}
    static std::shared_ptr<Image> create(const ImageType& source = ImageType(SourceRegion()),
                                         RectPtr clipRect = nullptr) {
        return Graphic::make<Image>(source, std::move(clipRect));
    }
    // No picture (null must not be taken for an asset id).
    explicit Image(std::nullptr_t, RectPtr clipRect = nullptr)
        : Image("rovurivo.graphics.Image", nullptr, std::move(clipRect)) {}
    static std::shared_ptr<Image> create(std::nullptr_t, RectPtr clipRect = nullptr) {
        return Graphic::make<Image>(nullptr, std::move(clipRect));
    }
    // Any region type directly (a source conversion takes only the interface pointer).
    template <class R, std::enable_if_t<std::is_base_of_v<atlas::IAtlasRegion, R>, int> = 0>
    explicit Image(const std::shared_ptr<R>& source, RectPtr clipRect = nullptr)
        : Image("rovurivo.graphics.Image", RegionPtr(source), std::move(clipRect)) {}
    template <class R, std::enable_if_t<std::is_base_of_v<atlas::IAtlasRegion, R>, int> = 0>
    static std::shared_ptr<Image> create(const std::shared_ptr<R>& source, RectPtr clipRect = nullptr) {
        return Graphic::make<Image>(source, std::move(clipRect));
    }

    // What a draw reads, right after the graphic's own fields: the flips first, in the space
    // behind the graphic's flags; the region last, so that what a draw reads ends with its
    // stored pointer (the count block's address, which a draw does not read, comes after it).
    bool flipX = false;
    bool flipY = false;
    double angle = 0;
    double scale = 1;
    double scaleX = 1;
    double scaleY = 1;
    RegionPtr _region;

    // The part of the source the image shows, in the source's pixels: the caller's clip
    // rectangle (that very object), or (0, 0, width, height) of the region the image was made
    // with ((0, 0, 1, 1) without one). The latter is held as its two sizes until the rectangle
    // object is first asked for here; from then on that object is the source rectangle. While
    // the sizes are the region's own (the common case: a sprite map's change of frame keeps
    // them so), nothing is stored for them.
    const RectPtr& get_sourceRect();
    // The source rectangle's values, without making its object.
    math::Rectangle sourceRectValue() const {
        const RectPtr* rect = madeSourceRect();
        return rect ? **rect : math::Rectangle(0, 0, sourceWidth(), sourceHeight());
    }
    // Replaces the region, keeping the source rectangle as it was.
    void replaceRegion(RegionPtr region);
    // Sets the source rectangle's width and height (a sprite map's change of frame).
    void setSourceSize(std::int32_t width, std::int32_t height);

    // Restores the drawing defaults: angle 0, scales 1, origin (0, 0), opaque, white.
    void init();
    // Origin at the centre of the picture, in whole pixels.
    void centerOrigin() override;
    // Moves the origin to the centre and the position by the old origin minus the new one.
    void centerOO();

    // The region's size; 0 while there is no region.
    std::int32_t get_width() const;
    std::int32_t get_height() const;
    double get_scaledWidth() const;
    // Sets scaleX so that the scaled width is w and returns the new scaleX. A picture of zero
    // width (or a zero scale) cannot be scaled to a width: scaleX is kept as it is.
    double set_scaledWidth(double w);
    double get_scaledHeight() const;
    double set_scaledHeight(double h);

    // "[<class> <width> x <height>]".
    std::string toString() const;

    // Draws the region once: through draw when angle is exactly 0, else through drawMatrix.
    // Draws nothing while there is no region.
    void render(const math::Vector2& point, Camera& camera) override;

    // A filled white rectangle picture, tinted by color, of its own new texture. Fails with
    // "Illegal rect, sizes cannot be 0." for a zero size.
    static std::shared_ptr<Image> createRect(std::int32_t width, std::int32_t height, std::int32_t color = 0xFFFFFF,
                                             double alpha = 1);
    // A filled white disc of radius `radius` in a transparent square of twice that side,
    // tinted by color. Fails with "Illegal circle, radius cannot be 0." for radius 0.
    static std::shared_ptr<Image> createCircle(std::int32_t radius, std::int32_t color = 0xFFFFFF,
                                               double alpha = 1);

protected:
    Image(std::string className, RegionPtr source, RectPtr clipRect);

private:
    // The source rectangle's sizes while it has no object: the region's (1 x 1 without one),
    // unless other sizes were stored (out of line, in the graphic's rarely used part, as the
    // object is).
    std::int32_t regionWidth() const;
    std::int32_t regionHeight() const;
    bool sourceSizeStored() const { return _extra && _extra->sourceSizeSet; }
    std::int32_t sourceWidth() const { return sourceSizeStored() ? _extra->sourceWidth : regionWidth(); }
    std::int32_t sourceHeight() const { return sourceSizeStored() ? _extra->sourceHeight : regionHeight(); }
    const RectPtr* madeSourceRect() const { return _extra && _extra->sourceRect ? &_extra->sourceRect : nullptr; }
    // Draws the picture at the angle 0 with its top-left corner at (x, y) on the screen.
    void drawUpright(double x, double y, double scaleX, double scaleY, const math::Rectangle* clip);
    // render's steps for every picture (out of line): the common case's are render's own.
    [[gnu::noinline]] void renderGeneral(const math::Vector2& point, Camera& camera);
    // drawUpright without a clip rectangle (out of line).
    [[gnu::noinline]] void drawUprightElsewhere(double x, double y, double scaleX, double scaleY);
    // render for a picture snapped to the pixel grid or drawn at an angle (out of line).
    void renderSnappedOrTurned(const math::Vector2& point, Camera& camera);
};

}  // namespace rovurivo::graphics
