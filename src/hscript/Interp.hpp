#pragma once
// Interp: runs parsed behaviour scripts over dynamic::Dynamic values.
//
// Every interpreter has one variable map, `variables`: the script's global names. The host
// fills it before a run (given classes and values) and keeps it afterwards: top-level `var`s
// and top-level functions live in it, and an assignment to a name that is no local writes it.
// Functions declared with `function name(...)` are bound when their block starts, so a
// script may call a function defined further down.
//
// Script functions are dynamic::Function values: the host calls them with an argument list
// (a missing argument is null, extra ones are ignored) and gets their result (null when they
// return nothing). A function refers to its script's variable map weakly: the map lives as
// long as its holders (the interpreter, the host), and a function outliving it fails when
// called instead of keeping a cycle of the map and its own functions alive.
//
// Values and rules:
// - Int is 32-bit and wraps; Float is a double; `/` always gives a Float; an Int meeting a
//   Float gives a Float; Int `%` by 0 gives 0.
// - `+` with a String on either side joins the text forms (the number-to-text rule).
// - `==` compares numbers by value across Int and Float, strings by value, everything else
//   by identity.
// - Conditions, `!`, `&&` and `||` use the truth rule of dynamic::Dynamic::toBool; `&&` and
//   `||` stop early and give a Bool.
// - Reading a missing field of a record gives null; of a host object, a class or anything
//   else it is an error.
// - Arrays have length, push, pop, shift, unshift, insert, remove, indexOf, copy, concat and
//   join; strings have length, charAt, charCodeAt, indexOf, substr and substring; maps have
//   get, set, exists, remove and keys, and can be indexed with a String.
// - `new A.B(args)` creates a class held in a variable, else a registered class by its dotted
//   name. Scripts reach nothing else of the program: no files, processes or network.
//
// Faults fail with a RuntimeError naming the script and line. Calls nested deeper than
// maxCallDepth (across every interpreter), or deeper than the calling thread's native stack
// holds (less a margin for the host), fail the same way instead of exhausting the stack.
//
// Budgets: a run is one entry into script code from the host (execute, or the host calling one
// of the script's functions); everything it does, nested calls included, counts against the
// budgets of the interpreter whose code was entered. The step budget bounds the statements and
// expressions a run evaluates (`while (true) {}` ends); the memory budget bounds the bytes of
// values a run makes (strings, arrays, records, maps, scopes, functions; counted as made, not
// as kept; `s += x` on a String variable, whose value is unused, counts what it appends).
// Passing either is a RuntimeError naming the script and line. 0 means no limit (the default
// of an Interp; `run` sets finite ones); the host sets them, and functions made earlier see
// the new values.
//
// Modes: an interpreter runs its programs as compiled code (the default: a routine chosen per
// expression shape once after parsing) or by the plain walk of the tree (Mode::Reference),
// which the compiled code must match in values, errors and steps. Functions made by its
// scripts keep the mode.
//
// Math.random draws from the generator the host gives the interpreter (setRandom); one that
// has none given draws from a generator of its own, seeded once from the system.
//
// Host work: `new` of a host class counts against the object budget of the run (0: no limit)
// and a fixed figure per object against its memory budget, so a loop making host objects
// ends with the same kind of error. A host error raised inside a call the script made (a
// failed by-name access, a host function's own exception) is reported as a RuntimeError at
// the script's line of the call, with the host's message kept.
//
// A StepPool shares one step budget among the runs of several interpreters over a period the
// host defines (the game: one frame, across every script of a level): each run may take at
// most what is left, and takes it from the pool as it ends; the host refills the pool at the
// start of each period. A run that passes it fails naming the script and line.
//
// Functions and the scopes they were made in may form reference cycles (a function stored in a
// variable of its own scope); the interpreter frees those on its own from time to time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dynamic/Object.hpp"
#include "dynamic/StringMap.hpp"
#include "hscript/Ast.hpp"
#include "hscript/Errors.hpp"

namespace dynamic {
class Registry;
}

namespace hscript {

// Steps shared by the runs of several interpreters within one period.
class StepPool {
public:
    // steps: the budget of each period (at least 1); period: how the error text names it
    // ("frame" gives "... steps per frame").
    StepPool(std::uint64_t steps, std::string period);
    void refill() noexcept { _left = _steps; }
    std::uint64_t steps() const noexcept { return _steps; }
    std::uint64_t left() const noexcept { return _left; }
    void take(std::uint64_t n) noexcept { _left = n >= _left ? 0 : _left - n; }
    const std::string& period() const noexcept { return _period; }

private:
    std::uint64_t _steps;
    std::uint64_t _left;
    std::string _period;
};

class Interp : public dynamic::Object {
public:
    static constexpr int maxCallDepth = 5000;

