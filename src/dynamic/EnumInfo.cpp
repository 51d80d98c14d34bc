// Enumerations by name: their cases, case values with arguments, and their text form.

#include "dynamic/EnumInfo.hpp"

#include "dynamic/Function.hpp"

namespace dynamic {

namespace {
// Builds and looks up enumeration cases by name or index. addCase fills two parallel lists and
// prepares for each case what a read by name returns: one shared value when it takes no arguments,
// otherwise a function that leads back into create. create checks the argument count and gives
// either that shared value or a fresh one. Each EnumValue points back to its EnumInfo for its
// names, so the EnumInfo must outlive its values.
[[noreturn]] void wrongCount(std::string_view enumName, const std::string& caseName, std::size_t arity,
                             std::size_t given) {
    throw Error(std::string(enumName) + "." + caseName + " takes " + std::to_string(arity) +
                (arity == 1 ? " argument, " : " arguments, ") + std::to_string(given) + " given");
}
}  // namespace

// Needs a non-null type and an index within its case list; neither is checked here. addCase and
// create set both.
const std::string& EnumValue::name() const noexcept { return type->caseNames()[static_cast<std::size_t>(index)]; }

std::string EnumValue::toString() const {
    std::string s = std::string(type->shortName()) + "." + name();
    if (!args.empty()) {
        s += '(';
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i) s += ',';
            s += args[i].toString();
        }
        s += ')';
    }
    return s;
}

double EnumValue::numberArg(std::size_t i) const {
    // The bounds test comes first, so a missing argument is never read.
    return i < args.size() && !args[i].isNull() ? args[i].toFloat() : 0.0;
}

EnumValuePtr caseOf(const Dynamic& v, std::string_view enumName) {
    auto e = v.asEnum();
    // The enumeration is matched by full name, so the short name alone does not pass for one with
    // a dotted name.
    if (!e || !e->type || e->type->name() != enumName)
        throw Error("Expected a " + std::string(enumName) + ", got " + v.toString());
    return e;
}

EnumInfo::EnumInfo(std::string name) : _name(std::move(name)) {}

std::string_view EnumInfo::shortName() const noexcept {
    std::string_view n = _name;
    auto dot = n.rfind('.');
    // "a.b.Color" gives "Color"; a name without a dot is returned whole. The result is a view into
    // _name.
    return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

int EnumInfo::findCase(std::string_view name) const noexcept {
    for (std::size_t i = 0; i < _cases.size(); ++i)
        if (_cases[i].name == name) return static_cast<int>(i);
    return -1;
}

void EnumInfo::addCase(std::string_view name, std::size_t arity) {
    // A repeated name keeps the first case and its arity.
    if (findCase(name) >= 0) return;
    Case c;
    c.name = std::string(name);
    c.arity = arity;
    // Taken before the push, this is the position the new case will have.
    const auto index = _cases.size();
    if (arity == 0) {
        auto v = std::make_shared<EnumValue>();
        v->type = this;
        v->index = static_cast<std::int32_t>(index);
        c.shared = Dynamic(EnumValuePtr(std::move(v)));
    } else {
        // The function captures this, so it must not be called after the EnumInfo is destroyed.
        c.shared = Dynamic(makeFunction(std::string(shortName()) + "." + c.name,
                                        [this, index](Args args) { return create(index, args); }));
    }
    _cases.push_back(std::move(c));
    // Must stay in step with _cases, since EnumValue::name looks up the same index here.
    _caseNames.push_back(std::string(name));
}

Dynamic EnumInfo::value(std::size_t index) const {
    if (index >= _cases.size())
        throw Error(_name + " has no case with index " + std::to_string(index));
    const Case& c = _cases[index];
    if (c.arity != 0) wrongCount(shortName(), c.name, c.arity, 0);
    return c.shared;
}

Dynamic EnumInfo::create(std::string_view caseName, Args args) const {
    int index = findCase(caseName);
    if (index < 0) throw Error(_name + " has no case named \"" + std::string(caseName) + "\"");
    return create(static_cast<std::size_t>(index), args);
}

Dynamic EnumInfo::create(std::size_t index, Args args) const {
    if (index >= _cases.size())
        throw Error(_name + " has no case with index " + std::to_string(index));
    const Case& c = _cases[index];
    // Also covers a case without arguments: one argument for arity 0 fails with "takes 0
    // arguments, 1 given".
    if (args.size() != c.arity) wrongCount(shortName(), c.name, c.arity, args.size());
    // Returning the shared value keeps comparison by identity working.
    if (c.arity == 0) return c.shared;
    auto v = std::make_shared<EnumValue>();
    v->type = this;
    v->index = static_cast<std::int32_t>(index);
    v->args.assign(args.begin(), args.end());
    return Dynamic(EnumValuePtr(std::move(v)));
}

Dynamic EnumInfo::caseByName(std::string_view name) const noexcept {
    int index = findCase(name);
    return index < 0 ? Dynamic() : _cases[static_cast<std::size_t>(index)].shared;
}

}  // namespace dynamic
