// The errors of a missing or wrong argument of a script's call.

#include "game/scripts/ScriptArgs.hpp"

namespace scripts {

void missingArgument(std::size_t index, const char* callee) {
    throw dynamic::Error("Argument " + std::to_string(index + 1) + " of " + callee + " is missing");
}

void badArgument(std::size_t index, const char* callee, const dynamic::Error& why) {
    throw dynamic::Error("Argument " + std::to_string(index + 1) + " of " + callee + ": " + why.what());
}

}  // namespace scripts
