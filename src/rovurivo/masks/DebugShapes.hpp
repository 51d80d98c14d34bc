#pragma once
// The outline shapes the masks draw beyond those of the shared debug context. The engine's
// immediate drawing context draws them itself; any other context (one that records or drops
// shapes) gets them written in terms of the shapes it has.

#include <cmath>
#include <cstdint>

#include "rovurivo/DebugDrawContext.hpp"
#include "rovurivo/utils/DrawContext.hpp"

namespace rovurivo::masks::debugshapes {

// A segment as a band of the context's line thickness.
inline void line(DebugDrawContext& ctx, double x1, double y1, double x2, double y2) {
    if (auto* dc = dynamic_cast<utils::DrawContext*>(&ctx)) {
        dc->line(x1, y1, x2, y2);
        return;
    }
    // One filled rectangle for a horizontal or vertical segment, a run of squares one pixel
    // apart for a slanted one.
    const double t = ctx.lineThickness;
    if (y1 == y2) {
        ctx.rectFilled(std::fmin(x1, x2), y1 - t / 2, std::fabs(x2 - x1), t);
        return;
    }
    if (x1 == x2) {
        ctx.rectFilled(x1 - t / 2, std::fmin(y1, y2), t, std::fabs(y2 - y1));
        return;
    }
    const double length = std::fmax(std::fabs(x2 - x1), std::fabs(y2 - y1));
    if (!(length < 4096)) return;  // not finite, or far larger than any screen
    const int steps = int(std::ceil(length));
    for (int i = 0; i <= steps; ++i) {
        const double f = double(i) / steps;
        ctx.rectFilled(x1 + (x2 - x1) * f - t / 2, y1 + (y2 - y1) * f - t / 2, t, t);
    }
}

// A solid tile of a grid's outline at (x, y, w, h): a faint box, then a blue line on each side
// that faces open space (right, left, bottom, top).
inline void solidTile(DebugDrawContext& ctx, double x, double y, double w, double h, bool openRight, bool openLeft,
                      bool openBottom, bool openTop) {
    ctx.setColor(0xFFFFFF, 0.3);
    ctx.rect(x, y, w, h);
    ctx.setColor(0x0000FF, 1);
    if (openRight) line(ctx, x + w, y, x + w, y + h);
    if (openLeft) line(ctx, x, y, x, y + h);
    if (openBottom) line(ctx, x, y + h, x + w, y + h);
    if (openTop) line(ctx, x, y, x + w, y);
}

// A filled disc.
inline void circleFilled(DebugDrawContext& ctx, double x, double y, double radius, std::int32_t segments = 25,
                         double scaleX = 1, double scaleY = 1) {
    if (auto* dc = dynamic_cast<utils::DrawContext*>(&ctx)) {
        dc->circleFilled(x, y, radius, segments, scaleX, scaleY);
        return;
    }
    // The ring from radius - t / 2 to radius + t / 2 with t = radius and the middle radius / 2
    // covers exactly the disc from the centre to the radius.
    const double saved = ctx.lineThickness;
    ctx.lineThickness = radius;
    ctx.circle(x, y, radius / 2, segments, scaleX, scaleY);
    ctx.lineThickness = saved;
}

}  // namespace rovurivo::masks::debugshapes
