// A timed action of an enemy's brain: its advance, and its members by name.

#include "game/scripts/ActionElem.hpp"

#include "dynamic/Registry.hpp"
#include "game/scripts/ScriptArgs.hpp"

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
            // A member missing from the list counts as null (a missing frame count as 0); one of
            // the wrong kind is refused.
            constexpr const char* made = "new scripts.ActionElem";
            return std::make_shared<ActionElem>(optional<std::string>(a, 0, made, std::string()),
                                                optional<dynamic::ArrayPtr>(a, 1, made, nullptr),
                                                optional<double>(a, 2, made, 0.0));
        })
        .field("action", &ActionElem::action)
        .field("args", &ActionElem::args)
        .field("time", &ActionElem::time)
        .field("speed", &ActionElem::speed)
        .property("done", &ActionElem::get_done)
        .method("adv", &ActionElem::adv)
        .method("reset", &ActionElem::reset)
        .method("get_done", &ActionElem::get_done);
}

}  // namespace scripts
