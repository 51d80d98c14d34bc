#include "game/scripts/ThinkLink.hpp"

#include <stdexcept>

#include "dynamic/Registry.hpp"
#include "game/scripts/ActionElem.hpp"
#include "game/scripts/ScriptArgs.hpp"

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
        .factory([](dynamic::Args a) {
            // A missing action list counts as null; anything but a list of actions is refused.
            auto acts = optional<dynamic::ArrayPtr>(a, 0, "new scripts.ThinkLink", nullptr);
            requireElements<ActionElem>(acts, "Argument 1 of new scripts.ThinkLink");
            return std::make_shared<ThinkLink>(std::move(acts));
        })
        .field("truelink", &ThinkLink::truelink)
        .field("falselink", &ThinkLink::falselink)
        .property("actions", [](ThinkLink& l) { return l.actions; },
                  [](ThinkLink& l, dynamic::ArrayPtr v) {
                      try {
                          requireElements<ActionElem>(v, "the list");
                      } catch (const dynamic::Error& bad) {
                          throw std::invalid_argument(bad.what());
                      }
                      l.actions = std::move(v);
                  })
        .method("done", &ThinkLink::done)
        .method("reset", &ThinkLink::reset)
        .method("getLink", [](ThinkLink& l, const dynamic::Dynamic& t) { return l.getLink(t.toBool()); })
        .method("makeLink", [](ThinkLink& l, const dynamic::Dynamic& t, const dynamic::Dynamic& to) {
            l.makeLink(t.toBool(), to.asObject<ThinkLink>());
        });
}

}  // namespace scripts
