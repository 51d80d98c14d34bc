#pragma once
// The vertex data of one draw call: a client-side array of 32-bit words and the GL buffer it is
// uploaded to. One buffer serves every draw command; it only grows, at least doubling.
//
// The stream of a command with N vertices: N interleaved records (x, y, [u, v], [colour word])
// followed by one block per enabled custom attribute. Words are little-endian; a colour word is
// the alpha byte above the triangle's 0xRRGGBB, stored as raw integer bits.
//
// A command that holds its quads as records (all its triangles are quads: see
// DrawCommand::addQuad), and whose shader has no custom attribute enabled, is streamed as four
// records a quad (top left, top right, bottom left, bottom right), uploaded from the command's
// blocks of records as they are when the stream starts the buffer and the records' layout is
// the stream's (coloured records for a program that reads colour, white ones for one that
// does not: DrawCommand's QuadLayout), else written record by record, and drawn
// through a fixed buffer of 16-bit indices that cuts each quad into its two triangles, in the
// order and with the corners they were queued with: the driver then transforms and fetches two
// thirds of the vertices a quad that six records a quad would make it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gl/GLObject.hpp"

namespace rovurivo::graphics::shader {
class Attribute;
}

namespace rovurivo::graphics::hardware {

class DrawCommand;
class DrawTriangle;

class RenderBuffer {
public:
    RenderBuffer();  // creates the GL buffer object; needs a current context

    platform::gl::BufferObject glBuffer;  // deleted with the buffer
    std::int32_t byteOffset = 0;

    void init();
    // Makes sure the array holds at least triangles x floatsPerTriangle floats.
    void ensureSize(std::int32_t triangles, std::int32_t floatsPerTriangle);
    // Binds the GL buffer and rewinds the write position.
    void use();
    void addFloat(double v);
    void addVec(double x, double y);
    void addInt(std::int32_t value);
    void addVertexAttribData(const std::vector<shader::Attribute*>& attribs, std::int32_t nbVertices);
    // Uploads the bytes written since use() (the start of the array up to the write position).
    void updateGraphicsCard();

    void prepareVertexOnly(DrawCommand& drawCommand);
    void prepareVertexAndColor(DrawCommand& drawCommand);
    void prepareVertexAndUV(DrawCommand& drawCommand);
    void prepareVertexUVandColor(DrawCommand& drawCommand);
    // The four records a quad of a command that holds its quads as records (see above); false,
    // with nothing written, when it holds none or the stream would not fit the array (then the
    // caller writes the triangles one by one). Where the records are already the stream (of
    // position, texture coordinates and colour, or of the first two) nothing is copied, and
    // the upload reads the command's records (the command must outlive the upload).
    bool prepareQuads(DrawCommand& drawCommand, bool uv, bool color);

    // Quads one index buffer draw reaches: 16-bit indices name at most 65 536 vertices.
    static constexpr std::int32_t kQuadsPerDraw = 16384;
    // Binds the index buffer of kQuadsPerDraw quads to GL's element array, making and filling
    // it first in the current context when it has not been.
    void bindQuadIndices();

    // Number of floats the array holds (0 before the first growth).
    std::int32_t get_length() const { return _length; }
    // The array's bytes (null before the first growth); for inspection.
    const std::uint8_t* bytesData() const { return bytes(); }
    // The bytes updateGraphicsCard sends: the array's, or a command's quad records (copied
    // into the array, one block after the other, for this inspection only).
    const std::uint8_t* streamData() const;

    // The growth rule: trunc(chunkSize x max(trunc(2 x length / chunkSize), minChunks)).
    static std::int32_t resize(std::int32_t length, std::int32_t minChunks, std::int32_t chunkSize);

    // The colour word of a triangle: the opacity as the top byte over the colour's low 24 bits.
    static std::uint32_t colorWord(std::int32_t color, double alpha);

private:
    template <bool UV, bool Color>
    void writeRecords(DrawCommand& drawCommand);
    template <bool UV, bool Color>
    void writeQuadRecords(const DrawCommand& drawCommand);
    void putWord(std::uint32_t word);
    // The array's storage, made at its length on the first write after a growth: a stream of
    // quad records is uploaded from the command's own records, so a renderer that draws only
    // those never holds a copy of them. Null while the length is 0.
    std::uint8_t* bytes() const {
        if (!_bytes && _length > 0) _bytes = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(_length) * 4);
        return _bytes.get();
    }

    platform::gl::BufferObject _quadIndices;
    mutable std::unique_ptr<std::uint8_t[]> _bytes;
    std::int32_t _length = 0;
    // The command whose quad records are the stream when it is not the array (see
    // prepareQuads); cleared by use().
    const DrawCommand* _stream = nullptr;
};

}  // namespace rovurivo::graphics::hardware
