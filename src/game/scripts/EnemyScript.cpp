// A behaviour script: its budgets, finding and reading its file (and the Toolbelt's), running
// it, calling its functions and hooks, and its members by name.

#include "game/scripts/EnemyScript.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "dynamic/Registry.hpp"
#include "dynamic/StringMap.hpp"
#include "game/scripts/FunctionPie.hpp"
#include "game/scripts/ScriptArgs.hpp"
#include "game/scripts/Toolbelt.hpp"
#include "hscript/Errors.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"
#include "platform/assets/FileRead.hpp"
#include "rovurivo/Engine.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/math/Random.hpp"

namespace scripts {

using dynamic::Dynamic;

namespace {

// What one entry into a behaviour script (its top level, a hook, an action) may spend: enough
// for any sensible script many times over, but a runaway loop or allocation ends with an error
// naming the script and line instead of hanging or exhausting the game.
constexpr std::uint64_t STEP_BUDGET = 2000000;
constexpr std::uint64_t MEMORY_BUDGET = 64ull * 1024 * 1024;
// Host objects one entry may make with `new` (each an entity, a mask, a graphic...).
constexpr std::uint64_t OBJECT_BUDGET = 2000;
// What all the behaviour scripts together (every enemy's, the Toolbelt's) may spend in one
// frame of the engine: some tens of milliseconds, where one frame's budget is 34 ms; a level
// of many enemies each just under the per-entry budget ends with an error instead of taking
// seconds a frame.
constexpr std::uint64_t FRAME_STEP_BUDGET = 4000000;

void setBudgets(hscript::Interp& interp) {
    interp.setStepBudget(STEP_BUDGET);
    interp.setMemoryBudget(MEMORY_BUDGET);
    interp.setObjectBudget(OBJECT_BUDGET);
    // The frame's budget holds where an engine runs and refills it each step.
    if (EnemyScript::refillEachFrame()) interp.setStepPool(EnemyScript::framePool());
    // Math.random draws from the engine-wide generator, so that one seed repeats a run.
    interp.setRandom([] { return rovurivo::math::Random::get_random(); });
}

std::string readWhole(const std::string& path, const std::string& what) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("Cannot read " + what + ": no file " + path);
    // A regular file of at most the size of any text the game reads; a device or pipe in the
    // script's place is refused before it is read.
    std::string text;
    if (auto why = platform::assets::readRegularFile(path, platform::assets::FileLimits::kText, text))
        throw std::runtime_error("Cannot read " + what + ": " + path + ": " + *why);
    return text;
}

// A class value by its registered name, null when it is not registered.
Dynamic classValue(const char* name) {
    auto& r = dynamic::Registry::global();
    if (const auto* c = r.findClass(name)) return Dynamic(c);
    return {};
}

Dynamic enemyTypeValue() {
    if (const auto* e = dynamic::Registry::global().findEnum("entities.enemies.EnemyType")) return Dynamic(e);
    return {};
}

// The text before the last "/" or "\", empty when there is neither.
std::string directoryPart(const std::string& p) {
    const auto i = p.find_last_of("/\\");
    return i == std::string::npos ? std::string() : p.substr(0, i);
}

// "\" as "/", runs of "/" as one, "." and ".." resolved, no trailing "/".
std::string normalise(const std::string& path) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    const bool rooted = !p.empty() && p[0] == '/';
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= p.size()) {
        const auto j = p.find('/', i);
        const std::string seg = p.substr(i, j == std::string::npos ? std::string::npos : j - i);
        if (seg == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!rooted)
                parts.push_back(seg);
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        if (j == std::string::npos) break;
        i = j + 1;
    }
    std::string out = rooted ? "/" : "";
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k) out += "/";
        out += parts[k];
    }
    return out;
}

