#pragma once
// The engine's one explicit start-up step: every engine class that is reached by name is
// registered with the class registry, then the engine-wide statics take their start values.
// The application entry calls it once before it builds the engine; the test main calls it
// before the tests run. Calling it again is harmless (registration is idempotent and the
// statics are set to their start values again).

namespace dynamic {
class Registry;
}

namespace rovurivo {

// Registers every engine class reached by name with `registry`.
void registerEngineClasses(dynamic::Registry& registry);

// Registers the engine classes with the global registry and sets the engine-wide statics
// (ZAZ, the input handlers) to their start values.
void setupEngine();

}  // namespace rovurivo
