#pragma once
// Calls a script function by name: looks the name up in a variable map once, then calls what
// it found with one argument list, or a default that returns null.

#include <string>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}

namespace scripts {

class FunctionPie : public dynamic::Object {
public:
    FunctionPie(const std::string& func, const dynamic::MapPtr& map);

    // The function called; the default returns null.
    dynamic::Dynamic execute;

    // Calls the held function with the single argument args. A held value that is no function
    // fails naming the function.
    dynamic::Dynamic call(const dynamic::Dynamic& args) const;

    // The default of execute and of the hooks that return nothing.
    static const dynamic::Dynamic& nothing();

    static void registerClass(dynamic::Registry& registry);

private:
    std::string _name;
};

}  // namespace scripts