// Reads and runs the shared Toolbelt script. A Toolbelt that fails to be read, parsed or run is
// reported as such, and is tried again by the next script instead of leaving every later
// Toolbelt call without its functions.
void setUpToolbelt() {
    Toolbelt::script = readWhole(EnemyScript::pathBack("assets/hscript/Toolbelt.hx", 4), "the Toolbelt script Toolbelt.hx");
    try {
        hscript::Parser parser;
        parser.allowTypes = true;
        auto program = parser.parse(Toolbelt::script, "Toolbelt.hx");
        auto tb = std::make_shared<hscript::Interp>();
        setBudgets(*tb);
        tb->variables->set("Math", Dynamic(hscript::mathClass()));
        tb->variables->set("ZAZ", classValue("rovurivo.ZAZ"));
        tb->variables->set("Ease", classValue("rovurivo.utils.Ease"));
        tb->variables->set("Level", classValue("gameContext.Level"));
        tb->variables->set("Point", classValue("Point"));
        tb->execute(program);
        Toolbelt::map = tb->variables;
    } catch (const std::exception& e) {
        Toolbelt::script.clear();
        Toolbelt::map = nullptr;
        throw std::runtime_error(std::string("The Toolbelt script Toolbelt.hx could not be set up: ") + e.what());
    }
}

}  // namespace

const std::shared_ptr<hscript::StepPool>& EnemyScript::framePool() {
    static const auto pool = std::make_shared<hscript::StepPool>(FRAME_STEP_BUDGET, "frame");
    return pool;
}

void EnemyScript::newFrame() { framePool()->refill(); }

bool EnemyScript::refillEachFrame() {
    // Bound once to the running engine, before every step's update; a new engine starts with a
    // full pool.
    if (!rovurivo::ZAZ::engine) return false;
    // Made once: an enemy asks at each of its moves, and a callback made anew allocates.
    static const rovurivo::Signal0::Callback refill(&EnemyScript::newFrame);
    if (!rovurivo::ZAZ::engine->preUpdate.exists(refill)) {
        rovurivo::ZAZ::engine->preUpdate.bind(refill);
        newFrame();
    }
    return true;
}

void EnemyScript::checkName(const std::string& n) {
    if (n.empty()) throw std::invalid_argument("Script name is empty");
    if (n.find('\0') != std::string::npos) throw std::invalid_argument("Script name holds a NUL character");
    const bool absolute = n[0] == '/' || n[0] == '\\' || (n.size() >= 2 && n[1] == ':');
    if (absolute) throw std::invalid_argument("Script name \"" + n + "\" is an absolute path");
    std::size_t i = 0;
    while (i <= n.size()) {
        const auto j = n.find_first_of("/\\", i);
        const std::string seg = n.substr(i, j == std::string::npos ? std::string::npos : j - i);
        if (seg == "..") throw std::invalid_argument("Script name \"" + n + "\" climbs out of the script folder");
        if (j == std::string::npos) break;
        i = j + 1;
    }
}

std::string EnemyScript::pathBack(const std::string& cwd, const std::string& str, std::int32_t times) {
    std::string path = normalise(cwd + "/hscript/");
    // Past the root there is nothing left to climb: a script's count of two billion took 9 s.
    for (std::int32_t k = 0; k < times && !path.empty(); ++k) path = directoryPart(path);
    return path + "/" + str;
}

std::string EnemyScript::pathBack(const std::string& str, std::int32_t times) {
    return pathBack(std::filesystem::current_path().string(), str, times);
}

EnemyScript::EnemyScript(const std::string& scriptName)
    : start(FunctionPie::nothing()),
      update(FunctionPie::nothing()),
      preShoot(dynamic::makeFunction("preShoot", [](dynamic::Args) { return Dynamic(true); })),
      shoot(FunctionPie::nothing()),
      onHit(dynamic::makeFunction("onHit", [](dynamic::Args) { return Dynamic(0.0); })),
      onDeath(dynamic::makeFunction("onDeath", [](dynamic::Args) { return Dynamic(true); })),
      escape(FunctionPie::nothing()),
      remove(FunctionPie::nothing()),
      _name(scriptName) {
    checkName(scriptName);
    const std::string file = scriptName + ".hx";
    script = readWhole(pathBack("assets/hscript/" + file, 4), "enemy script " + file);
    if (Toolbelt::script.empty()) setUpToolbelt();
    hscript::Parser parser;
    parser.allowTypes = true;
    auto program = parser.parse(script, file);
    interp = std::make_shared<hscript::Interp>();
    setBudgets(*interp);
    auto& v = *interp->variables;
    v.set("Ease", classValue("rovurivo.utils.Ease"));
    v.set("Math", Dynamic(hscript::mathClass()));
    v.set("ZAZ", classValue("rovurivo.ZAZ"));
    v.set("Level", classValue("gameContext.Level"));
    v.set("Toolbelt", classValue("scripts.Toolbelt"));
    v.set("Point", classValue("Point"));
    v.set("EnemyType", enemyTypeValue());
    interp->execute(program);
    funcMap = interp->variables;
    struct Hook {
        const char* name;
        Dynamic EnemyScript::*member;
    };
    static const Hook hooks[] = {{"start", &EnemyScript::start},     {"update", &EnemyScript::update},
                                 {"onHit", &EnemyScript::onHit},     {"onDeath", &EnemyScript::onDeath},
                                 {"escape", &EnemyScript::escape},   {"preShoot", &EnemyScript::preShoot},
                                 {"shoot", &EnemyScript::shoot},     {"remove", &EnemyScript::remove}};
    for (const auto& h : hooks)
        if (funcMap->exists(h.name)) this->*h.member = funcMap->get(h.name);
}

