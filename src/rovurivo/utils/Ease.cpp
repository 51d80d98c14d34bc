// The easing curves by name, and their registration.

#include "rovurivo/utils/Ease.hpp"

#include <cstring>

#include "dynamic/Registry.hpp"

namespace rovurivo::utils {

namespace {
// One constant table pairs each curve's name with its function, and both routes by name read it:
// byName for C++ callers and registerClass for the registry, so the two offer the same names.
// Ease::COUNT fixes the array size, so a surplus row fails to compile, but a row too few leaves a
// null name that the strcmp in byName would read. Change the count and the rows together.
const Ease::Entry kFunctions[Ease::COUNT] = {
    {"linear", &Ease::linear},           {"quadIn", &Ease::quadIn},
    {"quadOut", &Ease::quadOut},         {"quadInOut", &Ease::quadInOut},
    {"cubeIn", &Ease::cubeIn},           {"cubeOut", &Ease::cubeOut},
    {"cubeInOut", &Ease::cubeInOut},     {"quartIn", &Ease::quartIn},
    {"quartOut", &Ease::quartOut},       {"quartInOut", &Ease::quartInOut},
    {"quintIn", &Ease::quintIn},         {"quintOut", &Ease::quintOut},
    {"quintInOut", &Ease::quintInOut},   {"sineIn", &Ease::sineIn},
    {"sineOut", &Ease::sineOut},         {"sineInOut", &Ease::sineInOut},
    {"bounceIn", &Ease::bounceIn},       {"bounceOut", &Ease::bounceOut},
    {"bounceInOut", &Ease::bounceInOut}, {"circIn", &Ease::circIn},
    {"circOut", &Ease::circOut},         {"circInOut", &Ease::circInOut},
    {"expoIn", &Ease::expoIn},           {"expoOut", &Ease::expoOut},
    {"expoInOut", &Ease::expoInOut},     {"backIn", &Ease::backIn},
    {"backOut", &Ease::backOut},         {"backInOut", &Ease::backInOut},
};
}  // namespace

// The pointer carries no length, so a caller walking the table must stop at COUNT.
const Ease::Entry* Ease::functions() { return kFunctions; }

Ease::Function Ease::byName(const char* name) {
    if (!name) return nullptr;
    for (const auto& e : kFunctions)
        if (std::strcmp(e.name, name) == 0) return e.fn;
    return nullptr;
}

void Ease::registerClass(dynamic::Registry& registry) {
    auto b = registry.statics("rovurivo.utils.Ease");
    for (const auto& e : kFunctions) {
        // The lambda outlives this loop, so it captures its own copy of the function pointer.
        const Function fn = e.fn;
        b.staticMethod(e.name, [fn](dynamic::Args args) -> dynamic::Dynamic {
            return dynamic::Dynamic(fn(dynamic::arg(args, 0).toFloat()));
        });
    }
    for (const char* constant : {"PI", "PI2", "EL", "B1", "B2", "B3", "B4", "B5", "B6"})
        b.listStaticName(constant);
}

}  // namespace rovurivo::utils
