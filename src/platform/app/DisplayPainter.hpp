#pragma once
// Paints the display list's bitmaps and vector drawings with GL (the loading screen is drawn
// with it before the engine exists), and calls the render callback of each OpenGLView in
// display order.

#include "platform/display/DisplayObject.hpp"
#include "platform/gl/GLObject.hpp"

namespace platform::display {
class Graphics;
class BitmapData;
}  // namespace platform::display

namespace platform::app {

/// Draws one frame of the display list into the bound frame buffer.
class DisplayPainter {
public:
    DisplayPainter() = default;
    ~DisplayPainter();
    DisplayPainter(const DisplayPainter&) = delete;
    DisplayPainter& operator=(const DisplayPainter&) = delete;

    // Draws `root` and its subtree over a width×height frame buffer.
    void paint(gl::GLContext& gl, display::DisplayObject& root, int width, int height);

private:
    void walk(display::DisplayObject& obj, const geom::Matrix& parent, double alpha);
    void drawGraphics(const display::Graphics& g, const geom::Matrix& m, double alpha);
    void drawBitmap(display::BitmapData& bmp, const geom::Matrix& m, double alpha, bool smooth);
    void fillTriangles(const float* xy, int vertices, std::uint32_t rgb, double alpha);
    bool ensurePrograms();

    gl::GLContext* _gl = nullptr;
    std::uint64_t _serial = 0;
    int _width = 0;
    int _height = 0;
    gl::ProgramObject _colorProgram;
    gl::ProgramObject _textureProgram;
    gl::BufferObject _buffer;
};

}  // namespace platform::app