Dynamic EnemyScript::doFunc(const std::string& name, const Dynamic& args) const {
    FunctionPie pie(name, funcMap);
    try {
        return pie.call(args);
    } catch (const hscript::ScriptError&) {
        throw;
    } catch (const dynamic::Error& e) {
        throw dynamic::Error(_name + ".hx: " + e.what());
    }
}

Dynamic EnemyScript::callHook(const Dynamic& hook, const char* hookName, const Dynamic& args) const {
    if (!hook.isFunction())
        throw dynamic::Error(_name + ".hx: the hook \"" + hookName + "\" is not a function (it holds " +
                             hook.toString() + ")");
    const Dynamic list[] = {args};
    return hook.call(dynamic::Args(list, 1));
}

namespace {
// A hook is called with one argument list at fixed points of the enemy's life: a script may
// replace it with another function, and anything else is refused when written.
auto hookSetter(Dynamic EnemyScript::*hook) {
    return [hook](EnemyScript& s, const Dynamic& v) {
        if (!v.isFunction()) throw std::invalid_argument("a hook must be a function, got " + v.toString());
        s.*hook = v;
    };
}
auto hookReader(Dynamic EnemyScript::*hook) {
    return [hook](EnemyScript& s) { return s.*hook; };
}
}  // namespace

void EnemyScript::registerClass(dynamic::Registry& r) {
    r.klass<EnemyScript>("scripts.EnemyScript")
        .factory([](dynamic::Args a) {
            // A missing name counts as null, the empty name, which is refused.
            return std::make_shared<EnemyScript>(optional<std::string>(a, 0, "new scripts.EnemyScript", std::string()));
        })
        .field("script", &EnemyScript::script)
        .field("interp", &EnemyScript::interp)
        .field("funcMap", &EnemyScript::funcMap)
        .property("start", hookReader(&EnemyScript::start), hookSetter(&EnemyScript::start))
        .property("update", hookReader(&EnemyScript::update), hookSetter(&EnemyScript::update))
        .property("preShoot", hookReader(&EnemyScript::preShoot), hookSetter(&EnemyScript::preShoot))
        .property("shoot", hookReader(&EnemyScript::shoot), hookSetter(&EnemyScript::shoot))
        .property("onHit", hookReader(&EnemyScript::onHit), hookSetter(&EnemyScript::onHit))
        .property("onDeath", hookReader(&EnemyScript::onDeath), hookSetter(&EnemyScript::onDeath))
        .property("escape", hookReader(&EnemyScript::escape), hookSetter(&EnemyScript::escape))
        .property("remove", hookReader(&EnemyScript::remove), hookSetter(&EnemyScript::remove))
        .method("doFunc", [](EnemyScript& s, dynamic::Args a) {
            constexpr const char* op = "scripts.EnemyScript.doFunc";
            const auto name = required<std::string>(a, 0, op);
            required<dynamic::ArrayPtr>(a, 1, op);  // the argument list
            return s.doFunc(name, a[1]);
        })
        .staticMethod("pathBack", [](dynamic::Args a) {
            constexpr const char* op = "EnemyScript.pathBack";
            const auto str = required<std::string>(a, 0, op);
            return Dynamic(EnemyScript::pathBack(str, required<std::int32_t>(a, 1, op)));
        });
}

}  // namespace scripts
