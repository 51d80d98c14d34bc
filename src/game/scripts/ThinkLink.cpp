#include "game/scripts/ThinkLink.hpp"

#include "dynamic/Registry.hpp"
#include "game/scripts/ActionElem.hpp"

namespace scripts {

ThinkLink::ThinkLink(dynamic::ArrayPtr acts) : actions(std::move(acts)) {}

void ThinkLink::makeLink(bool type, std::shared_ptr<ThinkLink> to) {
    if (type)
        truelink = std::move(to);
    else
        falselink = std::move(to);
}

bool ThinkLink::done() const {
    if (!actions) return true;
    for (const auto& a : *actions) {
        auto e = a.asObject<ActionElem>();
        if (e && !e->get_done()) return false;
    }
    return true;
}

void ThinkLink::reset() {
    if (!actions) return;
    for (const auto& a : *actions)
        if (auto e = a.asObject<ActionElem>()) e->reset();
}

void ThinkLink::registerClass(dynamic::Registry& r) {
    r.klass<ThinkLink>("scripts.ThinkLink")
        .factory([](dynamic::Args a) { return std::make_shared<ThinkLink>(dynamic::arg(a, 0).asArray()); })
        .field("truelink", &ThinkLink::truelink, dynamic::nullOnMismatch)
        .field("falselink", &ThinkLink::falselink, dynamic::nullOnMismatch)
        .field("actions", &ThinkLink::actions)
        .method("done", &ThinkLink::done)
        .method("reset", &ThinkLink::reset)
        .method("getLink", [](ThinkLink& l, const dynamic::Dynamic& t) { return l.getLink(t.toBool()); })
        .method("makeLink", [](ThinkLink& l, const dynamic::Dynamic& t, const dynamic::Dynamic& to) {
            l.makeLink(t.toBool(), to.asObject<ThinkLink>());
        });
}

}  // namespace scripts
