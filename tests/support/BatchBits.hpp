#pragma once
// What a draw-command batch holds, for tests that compare two ways of queueing the same draws
// bit for bit.

#include <bit>
#include <cstdint>
#include <vector>

#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/hardware/DrawCommandBatch.hpp"

namespace testsupport {

// Everything a command's triangles hold, in order, as the look-back and the renderer read them.
inline std::vector<std::vector<double>> triangleValues(rovurivo::graphics::hardware::DrawCommand& c) {
    std::vector<std::vector<double>> out;
    for (auto& it = c.get_triangles(); it.hasNext();) {
        const auto* t = it.next();
        out.push_back({t->tx1, t->ty1, t->uvx1, t->uvy1, t->tx2, t->ty2, t->uvx2, t->uvy2, t->tx3, t->ty3, t->uvx3,
                       t->uvy3, static_cast<double>(t->color), t->alpha});
    }
    return out;
}

// Everything a batch holds, as bits: per command its triangles (as the renderer and the look-back
// read them), its quad records as stored, its counts, tint and bounds.
inline std::vector<std::uint64_t> batchBits(rovurivo::graphics::hardware::DrawCommandBatch& batch) {
    using namespace rovurivo::graphics::hardware;
    std::vector<std::uint64_t> bits;
    auto put = [&](double d) { bits.push_back(std::bit_cast<std::uint64_t>(d)); };
    for (auto& it = batch.iterator(); it.hasNext();) {
        DrawCommand& c = *it.next();
        bits.push_back(0xC0C0C0C0u);  // a command starts
        for (const auto& t : triangleValues(c))
            for (const double d : t) put(d);
        for (std::size_t b = 0; b < c.quadBlockCount(); ++b) {
            const QuadBlock& block = c.quadBlocks()[b];
            for (std::int32_t q = 0; q < block.count; ++q)
                for (const QuadVertex& v : block.record(q, c.quadLayout()).corner)
                    for (const float f : {v.x, v.y, v.u, v.v}) bits.push_back(std::bit_cast<std::uint32_t>(f));
        }
        bits.insert(bits.end(), {static_cast<std::uint64_t>(c.triangleCount), static_cast<std::uint64_t>(c.quadTriangles),
                                 static_cast<std::uint64_t>(c.quadCount()), static_cast<std::uint64_t>(c.tinted)});
        for (const double d : {c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height}) put(d);
    }
    return bits;
}

}  // namespace testsupport
