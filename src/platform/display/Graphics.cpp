// Recording vector drawing commands: fills, lines, circles and rectangles.

#include "platform/display/Graphics.hpp"

namespace platform::display {

// Records drawing calls as a list of shapes for others to read through shapes(); no pixels are
// touched here. Lines, circles and rectangles are appended at once, while a fill outline gathers
// in _fillPath until moveTo, beginFill or endFill turns it into one polygon. Style is copied into
// each shape, so later style changes leave recorded shapes alone.
void Graphics::clear() {
    _shapes.clear();
    _filling = false;
    _lines = false;
    _pen = {};
    _fillPath.clear();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    // Closes the old outline before the colour changes, so its polygon keeps the fill it was drawn
    // with.
    closeFillPath();
    _filling = true;
    _fillColor = color & 0xFFFFFF;
    _fillAlpha = alpha;
    _fillPath.clear();
}

void Graphics::endFill() {
    closeFillPath();
    _filling = false;
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    _lines = thickness >= 0;  // a negative or NaN thickness means no lines
    _lineThickness = thickness;
    _lineColor = color & 0xFFFFFF;
    _lineAlpha = alpha;
}

void Graphics::moveTo(double x, double y) {
    closeFillPath();
    _pen = {x, y};
    if (_filling) _fillPath.push_back(_pen);
}

void Graphics::lineTo(double x, double y) {
    const geom::Point to{x, y};
    if (_lines) _shapes.push_back({Kind::Line, _lineColor, _lineAlpha, _lineThickness, {_pen, to}});
    if (_filling) {
        // The first lineTo after a close starts the outline at the pen, or its first corner would
        // be lost.
        if (_fillPath.empty()) _fillPath.push_back(_pen);
        _fillPath.push_back(to);
    }
    _pen = to;
}

void Graphics::drawCircle(double x, double y, double radius) {
    if (_filling) _shapes.push_back({Kind::Circle, _fillColor, _fillAlpha, 0, {{x, y}, {radius, 0}}});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (_filling) _shapes.push_back({Kind::Rect, _fillColor, _fillAlpha, 0, {{x, y}, {width, height}}});
    if (_lines) {
        const geom::Point p0{x, y}, p1{x + width, y}, p2{x + width, y + height}, p3{x, y + height};
        for (auto [a, b] : {std::pair{p0, p1}, {p1, p2}, {p2, p3}, {p3, p0}})
            _shapes.push_back({Kind::Line, _lineColor, _lineAlpha, _lineThickness, {a, b}});
    }
}

void Graphics::closeFillPath() {
    // Fewer than three points enclose no area and are dropped.
    if (_fillPath.size() >= 3) _shapes.push_back({Kind::Polygon, _fillColor, _fillAlpha, 0, _fillPath});
    _fillPath.clear();
}

}  // namespace platform::display
