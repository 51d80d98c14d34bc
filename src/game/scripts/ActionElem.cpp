#include "game/scripts/ActionElem.hpp"

#include "dynamic/Registry.hpp"

namespace scripts {

ActionElem::ActionElem(std::string _action, dynamic::ArrayPtr _args, double frames)
    : action(std::move(_action)), args(std::move(_args)), time(0), speed(1.0 / frames) {}

double ActionElem::adv() {
    if (speed > 0 && time < 1) {
        time = speed + time;
        if (time > 1) time = 1;
    }
    return time;
}

void ActionElem::registerClass(dynamic::Registry& r) {
    r.klass<ActionElem>("scripts.ActionElem")
        .factory([](dynamic::Args a) {
            const dynamic::Dynamic& name = dynamic::arg(a, 0);
            return std::make_shared<ActionElem>(name.isNull() ? std::string() : name.toString(),
                                                dynamic::arg(a, 1).asArray(), dynamic::arg(a, 2).toFloat());
        })
        .property("action", [](ActionElem& e) { return e.action; },
                  [](ActionElem& e, const dynamic::Dynamic& v) { e.action = v.isNull() ? std::string() : v.toString(); })
        .field("args", &ActionElem::args)
        .field("time", &ActionElem::time)
        .field("speed", &ActionElem::speed)
        .property("done", &ActionElem::get_done)
        .method("adv", &ActionElem::adv)
        .method("reset", &ActionElem::reset)
        .method("get_done", &ActionElem::get_done);
}

}  // namespace scripts
