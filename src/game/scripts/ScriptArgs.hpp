#pragma once
// Arguments of the operations the behaviour scripts call by name on the enemy and its brain,
// checked as a script wrote them: a required argument that is missing, or a value of the wrong
// kind, fails naming the operation and the argument (the interpreter adds the script and the
// line), instead of counting as null or being read as something else. Nothing is allocated
// unless a call fails.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "dynamic/Convert.hpp"
#include "dynamic/Dynamic.hpp"

namespace scripts {

[[noreturn]] void missingArgument(std::size_t index, const char* callee);
[[noreturn]] void badArgument(std::size_t index, const char* callee, const dynamic::Error& why);

// Argument `index` of `a`, which must be there, converted to T by the registry's rules
// (Convert.hpp): a String for a text, a number for a number, an object of T's class or null for
// an object, an array or null for a list.
template <class T>
std::decay_t<T> required(dynamic::Args a, std::size_t index, const char* callee) {
    if (index >= a.size()) missingArgument(index, callee);
    try {
        return dynamic::Convert<std::decay_t<T>>::from(a[index]);
    } catch (const dynamic::Error& e) {
        badArgument(index, callee, e);
    }
}

// An optional argument: `fallback` when it is missing or null, else converted as required().
template <class T>
std::decay_t<T> optional(dynamic::Args a, std::size_t index, const char* callee, std::decay_t<T> fallback) {
    if (index >= a.size() || a[index].isNull()) return fallback;
    return required<T>(a, index, callee);
}

// A name that may be null (a link's name): a String or null, and present.
inline const dynamic::Dynamic& nameOrNull(dynamic::Args a, std::size_t index, const char* callee) {
    if (index >= a.size()) missingArgument(index, callee);
    const dynamic::Dynamic& v = a[index];
    if (!v.isNull() && !v.isString())
        badArgument(index, callee, dynamic::Error("expected String or null, got " + std::string(v.typeName())));
    return v;
}

// Fails unless every element of `list` is an object of class T (null elements allowed when
// `nullsAllowed`); `what` names the list in the message.
template <class T>
void requireElements(const dynamic::ArrayPtr& list, const char* what, bool nullsAllowed = false) {
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const dynamic::Dynamic& e = (*list)[i];
        if ((nullsAllowed && e.isNull()) || e.asObject<T>()) continue;
        throw dynamic::Error(std::string(what) + ": element " + std::to_string(i) + " must be " +
                             dynamic::expectedClassName(typeid(T)) + ", not " + e.toString());
    }
}

}  // namespace scripts
