// The behaviour-script parser and interpreter, run under budgets like the game's. Each program
// runs in both of the interpreter's modes, compiled code and the plain walk of the tree, which
// must agree on the result or the error (the same budgets end both at the same step).
#include <cstdlib>
#include <string>

#include "FuzzSupport.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"

namespace {

// The value or the error text of a program's run, and the interpreter (for its functions).
std::string runIn(const hscript::ProgramPtr& program, hscript::Interp& interp, hscript::Interp::Mode mode) {
    interp.setMode(mode);
    interp.variables->set("Math", dynamic::Dynamic(hscript::mathClass()));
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
