// The named signal set: a signal made on first use, existence tests and calls by name.

#include "rovurivo/Signals.hpp"

namespace rovurivo {

Signal0& Signals::resolve(const std::string& name) {
    auto it = signals.find(name);
    if (it == signals.end()) it = signals.try_emplace(name).first;
    return it->second;
}

bool Signals::exists(const std::string& name) const { return signals.find(name) != signals.end(); }

void Signals::invoke(const std::string& name) {
    auto it = signals.find(name);
    if (it != signals.end()) it->second.invoke();
}

}  // namespace rovurivo
