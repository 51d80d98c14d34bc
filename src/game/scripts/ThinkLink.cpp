// A link of an enemy's brain: its actions and its true and false links; its members by name.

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
        .method("getLink", [](ThinkLink& l, dynamic::Args a) {
            return dynamic::Dynamic(l.getLink(required<bool>(a, 0, "scripts.ThinkLink.getLink")));
        })
        // A successor that is not a link is stored as null.
        .method("makeLink", [](ThinkLink& l, dynamic::Args a) {
            constexpr const char* op = "scripts.ThinkLink.makeLink";
            const bool type = required<bool>(a, 0, op);
            l.makeLink(type, required<dynamic::Dynamic>(a, 1, op).asObject<ThinkLink>());
            return dynamic::Dynamic();
        });
}

}  // namespace scripts
