// The interpreter: its budgets, running a program, and the collection of scope cycles.

#include "hscript/Interp.hpp"

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "dynamic/Registry.hpp"
#include "hscript/Parser.hpp"
#include "hscript/Runner.hpp"
#include "num/Numbers.hpp"

namespace hscript {

using dynamic::Dynamic;
using namespace detail;

namespace {

// The generator of an interpreter that was given none: its own, seeded once.
std::function<double()> ownRandom() {
    // The engine sits behind a shared pointer because std::function copies its callable: copies
    // then continue one sequence instead of repeating each other's numbers.
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

// Math.random inside a run draws from the entered interpreter's generator.
double scriptRandom() {
    // Null when no script is being run, which makes a direct call from the host an error.
    Run* run = tRun;
    if (!run || !run->shared || !run->shared->random) throw dynamic::Error("Math.random is only available to a running script");
    // A draw of 1.0, a negative one and NaN all end up as 0.0; NaN does so because it fails both
    // comparisons.
    const double v = run->shared->random();
    // Whatever the host's generator gives, the script sees [0, 1).
    return v >= 0.0 && v < 1.0 ? v : 0.0;
}

}  // namespace

Interp::Interp() : variables(std::make_shared<dynamic::StringMap>()), _shared(std::make_shared<Shared>()) {
    _shared->random = ownRandom();
}

Interp::~Interp() {
    // Cycles among the scopes this interpreter's scripts made are freed now rather than at the
    // next collection, unless a script is running (this interpreter's release came from one).
    variables.reset();
    // The collecting() test keeps a collection from starting inside another, as when a collection
    // releases the last hold on an interpreter.
    if (tStackBase == 0 && detail::liveScopes() > 0 && !detail::collecting()) collectScopes();
}

// Budgets are written to the shared block and not to the interpreter alone, so functions its
// scripts made earlier follow the new value.
void Interp::setStepBudget(std::uint64_t steps) noexcept { _shared->budgets.steps = steps; }

void Interp::setMemoryBudget(std::uint64_t bytes) noexcept { _shared->budgets.memory = bytes; }

void Interp::setObjectBudget(std::uint64_t objects) noexcept { _shared->budgets.objects = objects; }

void Interp::setStepPool(std::shared_ptr<StepPool> pool) noexcept { _shared->pool = std::move(pool); }

// A budget of 0 becomes 1, so here it does not mean "no limit". _left is initialised from _steps,
// which relies on _steps being declared first in the class.
StepPool::StepPool(std::uint64_t steps, std::string period)
    : _steps(steps == 0 ? 1 : steps), _left(_steps), _period(std::move(period)) {}

// An empty function does not switch Math.random off: it installs a newly seeded generator.
void Interp::setRandom(std::function<double()> random) { _shared->random = random ? std::move(random) : ownRandom(); }

std::size_t Interp::liveScopes() noexcept { return detail::liveScopes(); }

// Does nothing when called while a collection is already under way.
void Interp::collectCycles() {
    if (!detail::collecting()) collectScopes();
}

// Runs the top level in a fixed order: take hold of what the run needs, enter the run, build the
// context, then walk the statements. A missing program or root gives null.
Dynamic Interp::execute(const ProgramPtr& program) {
    if (!program || !program->root) return {};
    // The member is public, so the host may have reset it since construction.
    if (!variables) variables = std::make_shared<dynamic::StringMap>();
    // Held for the run: a script may release its own interpreter, or the host's hold on the
    // program, while it runs.
    const ProgramPtr held = program;
    // From here on the run uses these local handles and not the members, which could vanish with
    // the interpreter.
    const SharedPtr shared = _shared;
    StackBase base(*shared);
    // Made anew for each execution and sized by the program's own counts, so the site numbers in
    // its nodes fit this cache and nothing carries over from an earlier run.
    const auto cache = std::make_shared<GlobalCache>(held->globalCount, held->siteCount);
    // The run stays with the map it began with, even if `variables` is replaced meanwhile.
    const dynamic::MapPtr globals = variables;
    const RunContextPtr context = std::make_shared<const RunContext>(RunContext{globals, globals.get(), held, shared, cache});
    const GlobalsHeld heldGlobals(globals.get());
    Runner r(*globals, context);
    // Must come before the statements run, since last() is read afterwards for the result.
    r.keepLast();
    Flow f = r.statements(*program->root);
    if (f == Flow::Break || f == Flow::Continue)
        throw RuntimeError(held->name, 1, "break or continue outside a loop");
    // `return 5;` gives 5, while a program ending in `1 + 2;` without a return gives 3.
    return f == Flow::Return ? r.takeResult() : r.last();
}

// Parsing comes first, so a syntax error is raised before an interpreter exists. The value of the
// program is dropped; callers read results from the returned interpreter's variables.
std::shared_ptr<Interp> run(std::string_view text, std::string_view name, dynamic::MapPtr variables,
                            const RunOptions& options) {
    Parser parser;
    ProgramPtr program = parser.parse(text, name);
    auto interp = std::make_shared<Interp>();
    // With a null map the interpreter keeps the empty one from its constructor.
    if (variables) interp->variables = std::move(variables);
    // The limits and mode have to be in place before execute. The object budget is not among the
    // options and stays at 0, no limit.
    interp->setStepBudget(options.steps);
    interp->setMemoryBudget(options.memory);
    interp->setMode(options.mode);
    interp->execute(program);
    return interp;
}

// ---- Math ----

void registerClasses(dynamic::Registry& registry) {
    registry.klass<Interp>("hscript.Interp");
    // min and max test for NaN themselves because std::min and std::max would give a result that
    // depends on the argument order. floor, ceil and round go through num, whereas ffloor and
    // fceil stay with the standard double functions.
    registry.statics("Math")
        .staticProperty("PI", [] { return std::numbers::pi; })
        .staticProperty("NaN", [] { return std::numeric_limits<double>::quiet_NaN(); })
        .staticProperty("POSITIVE_INFINITY", [] { return std::numeric_limits<double>::infinity(); })
        .staticProperty("NEGATIVE_INFINITY", [] { return -std::numeric_limits<double>::infinity(); })
        .staticMethod("abs", [](double v) { return std::fabs(v); })
        .staticMethod("min", [](double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::min(a, b); })
        .staticMethod("max", [](double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b); })
        .staticMethod("sin", [](double v) { return std::sin(v); })
        .staticMethod("cos", [](double v) { return std::cos(v); })
        .staticMethod("tan", [](double v) { return std::tan(v); })
        .staticMethod("asin", [](double v) { return std::asin(v); })
        .staticMethod("acos", [](double v) { return std::acos(v); })
        .staticMethod("atan", [](double v) { return std::atan(v); })
        .staticMethod("atan2", [](double y, double x) { return std::atan2(y, x); })
        .staticMethod("sqrt", [](double v) { return std::sqrt(v); })
        .staticMethod("pow", [](double a, double b) { return std::pow(a, b); })
        .staticMethod("exp", [](double v) { return std::exp(v); })
        .staticMethod("log", [](double v) { return std::log(v); })
        .staticMethod("floor", [](double v) { return num::floor(v); })
        .staticMethod("ceil", [](double v) { return num::ceil(v); })
        .staticMethod("round", [](double v) { return num::round(v); })
        .staticMethod("ffloor", [](double v) { return std::floor(v); })
        .staticMethod("fceil", [](double v) { return std::ceil(v); })
        .staticMethod("fround", [](double v) { return num::fround(v); })
        .staticMethod("random", [] { return scriptRandom(); })
        .staticMethod("isNaN", [](double v) { return std::isnan(v); })
        .staticMethod("isFinite", [](double v) { return std::isfinite(v); });
}

const dynamic::ClassInfo* mathClass() {
    // The static's initialiser registers the classes on the first call, and the language runs it
    // once even if threads arrive together. Later calls return the stored pointer.
    static const dynamic::ClassInfo* cls = [] {
        registerClasses(dynamic::Registry::global());
        return dynamic::Registry::global().findClass("Math");
    }();
    return cls;
}

}  // namespace hscript
