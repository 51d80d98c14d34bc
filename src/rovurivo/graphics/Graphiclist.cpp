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
using byname::requiredArg;

// The children as the list's own list, read only: the list changes through add and remove,
// which keep its counts.
Dynamic childrenOf(Graphiclist& list) {
    return dynamic::listProperty(list, "rovurivo.graphics.BaseGraphicList", "children", [](Graphiclist& o) {
        std::vector<Dynamic> items;
        for (const auto& g : o.get_children()) items.emplace_back(g);
        return items;
    });
}

// Element i of a list of children: a graphic, or null for none.
Graphiclist::Ptr graphicOf(const Dynamic& v, const char* fn, std::size_t i) {
    if (v.isNull()) return nullptr;
    auto graphic = v.asObject<Graphic>();
    if (!graphic) throw dynamic::Error(std::string(fn) + ": element " + std::to_string(i + 1) + " is not a graphic");
    return graphic;
}
}  // namespace

void registerGraphiclist(dynamic::Registry& r) {
    r.klass<Graphiclist>("rovurivo.graphics.BaseGraphicList")
        .extends("rovurivo.Graphic")
        // The children given as a list of graphics (null elements are left out, as add
        // leaves them); anything else is refused.
        .factory([](Args a) -> dynamic::ObjectPtr {
            auto list = Graphiclist::create();
            const Dynamic& given = arg(a, 0);
            if (given.isNull()) return list;
            std::vector<Dynamic> items;
            if (!dynamic::listItems(given, items))
                throw dynamic::Error("BaseGraphicList: argument 1 is not a list of graphics");
            for (std::size_t i = 0; i < items.size(); ++i) list->add(graphicOf(items[i], "BaseGraphicList", i));
            return list;
        })
        .property("children", childrenOf)
        .method("get_children", [](Graphiclist& l, Args) -> Dynamic { return childrenOf(l); })
        .property("count", &Graphiclist::get_count)
        .method("add", [](Graphiclist& l, Args a) -> Dynamic {
            return Dynamic(l.add(requiredArg<Graphiclist::Ptr>(a, 0, "BaseGraphicList.add")));
        })
        .method("remove", [](Graphiclist& l, Args a) -> Dynamic {
            return Dynamic(l.remove(requiredArg<Graphiclist::Ptr>(a, 0, "BaseGraphicList.remove")));
        })
        .method("removeAt", &Graphiclist::removeAt)
        .method("removeAll", &Graphiclist::removeAll)
        .method("get", [](Graphiclist& l, Args a) -> Dynamic {
            return Dynamic(l.get(requiredArg<std::int32_t>(a, 0, "BaseGraphicList.get")));
        })
        .method("updateCheck", &Graphiclist::updateCheck);
}

}  // namespace rovurivo::graphics