    struct Budgets {
        std::uint64_t steps = 0;    // evaluation steps per run; 0: no limit
        std::uint64_t memory = 0;   // bytes of values made per run; 0: no limit
        std::uint64_t objects = 0;  // host objects created by `new` per run; 0: no limit
    };

    enum class Mode : std::uint8_t { Compiled, Reference };

    // What the interpreter shares with the functions its scripts make.
    struct Shared {
        Budgets budgets;
        Mode mode = Mode::Compiled;
        std::function<double()> random;  // Math.random: a number in [0, 1)
        std::shared_ptr<StepPool> pool;  // null: none
    };

    Interp();
    ~Interp() override;
    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    // The global names; shared with whoever holds it.
    dynamic::MapPtr variables;

    void setStepBudget(std::uint64_t steps) noexcept;
    void setMemoryBudget(std::uint64_t bytes) noexcept;
    void setObjectBudget(std::uint64_t objects) noexcept;
    // The pool of steps this interpreter's runs share with others (null: none).
    void setStepPool(std::shared_ptr<StepPool> pool) noexcept;
    const Budgets& budgets() const noexcept { return _shared->budgets; }

    void setMode(Mode mode) noexcept { _shared->mode = mode; }
    Mode mode() const noexcept { return _shared->mode; }

    // The generator Math.random draws from in this interpreter's runs: a number in [0, 1).
    void setRandom(std::function<double()> random);

    // Scopes alive on this thread, and an immediate collection of their cycles (for tests and
    // diagnostics; collection also runs by itself).
    static std::size_t liveScopes() noexcept;
    static void collectCycles();

    // Runs a program's top level once; the result is the value of its last expression
    // statement (null when there is none).
    dynamic::Dynamic execute(const ProgramPtr& program);

private:
    std::shared_ptr<Shared> _shared;
};

// How `run` sets up its interpreter. The budgets are finite by default, so that a program
// that embeds the interpreter with the defaults cannot hang on `while (true) {}` or take all
// memory; a caller may raise them (0: no limit). The interpreter keeps them for later calls
// of the script's functions.
struct RunOptions {
    std::uint64_t steps = 50'000'000;          // about a second of script work
    std::uint64_t memory = 256ull << 20;       // bytes of values made per run
    Interp::Mode mode = Interp::Mode::Compiled;
};

// Parses and runs a text in a fresh interpreter whose variables are `variables` (a new map
// when null); returns the interpreter. For tests and tools.
std::shared_ptr<Interp> run(std::string_view text, std::string_view name = "script",
                            dynamic::MapPtr variables = nullptr, const RunOptions& options = {});

// The class value "Math": PI, NaN, POSITIVE_INFINITY, NEGATIVE_INFINITY; abs, min, max, sin,
// cos, tan, asin, acos, atan, atan2, sqrt, pow, exp, log (Floats); floor, ceil, round (Ints,
// round takes halves up); ffloor, fceil, fround (Floats); random() in [0, 1); isNaN,
// isFinite. Registered with the global registry on first use.
const dynamic::ClassInfo* mathClass();

// Registers "Math" and "hscript.Interp" (idempotent).
void registerClasses(dynamic::Registry& registry);

// Counts `units` steps of work that a host method called from a script does in that one call
// (a tile of a grid set or written out), so that a script's loop of such calls ends on its step
// budget as a loop of statements does, with the same error. Outside a script run it does
// nothing. Call it before the work, so that a refused call changes nothing.
void chargeHostWork(std::uint64_t units);

// Host work that the scripts sharing a pool set going and the host does after their runs have
// ended (an enemy's move by the speeds its scripts set): while a PoolCharge lives, chargeHostWork
// outside any run takes from the pool, and fails with the pool's error once the work passes
// what is left of it. Script runs started meanwhile take from the pool as ever.
class PoolCharge {
public:
    explicit PoolCharge(StepPool& pool) noexcept;
    ~PoolCharge();
    PoolCharge(const PoolCharge&) = delete;
    PoolCharge& operator=(const PoolCharge&) = delete;

private:
    StepPool* _saved;
};

}  // namespace hscript
