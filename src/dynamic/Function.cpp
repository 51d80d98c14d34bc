// Calling a function value and its description in errors.

#include "dynamic/Function.hpp"

#include "dynamic/ClassInfo.hpp"

namespace dynamic {

FunctionPtr makeFunction(std::string name, NativeFunction::Fn fn) {
    return std::make_shared<NativeFunction>(std::move(name), std::move(fn));
}

Dynamic BoundMethod::call(Args args) { return _member->invoke(*_self, args); }

std::string BoundMethod::describe() const {
    return "function " + (_member->owner ? std::string(_member->owner->shortName()) + "." : "") +
           _member->name;
}

}  // namespace dynamic
