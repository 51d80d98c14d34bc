#pragma once
// One behaviour script of a script-driven enemy: the text of "assets/hscript/<name>.hx" (found
// three directories above the working directory), run once in an interpreter of its own, its
// variable map, and the eight hooks the enemy calls. The first script ever loaded also sets up
// the shared Toolbelt script.

#include <memory>
#include <string>

#include "dynamic/Dynamic.hpp"
#include "dynamic/Object.hpp"

namespace dynamic {
class Registry;
}
namespace hscript {
class Interp;
class StepPool;
}

namespace scripts {

class EnemyScript : public dynamic::Object {
public:
    // Reads, parses and runs the script. A name that is absolute or climbs out of the script
    // folder is refused before any path is built; a missing file, a syntax error or a fault of
    // the top level fails naming the script (and its line).
    explicit EnemyScript(const std::string& scriptName);

    std::string script;
    std::shared_ptr<hscript::Interp> interp;
    dynamic::MapPtr funcMap;
    // The hooks: function values taking one argument list.
    dynamic::Dynamic start, update, preShoot, shoot, onHit, onDeath, escape, remove;

    // Calls the script's function `name` with args; null when the script has no such name.
    dynamic::Dynamic doFunc(const std::string& name, const dynamic::Dynamic& args) const;
    // Calls a hook with args; a hook holding no function fails naming the hook and the script.
    dynamic::Dynamic callHook(const dynamic::Dynamic& hook, const char* hookName, const dynamic::Dynamic& args) const;

    // The file of `str` found from the working directory: "<cwd>/hscript" normalised, then
    // `times` times its directory part, then "/" + str.
    static std::string pathBack(const std::string& str, std::int32_t times);
    // The same from a given working directory (for tests).
    static std::string pathBack(const std::string& cwd, const std::string& str, std::int32_t times);
    // Fails for a script name that is empty, absolute, or has a ".." part.
    static void checkName(const std::string& scriptName);

    const std::string& name() const { return _name; }

    // The steps every behaviour script shares in one frame of the engine, refilled before each
    // step's update by the running engine: refillEachFrame binds that to ZAZ.engine once and
    // tells whether an engine runs (without one, scripts keep their per-entry budgets only).
    static const std::shared_ptr<hscript::StepPool>& framePool();
    static void newFrame();
    static bool refillEachFrame();

    static void registerClass(dynamic::Registry& registry);

private:
    std::string _name;
};

}  // namespace scripts
