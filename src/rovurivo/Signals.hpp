#pragma once
// A set of Signal0s keyed by name, each made on first use; names are never removed.

#include <map>
#include <string>

#include "rovurivo/Signal.hpp"

namespace rovurivo {

class Signals {
public:
    Signals() = default;
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    // The signal of that name, made and stored the first time the name is asked for. The
    // reference stays valid for the life of this set.
    Signal0& resolve(const std::string& name);
    bool exists(const std::string& name) const;
    // Invokes the signal of that name when there is one; an unknown name makes no signal.
    void invoke(const std::string& name);

    std::map<std::string, Signal0, std::less<>> signals;
};

}  // namespace rovurivo
