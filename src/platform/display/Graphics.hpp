#pragma once
// A recorded list of vector drawing commands (fills, circles, rectangles, lines) that a display
// object carries. The platform rasterises it into bitmaps (BitmapData::draw) and paints it on
// screen for the loading screen.

#include <cstdint>
#include <vector>

#include "platform/geom/Point.hpp"

namespace platform::display {

/// Vector drawing commands of one display object.
class Graphics {
public:
    enum class Kind { Circle, Rect, Polygon, Line };
    // One shape, in the owner's local coordinates.
    struct Shape {
        Kind kind;
        std::uint32_t color;  // 0xRRGGBB
        double alpha;
        double thickness;                 // lines only
        std::vector<geom::Point> points;  // circle: centre then (radius, 0); rect: corner, size
    };

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1.0);
    void endFill();
    // A negative or NaN thickness (the default) switches lines off; 0 is a hairline. `color`
    // is 0xRRGGBB; an alpha byte given
    // in the top bits is ignored (alpha is the separate argument).
    void lineStyle(double thickness = -1, std::uint32_t color = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawCircle(double x, double y, double radius);
    void drawRect(double x, double y, double width, double height);

    const std::vector<Shape>& shapes() const noexcept { return _shapes; }

private:
    void closeFillPath();

    std::vector<Shape> _shapes;
    bool _filling = false;
    std::uint32_t _fillColor = 0;
    double _fillAlpha = 1;
    bool _lines = false;
    std::uint32_t _lineColor = 0;
    double _lineAlpha = 1;
    double _lineThickness = 0;
    geom::Point _pen;
    std::vector<geom::Point> _fillPath;
};

}  // namespace platform::display
