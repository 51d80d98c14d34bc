#pragma once
// Where the debug outlines of entities and masks are drawn: a colour and alpha set before each
// shape, a line thickness, and three shapes in screen pixels. The engine's immediate drawing
// context (utils::DrawContext) implements it; this base drops the shapes.

#include <cstdint>

namespace rovurivo {

class DebugDrawContext {
public:
    virtual ~DebugDrawContext() = default;

    std::int32_t color = 0xFFFFFF;  // 0xRRGGBB
    double alpha = 1;
    double lineThickness = 1;

    void setColor(std::int32_t c, double a = 1) {
        color = c;
        alpha = a;
    }

    virtual void rectFilled(double x, double y, double width, double height) {
        (void)x, (void)y, (void)width, (void)height;
    }
    // The outline as four lines of `lineThickness`.
    virtual void rect(double x, double y, double width, double height) { (void)x, (void)y, (void)width, (void)height; }
    // A ring from radius - lineThickness / 2 to radius + lineThickness / 2 in `segments` pieces.
    virtual void circle(double x, double y, double radius, std::int32_t segments = 25, double scaleX = 1,
                        double scaleY = 1) {
        (void)x, (void)y, (void)radius, (void)segments, (void)scaleX, (void)scaleY;
    }
};

}  // namespace rovurivo
