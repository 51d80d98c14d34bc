// The graphic list's members by name.

#include "rovurivo/graphics/Graphiclist.hpp"

#include "dynamic/Registry.hpp"
#include "rovurivo/ByName.hpp"

namespace rovurivo::graphics {

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;
using byname::flag;
using byname::number;
}  // namespace

void registerGraphiclist(dynamic::Registry& r) {
    r.klass<Graphiclist>("rovurivo.graphics.BaseGraphicList")
        .extends("rovurivo.Graphic")
        .factory([](Args a) -> dynamic::ObjectPtr {
            auto list = Graphiclist::create();
            if (auto items = arg(a, 0).asArray())
                for (const auto& item : *items) list->add(item.asObject<Graphic>());
            return list;
        })
        // Read only: the list changes through add and remove, which keep its counts.
        .property("children", [](Graphiclist& l) {
            return dynamic::listProperty(l, "rovurivo.graphics.BaseGraphicList", "children", [](Graphiclist& o) {
                std::vector<Dynamic> items;
                for (const auto& g : o.get_children()) items.emplace_back(g);
                return items;
            });
        })
        .property("count", &Graphiclist::get_count)
        .method("add", [](Graphiclist& l, Args a) -> Dynamic { return Dynamic(l.add(arg(a, 0).asObject<Graphic>())); })
        .method("remove", [](Graphiclist& l, Args a) -> Dynamic {
            return Dynamic(l.remove(arg(a, 0).asObject<Graphic>()));
        })
        .method("removeAt", &Graphiclist::removeAt)
        .method("removeAll", &Graphiclist::removeAll)
        .method("get", [](Graphiclist& l, Args a) -> Dynamic { return Dynamic(l.get(arg(a, 0).toInt())); })
        .method("updateCheck", &Graphiclist::updateCheck);
}

}  // namespace rovurivo::graphics
