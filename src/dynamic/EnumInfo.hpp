#pragma once
// Enumerations reached by name: EnumInfo is the registered enumeration (its full name and its
// cases in declaration order, each with an argument count); EnumValue is one case value.
//
// A case without arguments is one shared value, so cases compare by identity. A case with
// arguments is made anew by each creation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dynamic/Dynamic.hpp"

namespace dynamic {

struct EnumValue {
    const EnumInfo* type = nullptr;
    std::int32_t index = 0;
    std::vector<Dynamic> args;

    const std::string& name() const noexcept;
    // "EnumType.CASE", with arguments "EnumType.CASE(a,b)".
    std::string toString() const;
    // Argument i as a number; 0 where it is missing or null.
    double numberArg(std::size_t i) const;
};

// The case held by v of the enumeration named enumName; fails with "Expected a <enumName>, got
// <v>" for anything else.
EnumValuePtr caseOf(const Dynamic& v, std::string_view enumName);

class EnumInfo {
public:
    explicit EnumInfo(std::string name);
    EnumInfo(const EnumInfo&) = delete;
    EnumInfo& operator=(const EnumInfo&) = delete;

    const std::string& name() const noexcept { return _name; }
    std::string_view shortName() const noexcept;

    std::size_t caseCount() const noexcept { return _cases.size(); }
    const std::string& caseName(std::size_t index) const { return _cases.at(index).name; }
    std::size_t caseArity(std::size_t index) const { return _cases.at(index).arity; }
    const std::vector<std::string>& caseNames() const noexcept { return _caseNames; }
    // The index of the case of that name, or -1.
    int findCase(std::string_view name) const noexcept;

    // The shared value of an argument-less case. Fails for a bad index or a case that takes
    // arguments.
    Dynamic value(std::size_t index) const;
    // Creates a case by name. Fails with "<Enum> has no case named \"X\"" for an unknown name
    // and "<Enum>.X takes N arguments, M given" for a wrong argument count.
    Dynamic create(std::string_view caseName, Args args) const;
    Dynamic create(std::size_t index, Args args) const;
    // What reading a case by name gives: an argument-less case's shared value, or a function
    // that creates a case with arguments; null for an unknown name.
    Dynamic caseByName(std::string_view name) const noexcept;

private:
    friend class EnumBuilder;
    struct Case {
        std::string name;
        std::size_t arity = 0;
        Dynamic shared;  // the value of an argument-less case, or its creating function
    };
    void addCase(std::string_view name, std::size_t arity);

    std::string _name;
    std::vector<Case> _cases;
    std::vector<std::string> _caseNames;
};

}  // namespace dynamic
