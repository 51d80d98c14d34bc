// The behaviour-script parser and interpreter, run under budgets like the game's.
#include "FuzzSupport.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto program = hscript::Parser().parse(fuzz::text(data, size), "fuzz.hx");
        hscript::Interp interp;
        interp.variables->set("Math", dynamic::Dynamic(hscript::mathClass()));
        interp.setStepBudget(100000);
        interp.setMemoryBudget(16u << 20);
        interp.execute(program);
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
    } catch (const dynamic::Error&) {
    }
    return 0;
}
