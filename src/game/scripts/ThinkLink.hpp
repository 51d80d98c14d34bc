#pragma once
// A link of a script-driven enemy's brain: timed actions that run side by side, and the links
// to follow when the verdict of a thinking pass is true or false. Links may form cycles.

#include <memory>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace scripts {

class ThinkLink : public dynamic::Object {
public:
    // acts: the list itself, shared with the caller (a list of ActionElem).
    explicit ThinkLink(dynamic::ArrayPtr acts);

    std::shared_ptr<ThinkLink> truelink;
    std::shared_ptr<ThinkLink> falselink;
    dynamic::ArrayPtr actions;

    void makeLink(bool type, std::shared_ptr<ThinkLink> to);
    std::shared_ptr<ThinkLink> getLink(bool type) const { return type ? truelink : falselink; }
    // Every action done (a link without actions is done).
    bool done() const;
    void reset();

    static void registerClass(dynamic::Registry& registry);
};

}  // namespace scripts
