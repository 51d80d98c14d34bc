// The nine-slice: cutting its segments, drawing them stretched to its size, tint and alpha, and
// its members by name.

#include "rovurivo/graphics/NineSlice.hpp"

#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/Camera.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"

namespace rovurivo::graphics {


// Cuts the source once into a 3 x 3 grid of Image segments; L and R are the widths of the outer
// columns, T and B the heights of the outer rows. Each render works out the layout anew from the
// current width and height, and drawSegment then places, scales and draws each piece. Tint and
// alpha take another path: set_color and set_alpha hand them to the segments when they change. The
// cuts are not made again, so source and _sliceRect must keep matching the segments.
NineSlice::NineSlice(RegionPtr source_, std::int32_t L, std::int32_t R, std::int32_t T, std::int32_t B)
    : Graphic("rovurivo.graphics.NineSlice") {
    _clipRect->setTo(0, 0, 0, 0);
    _sliceRect.setTo(0, 0, 0, 0);
    drawCenter = true;
    scaleBorder = false;
    if (!source_) throw std::runtime_error("A nine-slice needs a source picture.");
    source = std::move(source_);
    const std::int32_t W = source->get_width(), H = source->get_height();
    // The middle takes what the borders leave: a 32 pixel wide source with L = R = 8 gives midW =
    // 16.
    const std::int32_t midW = num::sub(num::sub(W, R), L), midH = num::sub(num::sub(H, B), T);
    topL = getSegment(source, 0, 0, L, T);
    topC = getSegment(source, L, 0, midW, T);
    topR = getSegment(source, num::sub(W, R), 0, R, T);
    medL = getSegment(source, 0, T, L, midH);
    medC = getSegment(source, L, T, midW, midH);
    medR = getSegment(source, num::sub(W, R), T, R, midH);
    botL = getSegment(source, 0, num::sub(H, B), L, B);
    botC = getSegment(source, L, num::sub(H, B), midW, B);
    botR = getSegment(source, num::sub(W, R), num::sub(H, B), R, B);
    // Despite the names, width and height hold where the right column and the bottom row begin,
    // not sizes: 32 wide with L = R = 8 stores x = 8 and width = 24. render gets the right border
    // back as 32 - 24 = 8.
    _sliceRect.setTo(L, T, num::sub(W, R), num::sub(H, B));
    // The base constructor stored the tint without reaching this override; pass it on now
    // that the segments exist.
    set_color(0xFFFFFF);
    width = W;
    height = H;
    pixelSnapping = false;
}

// Image takes a zero clip width or height as the source's whole one and writes it back into the
// rectangle, so every segment gets a rectangle of its own.
NineSlice::ImagePtr NineSlice::getSegment(const RegionPtr& source, std::int32_t x, std::int32_t y,
                                          std::int32_t width, std::int32_t height) {
    auto segment = Image::create(source, std::make_shared<math::Rectangle>(x, y, width, height));
    segment->originX = 0;
    segment->originY = 0;
    return segment;
}

void NineSlice::render(const math::Vector2& point, Camera& camera) {
    const double W = source->get_width(), H = source->get_height();
    double leftWidth = floorX(camera, _sliceRect.x);
    double rightWidth = floorX(camera, W - _sliceRect.width);
    double topHeight = floorY(camera, _sliceRect.y);
    double bottomHeight = floorY(camera, H - _sliceRect.height);
    // Image::render multiplies by the screen scale, so dividing by it first keeps the border at
    // its source size on screen. Unsnapped, an 8 pixel border at screen scale 2 becomes 4 here, is
    // drawn at scaleX 4 / 8 = 0.5, and covers 0.5 * 2 * 8 = 8 screen pixels.
    if (!scaleBorder) {
        const double kx = camera.get_screenScaleX(), ky = camera.get_screenScaleY();
        leftWidth /= kx;
        rightWidth /= kx;
        topHeight /= ky;
        bottomHeight /= ky;
    }
    // The borders are taken off after their scaling, so the three columns add up to the snapped
    // width: 100 with borders of 8 leaves 84.
    const double centerWidth = floorX(camera, width) - leftWidth - rightWidth;
    const double centerHeight = floorY(camera, height) - topHeight - bottomHeight;
    const double leftX = 0, centerX = leftWidth, rightX = centerWidth + leftWidth;
    const double topY = 0, centerY = topHeight, bottomY = centerHeight + topHeight;

    drawSegment(topL, leftX, topY, leftWidth, topHeight, point, camera);
    drawSegment(topC, centerX, topY, centerWidth, topHeight, point, camera);
    drawSegment(topR, rightX, topY, rightWidth, topHeight, point, camera);
    drawSegment(medL, leftX, centerY, leftWidth, centerHeight, point, camera);
    if (drawCenter) drawSegment(medC, centerX, centerY, centerWidth, centerHeight, point, camera);
    drawSegment(medR, rightX, centerY, rightWidth, centerHeight, point, camera);
    drawSegment(botL, leftX, bottomY, leftWidth, bottomHeight, point, camera);
    drawSegment(botC, centerX, bottomY, centerWidth, bottomHeight, point, camera);
    drawSegment(botR, rightX, bottomY, rightWidth, bottomHeight, point, camera);
}

void NineSlice::drawSegment(ImagePtr held, double sx, double sy, double sw, double sh, const math::Vector2& point,
                            Camera& camera) {
    // held is a copy of the member, so the segment lives while it draws even if it is replaced.
    if (!held || !held->get_visible()) return;
    // The segment's own origin is 0, so the nine-slice's position and origin are applied here;
    // point and the camera are added by the segment's render.
    held->x = sx + floorX(camera, x) - originX;
    held->y = sy + floorY(camera, y) - originY;
    // A piece of no pixels has nothing to stretch: it covers no area rather than dividing by 0.
    const double segW = held->get_width(), segH = held->get_height();
    // The size is the distance between two snapped edges, not a snapped size, so neighbours share
    // an edge without gap or overlap. With snapping to whole units, pieces at 0 to 2.5 and 2.5 to
    // 5 become 2 and 3 wide; rounding each width down would give 2 and 2.
    held->scaleX = segW != 0 ? (floorX(camera, sx + sw) - floorX(camera, sx)) / segW : 0;
    held->scaleY = segH != 0 ? (floorY(camera, sy + sh) - floorY(camera, sy)) / segH : 0;
    if (const auto& clipRect = get_clipRect()) {
        // Moves the clip from the nine-slice's space into the segment's: x = 20 for a segment at
        // sx = 8 becomes 12. All segments share this one rectangle, so each must render before the
        // next call rewrites it.
        _clipRect->setTo(clipRect->x - sx, clipRect->y - sy, clipRect->width, clipRect->height);
        held->set_clipRect(_clipRect);
    } else {
        // Segments last from draw to draw, so an earlier clip would go on cutting them if it were
        // not cleared.
        held->set_clipRect(nullptr);
    }
    // Shader and smoothing are copied at each draw, so a change on the nine-slice shows at the
    // next one.
    held->set_shader(get_shader());
    held->smooth = smooth;
    held->render(point, camera);
}

// Drawing reads the segments' alpha, not this field, so a change must come through here. Each
// segment gets the value the one before returned, and the last result is returned; missing
// segments are skipped.
double NineSlice::set_alpha(double value) {
    alpha = value;
    double v = value;
    for (Image* s : {botR.get(), botC.get(), botL.get(), medR.get(), medC.get(), medL.get(), topR.get(), topC.get(),
                     topL.get()})
        if (s) v = s->set_alpha(v);
    return v;
}

// Passed along like alpha; a segment put in later keeps its own tint until the next call.
std::int32_t NineSlice::set_color(std::int32_t value) {
    color = value;
    std::int32_t v = value;
    for (Image* s : {botR.get(), botC.get(), botL.get(), medR.get(), medC.get(), medL.get(), topR.get(), topC.get(),
                     topL.get()})
        if (s) v = s->set_color(v);
    return v;
}

// Uses the stretched size and does not round: a width of 101 gives 50.5. Call it again after a
// resize.
void NineSlice::centerOrigin() {
    originX = width * 0.5;
    originY = height * 0.5;
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::requiredArg;
}  // namespace

// source and _sliceRect have getters only, while the segments can be replaced, which is why
// drawing and the setters check them for null.
void NineSlice::registerClass(dynamic::Registry& r) {
    r.klass<NineSlice>("rovurivo.graphics.NineSlice")
        .extends("rovurivo.Graphic")
        .factory([](Args a) -> dynamic::ObjectPtr {
            return NineSlice::create(byname::regionOf(arg(a, 0), "NineSlice"), requiredArg<std::int32_t>(a, 1, "NineSlice"),
                                     requiredArg<std::int32_t>(a, 2, "NineSlice"),
                                     requiredArg<std::int32_t>(a, 3, "NineSlice"),
                                     requiredArg<std::int32_t>(a, 4, "NineSlice"));
        })
        .field("width", &NineSlice::width)
        .field("height", &NineSlice::height)
        .field("scaleBorder", &NineSlice::scaleBorder)
        .field("drawCenter", &NineSlice::drawCenter)
        .property("source", [](NineSlice& n) { return Dynamic(n.source); })
        .field("topL", &NineSlice::topL, dynamic::NullOnMismatch{})
        .field("topC", &NineSlice::topC, dynamic::NullOnMismatch{})
        .field("topR", &NineSlice::topR, dynamic::NullOnMismatch{})
        .field("medL", &NineSlice::medL, dynamic::NullOnMismatch{})
        .field("medC", &NineSlice::medC, dynamic::NullOnMismatch{})
        .field("medR", &NineSlice::medR, dynamic::NullOnMismatch{})
        .field("botL", &NineSlice::botL, dynamic::NullOnMismatch{})
        .field("botC", &NineSlice::botC, dynamic::NullOnMismatch{})
        .field("botR", &NineSlice::botR, dynamic::NullOnMismatch{})
        .property("_sliceRect", [](NineSlice& n) { return byname::rectRecord(n._sliceRect); })
        .method("getSegment", [](NineSlice&, Args a) -> Dynamic {
            auto region = byname::regionOf(arg(a, 0), "NineSlice.getSegment");
            // Checked before the cut so that a script gets an error naming this method.
            if (!region) throw dynamic::Error("NineSlice.getSegment: a segment needs a source picture to cut");
            // The new segment is only returned; it does not join this nine-slice unless it is
            // assigned to one of the segment fields.
            return Dynamic(NineSlice::getSegment(region, requiredArg<std::int32_t>(a, 1, "NineSlice.getSegment"),
                                                 requiredArg<std::int32_t>(a, 2, "NineSlice.getSegment"),
                                                 requiredArg<std::int32_t>(a, 3, "NineSlice.getSegment"),
                                                 requiredArg<std::int32_t>(a, 4, "NineSlice.getSegment")));
        });
}

}  // namespace rovurivo::graphics
