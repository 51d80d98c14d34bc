// The shared object base: its class record and the error for an object not made shared.

#include "dynamic/Object.hpp"

#include "dynamic/Registry.hpp"

namespace dynamic {

const ClassInfo* Object::resolveClass() const noexcept {
    _dynamicClass = Registry::global().classForObject(*this);
    return _dynamicClass;
}

void Object::notShared() const {
    const ClassInfo* cls = dynamicClass();
    throw Error("self() on an object of " + (cls ? cls->name() : std::string("an unregistered class")) +
                " that is not owned by a shared_ptr (make it with std::make_shared)");
}

}  // namespace dynamic
