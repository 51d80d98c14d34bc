#pragma once
// Function values. A Function is called with one argument list and returns a Dynamic (null
// when it has nothing to return). NativeFunction wraps C++ code; BoundMethod is a registered
// method read from an object by name, bound to that object. Other callables (the script
// interpreter's closures) derive from Function and override call().

#include <functional>
#include <string>

#include "dynamic/Dynamic.hpp"

namespace dynamic {

struct Member;

class Function {
public:
    virtual ~Function() = default;
    virtual Dynamic call(Args args) = 0;
    // A short description for error messages and the text form ("function Ease.quadIn").
    virtual std::string describe() const { return "function"; }

protected:
    Function() = default;
    Function(const Function&) = default;
    Function& operator=(const Function&) = default;
};

class NativeFunction final : public Function {
public:
    using Fn = std::function<Dynamic(Args)>;
    NativeFunction(std::string name, Fn fn) : _name(std::move(name)), _fn(std::move(fn)) {}
    Dynamic call(Args args) override { return _fn(args); }
    std::string describe() const override { return "function " + _name; }
    const std::string& name() const noexcept { return _name; }

private:
    std::string _name;
    Fn _fn;
};

// A new native function value.
FunctionPtr makeFunction(std::string name, NativeFunction::Fn fn);

// A registered method bound to one object. It holds the object strongly, like any closure
// over it: storing an object's own bound method in that object makes a cycle that is never
// freed, so owners that keep callbacks on themselves should keep a NativeFunction over a weak
// reference instead.
class BoundMethod final : public Function {
public:
    BoundMethod(ObjectPtr self, const Member& member) : _self(std::move(self)), _member(&member) {}
    Dynamic call(Args args) override;
    std::string describe() const override;
    const ObjectPtr& self() const noexcept { return _self; }
    const Member& member() const noexcept { return *_member; }

private:
    ObjectPtr _self;
    const Member* _member;
};

}  // namespace dynamic
