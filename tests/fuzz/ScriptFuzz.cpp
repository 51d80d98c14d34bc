// The behaviour-script parser and interpreter, run under budgets like the game's. Each program
// runs in both of the interpreter's modes, compiled code and the plain walk of the tree, which
// must agree on the result or the error (the same budgets end both at the same step).
#include <cstdlib>
#include <string>

#include "FuzzSupport.hpp"
#include "dynamic/ListView.hpp"
#include "dynamic/Registry.hpp"
#include "dynamic/StringMap.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"

namespace {

// A host object with lists of its own (a script reaches them as views) and a map, made anew
// for each run so that both modes start from the same state.
class FuzzHost : public dynamic::Object {
public:
    std::vector<double> marks{1, 2, 3};
    std::vector<std::string> tags{"a"};
    std::vector<dynamic::Dynamic> spans{dynamic::Dynamic(1), dynamic::Dynamic("b")};
};

void registerHost() {
    static const bool done = [] {
        dynamic::Registry::global()
            .klass<FuzzHost>("fuzz.Host")
            .field("marks", &FuzzHost::marks)
            .field("tags", &FuzzHost::tags)
            .property("spans", [](FuzzHost& h) {
                return dynamic::listProperty(
                    h, "fuzz.Host", "spans", [](FuzzHost& o) { return o.spans; },
                    [](FuzzHost& o, const dynamic::Dynamic& v) { o.spans = *v.asArray(); });
            });
        return true;
    }();
    (void)done;
}

// The value or the error text of a program's run, and the interpreter (for its functions).
std::string runIn(const hscript::ProgramPtr& program, hscript::Interp& interp, hscript::Interp::Mode mode) {
    interp.setMode(mode);
    interp.variables->set("Math", dynamic::Dynamic(hscript::mathClass()));
    registerHost();
    interp.variables->set("host", dynamic::Dynamic(std::make_shared<FuzzHost>()));
    auto map = std::make_shared<dynamic::StringMap>();
    map->set("k", dynamic::Dynamic(1));
    interp.variables->set("m", dynamic::Dynamic(map));
    interp.setRandom([] { return 0.5; });
    interp.setStepBudget(100000);
    interp.setMemoryBudget(16u << 20);
    try {
        return "value " + interp.execute(program).toString();
    } catch (const dynamic::Error& e) {
        // How deep calls get before the native stack's guard stops them depends on the frames
        // of each mode: both guards count as one outcome.
        const std::string what = e.what();
        if (what.find("nested too deeply") != std::string::npos || what.find("calls nested deeper") != std::string::npos)
            return "error too deep";
        return "error " + what;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hscript::ProgramPtr program;
    try {
        program = hscript::Parser().parse(fuzz::text(data, size), "fuzz.hx");
    } catch (const dynamic::Error&) {
        return 0;
    }
    hscript::Interp reference;
    const std::string expected = runIn(program, reference, hscript::Interp::Mode::Reference);
    hscript::Interp interp;
    if (runIn(program, interp, hscript::Interp::Mode::Compiled) != expected) std::abort();
    // The host calls what the script defined, as the game calls an enemy's functions.
    for (const auto& name : interp.variables->keys()) {
        const dynamic::Dynamic v = interp.variables->get(name);
        if (v.isFunction()) {
            try {
                v.call({dynamic::Dynamic(1), dynamic::Dynamic("a")});
            } catch (const dynamic::Error&) {
            }
        }
    }
    return 0;
}
