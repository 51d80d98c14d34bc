#pragma once
// What the render functions share by name (the behaviour scripts): the interface, a
// constructor over a track transform, `axisDef` (only a track transform is kept; anything else
// leaves the function without one), and `preRender`/`postRender`, whose entity must be a game
// entity (null is a missing object). Each class adds its own fields to the builder returned.

#include <memory>
#include <stdexcept>
#include <string_view>

#include "dynamic/Registry.hpp"
#include "game/entities/VtEntity.hpp"
#include "game/renderFunctions/BendTransform.hpp"

namespace renderFunctions {

inline entities::VtEntity& renderedEntity(dynamic::Args a) {
    const dynamic::Dynamic& v = dynamic::arg(a, 0);
    if (v.isNull()) throw std::runtime_error("Null Object Reference");
    auto e = v.asObject<entities::VtEntity>();
    if (!e) throw std::runtime_error("Invalid Cast");
    return *e;
}

template <class F>
dynamic::ClassBuilder<F> registerRenderFunc(dynamic::Registry& r, std::string_view name) {
    using dynamic::Args;
    using dynamic::Dynamic;
    r.interfaceType("renderFunctions.IRenderFunc");
    auto b = r.klass<F>(name);
    b.implements("renderFunctions.IRenderFunc")
        .factory([](Args a) { return std::make_shared<F>(dynamic::arg(a, 0).asObject<BendTransform>()); })
        .field("axisDef", &F::axisDef, dynamic::nullOnMismatch)
        .method("preRender", [](F& f, Args a) -> Dynamic {
            f.preRender(renderedEntity(a));
            return {};
        })
        .method("postRender", [](F& f, Args a) -> Dynamic {
            f.postRender(renderedEntity(a));
            return {};
        });
    return b;
}

}  // namespace renderFunctions
