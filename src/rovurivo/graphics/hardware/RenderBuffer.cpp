// The vertex stream of a draw call: growing the buffer, writing records and custom attribute
// blocks, quads from a command's own records, the shared quad indices, and the upload to GL.

#include "rovurivo/graphics/hardware/RenderBuffer.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "num/Numbers.hpp"
#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/shader/Shader.hpp"

namespace rovurivo::graphics::hardware {

using platform::gl::GL;

RenderBuffer::RenderBuffer() { init(); }

void RenderBuffer::init() { glBuffer = platform::gl::makeBuffer(); }

std::int32_t RenderBuffer::resize(std::int32_t length, std::int32_t minChunks, std::int32_t chunkSize) {
    if (chunkSize == 0) return 0;
    const std::int32_t chunks = num::toInt(2.0 * length / chunkSize);
    return num::toInt(static_cast<double>(chunkSize) * std::max(chunks, minChunks));
}

void RenderBuffer::ensureSize(std::int32_t triangles, std::int32_t floatsPerTriangle) {
    if (glBuffer == 0) {
        _bytes.reset();
        _length = 0;
        init();
    }
    const std::int64_t needed = static_cast<std::int64_t>(triangles) * floatsPerTriangle;
    if (_length < needed) {
        const std::int32_t elements = resize(_length, triangles, floatsPerTriangle);
        // The new array is made by the first write that needs it (bytes()); the GL store gets
        // its size now, its contents with each upload.
        _bytes.reset();
        _length = elements;
        use();
        GL::context().bufferData(GL::ARRAY_BUFFER, static_cast<std::size_t>(elements) * 4, nullptr, GL::DYNAMIC_DRAW);
    }
}

void RenderBuffer::use() {
    GL::context().bindBuffer(GL::ARRAY_BUFFER, glBuffer.get());
    byteOffset = 0;
    _stream = nullptr;
}

const std::uint8_t* RenderBuffer::streamData() const {
    if (!_stream) return bytes();
    // Inspection of a stream of quad blocks: their records, one after the other, in the array.
    std::uint8_t* at = bytes();
    const std::int64_t end = std::clamp<std::int64_t>(byteOffset, 0, static_cast<std::int64_t>(_length) * 4);
    const auto recordBytes = static_cast<std::int64_t>(QuadBlock::recordBytes(_stream->quadLayout()));
    std::int64_t offset = 0;
    for (std::size_t b = 0; b < _stream->quadBlockCount() && offset < end; ++b) {
        const QuadBlock& block = _stream->quadBlocks()[b];
        const std::int64_t n = std::min<std::int64_t>(block.count * recordBytes, end - offset);
        std::memcpy(at + offset, block.bytes, static_cast<std::size_t>(n));
        offset += n;
    }
    return at;
}

// Writes beyond the array's end are dropped: the sizing order never lets a stream get there.
void RenderBuffer::putWord(std::uint32_t word) {
    if (byteOffset >= 0 && byteOffset + 4 <= _length * 4) {
        std::uint8_t* at = bytes() + byteOffset;
        at[0] = static_cast<std::uint8_t>(word);
        at[1] = static_cast<std::uint8_t>(word >> 8);
        at[2] = static_cast<std::uint8_t>(word >> 16);
        at[3] = static_cast<std::uint8_t>(word >> 24);
    }
    byteOffset += 4;
}

void RenderBuffer::addFloat(double v) { putWord(std::bit_cast<std::uint32_t>(static_cast<float>(v))); }

void RenderBuffer::addVec(double x, double y) {
    addFloat(x);
    addFloat(y);
}

void RenderBuffer::addInt(std::int32_t value) { putWord(static_cast<std::uint32_t>(value)); }

void RenderBuffer::addVertexAttribData(const std::vector<shader::Attribute*>& attribs, std::int32_t nbVertices) {
    for (shader::Attribute* attribute : attribs) {
        const std::int64_t count = static_cast<std::int64_t>(attribute->valuesPerElement) * nbVertices;
        for (std::int64_t i = 0; i < count; ++i) addFloat(attribute->nextValue());
    }
}

void RenderBuffer::updateGraphicsCard() {
    // The array keeps the size of the largest stream so far: only this stream's bytes go up.
    const std::int64_t written = std::clamp<std::int64_t>(byteOffset, 0, static_cast<std::int64_t>(_length) * 4);
    if (written <= 0) return;
    if (!_stream) {
        GL::context().bufferSubData(GL::ARRAY_BUFFER, 0, static_cast<std::size_t>(written), bytes());
        return;
    }
    // A stream of quad records goes up block by block, from where the command keeps them.
    const auto recordBytes = static_cast<std::int64_t>(QuadBlock::recordBytes(_stream->quadLayout()));
    std::int64_t offset = 0;
    for (std::size_t b = 0; b < _stream->quadBlockCount() && offset < written; ++b) {
        const QuadBlock& block = _stream->quadBlocks()[b];
        const std::int64_t n = std::min<std::int64_t>(block.count * recordBytes, written - offset);
        if (n > 0)
            GL::context().bufferSubData(GL::ARRAY_BUFFER, static_cast<std::size_t>(offset),
                                        static_cast<std::size_t>(n), block.bytes);
        offset += n;
    }
}

std::uint32_t RenderBuffer::colorWord(std::int32_t color, double alpha) {
    return DrawTriangle::colorWord(color, alpha);
}

namespace {

// Stores a word's bytes as they are (little-endian machine: the layout the stream is in).
template <typename T>
inline std::uint8_t* put(std::uint8_t* at, T v) {
    static_assert(sizeof(T) == 4);
    std::memcpy(at, &v, 4);
    return at + 4;
}

}  // namespace

template <bool UV, bool Color>
void RenderBuffer::writeRecords(DrawCommand& drawCommand) {
    constexpr std::int64_t recordBytes = 8 + (UV ? 8 : 0) + (Color ? 4 : 0);
    TriangleIterator& it = drawCommand.get_triangles();
    // The whole stream fits when the command's count is right (the sizing order sees to it):
    // then the records are stored straight, with one check per triangle against the end.
    // Otherwise, word by word through the checked writer, which drops what does not fit.
    const std::int64_t end = static_cast<std::int64_t>(_length) * 4;
    if constexpr (std::endian::native == std::endian::little) {
        if (byteOffset >= 0 && byteOffset + drawCommand.triangleCount * 3 * recordBytes <= end) {
            std::uint8_t* const base = bytes();
            std::uint8_t* at = base + byteOffset;
            std::uint8_t* const last = base + end - 3 * recordBytes;
            while (it.hasNext() && at <= last) {
                const DrawTriangle& t = *it.next();
                at = put(put(at, t.tx1), t.ty1);
                if constexpr (UV) at = put(put(at, t.uvx1), t.uvy1);
                if constexpr (Color) at = put(at, t.color);
                at = put(put(at, t.tx2), t.ty2);
                if constexpr (UV) at = put(put(at, t.uvx2), t.uvy2);
                if constexpr (Color) at = put(at, t.color);
                at = put(put(at, t.tx3), t.ty3);
                if constexpr (UV) at = put(put(at, t.uvx3), t.uvy3);
                if constexpr (Color) at = put(at, t.color);
            }
            byteOffset = static_cast<std::int32_t>(at - base);
            if (!it.hasNext()) return;
        }
    }
    while (it.hasNext()) {
        const DrawTriangle& t = *it.next();
        const auto word = static_cast<std::uint32_t>(t.color);
        addVec(t.tx1, t.ty1);
        if constexpr (UV) addVec(t.uvx1, t.uvy1);
        if constexpr (Color) putWord(word);
        addVec(t.tx2, t.ty2);
        if constexpr (UV) addVec(t.uvx2, t.uvy2);
        if constexpr (Color) putWord(word);
        addVec(t.tx3, t.ty3);
        if constexpr (UV) addVec(t.uvx3, t.uvy3);
        if constexpr (Color) putWord(word);
    }
}

namespace {

// Whether records in `layout` are, as they lie, the stream of records with texture coordinates
// and with the colour word or without it.
constexpr bool isStream(QuadLayout layout, bool uv, bool color) {
    return uv && (color ? layout == QuadLayout::Coloured : layout == QuadLayout::White);
}

}  // namespace

template <bool UV, bool Color>
void RenderBuffer::writeQuadRecords(const DrawCommand& drawCommand) {
    std::uint8_t* const base = bytes();
    std::uint8_t* at = base + byteOffset;
    const QuadLayout layout = drawCommand.quadLayout();
    const QuadBlock* blocks = drawCommand.quadBlocks();
    for (std::size_t b = 0; b < drawCommand.quadBlockCount(); ++b) {
        const QuadBlock& block = blocks[b];
        if (isStream(layout, UV, Color)) {
            // The records are the stream: one copy of the block.
            const std::size_t n = static_cast<std::size_t>(block.count) * QuadBlock::recordBytes(layout);
            std::memcpy(at, block.bytes, n);
            at += n;
        } else {
            // The plain way, for every layout: each corner's words, a white quad's colour word
            // made again.
            for (std::int32_t q = 0; q < block.count; ++q) {
                for (const QuadVertex& c : block.record(q, layout).corner) {
                    at = put(put(at, c.x), c.y);
                    if constexpr (UV) at = put(put(at, c.u), c.v);
                    if constexpr (Color) at = put(at, c.color);
                }
            }
        }
    }
    byteOffset = static_cast<std::int32_t>(at - base);
}

bool RenderBuffer::prepareQuads(DrawCommand& drawCommand, bool uv, bool color) {
    if constexpr (std::endian::native != std::endian::little) return false;
    // Only quads held as records are streamed four records a quad; a command whose triangles
    // are in its chain is streamed triangle by triangle.
    if (drawCommand.quadCount() == 0) return false;
    const std::int64_t records = static_cast<std::int64_t>(drawCommand.quadCount()) * 4;
    const std::int64_t recordBytes = 8 + (uv ? 8 : 0) + (color ? 4 : 0);
    if (byteOffset < 0 || byteOffset + records * recordBytes > static_cast<std::int64_t>(_length) * 4) return false;
    if (isStream(drawCommand.quadLayout(), uv, color) && byteOffset == 0) {
        // The records are the stream: the upload reads them where they are.
        static_assert(sizeof(QuadRecord) == 4 * 20 && sizeof(WhiteQuadRecord) == 4 * 16);
        _stream = &drawCommand;
        byteOffset = static_cast<std::int32_t>(records * recordBytes);
    } else if (uv && color) {
        writeQuadRecords<true, true>(drawCommand);
    } else if (uv) {
        writeQuadRecords<true, false>(drawCommand);
    } else if (color) {
        writeQuadRecords<false, true>(drawCommand);
    } else {
        writeQuadRecords<false, false>(drawCommand);
    }
    return true;
}

void RenderBuffer::bindQuadIndices() {
    auto& gl = GL::context();
    if (_quadIndices.isCurrent()) {
        gl.bindBuffer(GL::ELEMENT_ARRAY_BUFFER, _quadIndices.get());
        return;
    }
    _quadIndices = platform::gl::makeBuffer();
    std::vector<std::uint16_t> indices;
    indices.reserve(static_cast<std::size_t>(kQuadsPerDraw) * 6);
    for (std::int32_t q = 0; q < kQuadsPerDraw; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        for (const std::uint16_t k : {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                      static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 1),
                                      static_cast<std::uint16_t>(b + 3)})
            indices.push_back(k);
    }
    gl.bindBuffer(GL::ELEMENT_ARRAY_BUFFER, _quadIndices.get());
    gl.bufferData(GL::ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(), GL::STATIC_DRAW);
}

void RenderBuffer::prepareVertexOnly(DrawCommand& drawCommand) { writeRecords<false, false>(drawCommand); }
void RenderBuffer::prepareVertexAndColor(DrawCommand& drawCommand) { writeRecords<false, true>(drawCommand); }
void RenderBuffer::prepareVertexAndUV(DrawCommand& drawCommand) { writeRecords<true, false>(drawCommand); }
void RenderBuffer::prepareVertexUVandColor(DrawCommand& drawCommand) { writeRecords<true, true>(drawCommand); }

}  // namespace rovurivo::graphics::hardware
