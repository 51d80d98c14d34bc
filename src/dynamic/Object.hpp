#pragma once
// dynamic::Object: the base of every class whose objects are shared or reached by name.
//
// Such objects are always made with std::make_shared (through their class's factory), never on
// the stack or with new, so that self<T>() can hand out a strong reference and a method read by
// name can be bound to the object.
//
// The object's class record is found without any help from the class itself: on first use the
// registry looks up the object's C++ type; a type that was not registered itself gets the most
// derived registered class it derives from. Creation by name sets the record explicitly.

#include <memory>

#include "dynamic/Dynamic.hpp"

namespace dynamic {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // The class record of this object, or nullptr when neither its type nor any base of it is
    // registered.
    const ClassInfo* dynamicClass() const noexcept {
        return _dynamicClass ? _dynamicClass : resolveClass();
    }
    void setDynamicClass(const ClassInfo* info) noexcept { _dynamicClass = info; }

    // A strong reference to this object as a T. Fails with an Error when the object is not
    // owned by a shared_ptr. T must be the object's type or a base of it.
    template <class T = Object>
    std::shared_ptr<T> self() {
        auto p = weak_from_this().lock();
        if (!p) notShared();
        return std::static_pointer_cast<T>(p);
    }
    template <class T = Object>
    std::shared_ptr<const T> self() const {
        auto p = weak_from_this().lock();
        if (!p) notShared();
        return std::static_pointer_cast<const T>(p);
    }

    // A weak reference to this object as a T (for callbacks that must not keep it alive);
    // empty when the object is not owned by a shared_ptr.
    template <class T = Object>
    std::weak_ptr<T> weakSelf() const {
        return std::weak_ptr<T>(
            std::static_pointer_cast<T>(std::const_pointer_cast<Object>(weak_from_this().lock())));
    }

protected:
    Object() = default;
    Object(const Object&) noexcept : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) noexcept { return *this; }

private:
    const ClassInfo* resolveClass() const noexcept;
    [[noreturn]] void notShared() const;
    mutable const ClassInfo* _dynamicClass = nullptr;
};

}  // namespace dynamic
