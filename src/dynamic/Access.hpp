#pragma once
// By-name access to any value: read, write and call members, list field names, test classes,
// create classes and enum cases by name.
//
// What each kind of target answers:
// - an object: the members of its class (getters and setters applied, methods bound);
// - a record: its fields (a write adds a missing field at the end);
// - a class value: its statics;
// - an enumeration value: its cases (an argument-less case reads as its value, a case with
//   arguments as a function creating it);
// - null and other kinds: nothing (reads give null, writes and calls fail).
//
// Reading a member that does not exist gives null (use has() to tell it apart). Writing or
// calling one fails with an Error naming the class and the member, as does writing a
// read-only member or a method, or reading a write-only one.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dynamic/ClassInfo.hpp"
#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {

Dynamic get(const Dynamic& target, std::string_view name);
Dynamic get(Object& target, std::string_view name);
bool has(const Dynamic& target, std::string_view name);

void set(const Dynamic& target, std::string_view name, const Dynamic& value);
void set(Object& target, std::string_view name, const Dynamic& value);

Dynamic call(const Dynamic& target, std::string_view name, Args args);
Dynamic call(const Dynamic& target, std::string_view name, std::initializer_list<Dynamic> args);
Dynamic call(Object& target, std::string_view name, Args args);
Dynamic call(Object& target, std::string_view name, std::initializer_list<Dynamic> args);

// An object's class field-name list, a record's field names in order, a class's static
// names, an enumeration's case names; empty for anything else.
std::vector<std::string> fieldNames(const Dynamic& target);

// Whether a value counts as an object for by-name access: objects, records, arrays, maps,
// strings, classes and enumerations do; null, numbers, Bool, functions and enum cases do not.
bool isObject(const Dynamic& value) noexcept;

// Whether value is an object of that class, of a class derived from it, or of a class that
// implements it (interfaces included). False for anything that is not an object and for an
// unknown class name.
bool instanceOf(const Dynamic& value, const ClassInfo& cls) noexcept;
bool instanceOf(const Dynamic& value, std::string_view className) noexcept;

// Creation by name through the global registry (Registry::create, Registry::createEnum).
Dynamic create(std::string_view className, Args args);
Dynamic create(std::string_view className, std::initializer_list<Dynamic> args);
Dynamic createEnum(std::string_view enumName, std::string_view caseName, Args args = {});

}  // namespace dynamic
