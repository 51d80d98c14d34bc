#pragma once
// Runner: runs the code of one program inside one run. It holds where the run is (the current
// scope, the run whose steps it counts, the value being returned) and reaches variables, both
// locals by their resolved slots and globals through the program's cache of their places.
//
// Each expression is evaluated in one of two modes, fixed per interpreter:
// - compiled: the routine chosen for the node's shape once after parsing (Compiled.cpp), such
//   as an Int sum of a variable and a constant, where the node has one;
// - reference: the plain walk of the tree by node kind (Expressions.cpp, Statements.cpp).
// Both give the same values, errors and steps; the tests run every snippet in both.
//
// Statements are in Statements.cpp, calls and script functions in Calls.cpp, member and index
// access on values and host objects in HostAccess.cpp, operators and built-in methods in
// Values.cpp.

#include <cstdint>
#include <memory>
#include <string>

#include "dynamic/Record.hpp"
#include "hscript/Ast.hpp"
#include "hscript/Errors.hpp"
#include "hscript/Runtime.hpp"

namespace dynamic {
class ListView;
}

namespace hscript::detail {

class ScriptFunction;

// A number as the unboxed arithmetic of compiled code carries it.
struct Num {
    double d = 0;
    std::int32_t i = 0;
    bool isFloat = false;
};

class Runner {
public:
    // The program, settings and cache are held by whoever runs the code (the interpreter's
    // execute, or the script function being called) for the runner's whole life.
    // The variable map is held for the runner's life by it or by an outer run (GlobalsHeld).
    // A runner starts at the top level (no current scope).
    Runner(dynamic::StringMap& globals, const RunContextPtr& context)
        : _globals(&globals), _context(context), _program(context->program), _shared(context->shared),
          _cache(context->cache), _cacheAt(context->cache.get()),
          _counted(tRun && tRun->stepBudget != 0 ? tRun : nullptr),
          _reference(context->shared->mode == Interp::Mode::Reference) {}
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // ---- statements (Statements.cpp) ----
    // Runs a block's statements in the current scope, binding its functions first.
    Flow statements(const Node& block);
    // A declaration: the current scope's slot, or a global at the top level.
    void declare(const Node& at, std::int32_t slot, const std::string& name, Dynamic v);
    Flow exec(const Node& n);
    Flow block(const Node& n);
    Flow var(const Node& n);
    Flow expression(const Node& n);
    Flow ifStmt(const Node& n);
    Flow whileStmt(const Node& n);
    [[gnu::noinline]] Flow whileTurns(const Node& n);
    Flow whileExpression(const Node& cond, const Node& body);
    static bool expressionsOnly(const Node& block) noexcept;
    Flow whileExpressions(const Node& cond, const Node& body);
    Flow doWhile(const Node& n);
    Flow returnStmt(const Node& n);
    Flow forIn(const Node& n);
    Flow forInList(const Node& n, const dynamic::ListView& list);
    Flow rangeLoop(const Node& n, std::int64_t from, std::int64_t to);
    Flow rangeTurns(const Node& n, std::int64_t from, std::int64_t to);
    [[gnu::noinline]] Flow blockInFrame(const Node& n);
    Flow loopTurn(const Node& n, Dynamic value, bool& stop, ScopePtr& shared);
    Flow rangeOfExpression(const Node& body, std::size_t slot, std::int64_t from, std::int64_t to);
    Flow switchStmt(const Node& n);

    // A statement: an expression statement here (the most common kind, and a loop's usual
    // body), any other by exec. The same steps either way.
    [[gnu::always_inline]] Flow statement(const Node& n) {
        if (n.kind != NodeKind::ExprStmt) {
            if (n.initsLocal && !_reference) return localStatement(n);
            // Compiled code runs a block that opens no scope (a loop's usual body) here.
            if (n.kind == NodeKind::Block && !n.hasDecls && !_reference) {
                step(n);
                return statements(n);
            }
            return exec(n);
        }
        const Node& e = *n.kids[0];
        if (e.evaluator && !_reference) return expressionStatement(n, e);
        step(n);
        // Only a program's top level gives the value of its last expression statement.
        if (_keepLast)
            _last = eval(e);
        else
            eval(e);
        return Flow::Normal;
    }
    // An expression statement of compiled code: the statement's step and its expression's are
    // taken together when the budget holds both (else one by one, stopping where they would).
    [[gnu::always_inline]] Flow expressionStatement(const Node& n, const Node& e) {
        statementSteps(n, e);
        if (stackSpent() > _stackBudget) tooDeeplyNested(e);
        runRoutine(e.evaluator, e);
        return Flow::Normal;
    }
    // The same without the stack check, for a loop that has taken it in its first turn: each
    // turn runs in the loop's frame, so the check's outcome is the same every turn.
    [[gnu::always_inline]] Flow expressionTurn(const Node& n, const Node& e) {
        statementSteps(n, e);
        runRoutine(e.evaluator, e);
        return Flow::Normal;
    }
    [[gnu::always_inline]] void statementSteps(const Node& n, const Node& e) {
        if (Run* run = _counted) {
            if (run->stepBudget - run->steps < 2) {
                step(n);
                step(e);
            } else {
                run->steps += 2;
            }
        }
    }
    // `var name = e;` of one local in the current scope whose e has a routine: the statement's
    // step and e's taken together as expressionStatement takes them, e's value put in the slot.
    // Anything else (the budget all but spent, no such slot) runs as any other statement.
    [[gnu::always_inline]] Flow localStatement(const Node& n) {
        const Node& e = *n.kids[0];
        const auto slot = static_cast<std::uint32_t>(n.slots[0]);
        if (slot >= _size) return exec(n);
        if (Run* run = _counted) {
            if (run->stepBudget - run->steps < 2) return exec(n);
            run->steps += 2;
        }
        if (stackSpent() > _stackBudget) tooDeeplyNested(e);
        try {
            // The value is made before the slot is reached (the right side of `=` comes first).
            _slots[slot] = e.evaluator(*this, e);
        } catch (...) {
            failFromCurrent(e);
        }
        return Flow::Normal;
    }
    // Runs an expression's compiled routine, keeping its value when the run wants the last one.
    [[gnu::always_inline]] void runRoutine(Evaluator h, const Node& e) {
        try {
            if (_keepLast)
                _last = h(*this, e);
            else
                h(*this, e);
        } catch (...) {
            failFromCurrent(e);
        }
    }

    // ---- expressions ----
    [[gnu::always_inline]] Dynamic eval(const Node& n) {
        step(n);
        if (stackSpent() > _stackBudget) tooDeeplyNested(n);
        try {
            if (n.evaluator && !_reference) return n.evaluator(*this, n);
            return evalNode(n);
        } catch (...) {
            failFromCurrent(n);
        }
    }
    // The truth of a condition: evaluated as a value and tested, unless its shape has a
    // routine of its own.
    [[gnu::always_inline]] bool test(const Node& n) {
        if (n.tester && !_reference) return n.tester(*this, n);
        return eval(n).toBool();
    }

    // The plain walk (Expressions.cpp).
    Dynamic evalNode(const Node& n);
    Dynamic arrayLiteral(const Node& n);
    Dynamic recordLiteral(const Node& n);
    Dynamic unop(const Node& n);
    Dynamic assign(const Node& n);
    bool appendInPlace(const Node& t, const Dynamic& v);
    // An assignment to a field or an element of `target`, the value evaluated here.
    Dynamic assignField(const Node& n, const Dynamic& target);
    Dynamic assignIndex(const Node& n, const Dynamic& target);
    Dynamic increment(const Node& n, const Node& t, std::int32_t step, bool postfix);
    // A binary operator on two values (Values.cpp).
    Dynamic binop(const Node& n, Op op, const Dynamic& a, const Dynamic& b);
    [[noreturn]] void cannotApply(const Node& n, Op op, const Dynamic& a, const Dynamic& b) const;

    // One step of the run's budget.
    [[gnu::always_inline]] void step(const Node& n) const {
        if (Run* run = _counted; run && ++run->steps > run->stepBudget) outOfSteps(n, run->stepBudget);
    }
    [[noreturn, gnu::noinline, gnu::cold]] void outOfSteps(const Node& n, std::uint64_t budget) const;
    [[noreturn, gnu::noinline, gnu::cold]] void tooDeeplyNested(const Node& n) const;

    [[noreturn]] void fail(const Node& n, const std::string& reason) const {
        throw RuntimeError(_program->name, n.line, reason);
    }
    // From inside a catch block: a script's own error goes on as it is, a value's or the
    // host's fault and a failed allocation become a script error at `n`.
    [[noreturn, gnu::noinline]] void failFromCurrent(const Node& n) const;

    static bool simple(const Node& k) noexcept { return k.kind == NodeKind::Ident || k.kind == NodeKind::Const; }

    // A variable or a constant, read in place, with its step.
    [[gnu::always_inline]] const Dynamic& simpleValue(const Node& k) {
        step(k);
        return k.kind == NodeKind::Const ? k.value : readName(k);
    }
    // The value of an operand: a variable or a constant in place, anything else evaluated
    // into `tmp`.
    [[gnu::always_inline]] const Dynamic& operand(const Node& k, Dynamic& tmp) {
        if (simple(k)) return simpleValue(k);
        tmp = eval(k);
        return tmp;
    }

    // The two operands of a binary node: a variable or a constant is read in place rather than
    // copied, the left one only when the right one cannot change it; anything else is held here.
    struct Operands {
        Dynamic ta, tb;
        const Dynamic* a;
        const Dynamic* b;
        [[gnu::always_inline]] Operands(Runner& r, const Node& n) {
            const Node& lk = *n.kids[0];
            const Node& rk = *n.kids[1];
            if (simple(rk)) {
                a = &r.operand(lk, ta);
            } else {
                ta = r.eval(lk);
                a = &ta;
            }
            b = &r.operand(rk, tb);
        }
    };

    // ---- variables ----
    // The local a resolved name stands for.
    [[gnu::always_inline]] Dynamic& local(const Node& n) {
        const std::uint16_t hops = n.hops;
        if (hops == 0) {
            // The current scope's own slots, at hand.
            if (static_cast<std::uint32_t>(n.slot) >= _size) noSlot(n);
            return _slots[static_cast<std::size_t>(n.slot)];
        }
        if (hops == 1) {
            // The parent's, at hand too.
            if (static_cast<std::uint32_t>(n.slot) >= _parentSize) noSlot(n);
            return _parentSlots[static_cast<std::size_t>(n.slot)];
        }
        Scope* s = _parent;
        for (std::uint16_t h = hops - 1; s && h > 0; --h) s = s->parent.get();
        if (!s || static_cast<std::uint32_t>(n.slot) >= s->size) noSlot(n);
        return s->slots[static_cast<std::size_t>(n.slot)];
    }
    [[noreturn, gnu::noinline, gnu::cold]] void noSlot(const Node& n) const;
    [[noreturn, gnu::noinline, gnu::cold]] void unknownVariable(const Node& n) const;

    // The stored value of a global name, or nullptr when the map has none.
    [[gnu::always_inline]] Dynamic* global(const Node& n) {
        // The steady case inline: the name's place is known under the map's generation.
        GlobalCache& c = *_cacheAt;
        const auto index = static_cast<std::uint32_t>(n.global);  // a negative index: none
        if (index < c.count && c.generation == _globals->generation())
            if (Dynamic* at = c.values[index]) return at;
        return findGlobal(n);
    }
    [[gnu::noinline]] Dynamic* findGlobal(const Node& n);

    [[gnu::always_inline]] const Dynamic& readName(const Node& n) {
        if (n.slot >= 0) return local(n);
        if (const Dynamic* v = global(n)) return *v;
        unknownVariable(n);
    }

    [[gnu::always_inline]] void writeName(const Node& n, const Dynamic& v) {
        if (n.slot >= 0) {
            local(n) = v;
        } else if (Dynamic* at = global(n)) {
            *at = v;
        } else {
            _globals->set(n.name, v);
        }
    }

    // ---- scopes ----
    // Makes `s` the current scope. A current scope is held (by the guard that made it current,
    // or by its frame), so the collector never empties it: its slots stay where they are
    // while it is current.
    // Its parent's slots are taken too: while a scope is current, it and every scope around it
    // are held (through the parents), so their slots stay where they are.
    void enter(Scope* s) noexcept {
        _scope = s;
        _slots = s ? s->slots : nullptr;
        _size = s ? s->size : 0;
        Scope* p = s ? s->parent.get() : nullptr;
        _parent = p;
        _parentSlots = p ? p->slots : nullptr;
        _parentSize = p ? p->size : 0;
    }
    // Makes `s` the current scope for the guard's lifetime.
    struct ScopeSwap {
        Runner& r;
        Scope* saved;
        ScopePtr hold;  // the scope, held while it is current
        ScopeSwap(Runner& runner, ScopePtr s) noexcept : r(runner), saved(runner._scope), hold(std::move(s)) {
            r.enter(hold.get());
        }
        ~ScopeSwap() { r.enter(saved); }
        ScopeSwap(const ScopeSwap&) = delete;
        ScopeSwap& operator=(const ScopeSwap&) = delete;
    };
    // The same for a call's scope in the call's own frame, which the frame holds.
    struct FrameSwap {
        Runner& r;
        Scope* saved;
        FrameSwap(Runner& runner, Scope& s) noexcept : r(runner), saved(runner._scope) { r.enter(&s); }
        ~FrameSwap() { r.enter(saved); }
        FrameSwap(const FrameSwap&) = delete;
        FrameSwap& operator=(const FrameSwap&) = delete;
    };

    ScopePtr child(std::int32_t size) { return newScope(scopeRef(), size); }

    // A scope that nothing made in it can outlive (it makes no function), for compiled code:
    // in this frame, its slots on the value stack, charged as a listed one is, and current for
    // the guard's lifetime.
    struct FrameScope {
        ValueFrame frame;
        Scope scope;
        FrameSwap swap;
        FrameScope(Runner& r, std::int32_t size)
            : frame(charged(size)),
              scope(Scope::InFrame{}, frame.stack.reserve(static_cast<std::size_t>(size)), static_cast<std::uint32_t>(size),
                    r.scopeRef()),
              swap(r, scope) {}
        static ValueStack& charged(std::int32_t size) {
            chargeMemory(kScopeBytes + static_cast<std::uint64_t>(size) * sizeof(Dynamic));
            return tValues;
        }
    };

    // A shared reference to the current scope, for a scope or function made in it: the scope's
    // own count for a listed one; none for a call's scope in its frame, which outlives
    // everything made in it (nothing made there can outlive the call).
    ScopePtr scopeRef() const {
        if (!_scope) return nullptr;
        if (_scope->inFrame) return ScopePtr(ScopePtr(), _scope);
        return _scope->shared_from_this();
    }

    // ---- calls (Calls.cpp) ----
    Dynamic call(const Node& n);
    [[gnu::noinline]] Dynamic callMethod(const Node& n);
    // The compiled routine of a call.
    static Dynamic evalCall(Runner& r, const Node& n);
    // A function made here; selfNamed: it sees itself under its own name (a named function
    // expression), bound in each call's scope so that no scope holds the function that holds it.
    Dynamic closure(const FunctionDef& def, bool selfNamed = false);
    // A script function made in the same run as this runner's code (so of the same program,
    // variables, settings and caches), which this runner can run itself; null for any other.
    [[gnu::always_inline]] inline ScriptFunction* scriptOfThisRun(const Dynamic& fn) const noexcept;
    // Runs a script function's body in this runner: the call's scope is made current with the
    // function's parameters set from `args`, and the result is what the body returns.
    // `staged`: the arguments are the top slots of the value stack, the call's to take. The
    // caller holds the value stack from a mark taken before anything the call takes there.
    [[gnu::always_inline]] inline Dynamic invoke(ScriptFunction& f, Args args, Dynamic* staged);
    Dynamic invokeListed(ScriptFunction& f, Args args, Dynamic* staged);
    [[gnu::always_inline]] inline Dynamic body(const FunctionDef& def, Args args, Dynamic* staged, bool inPlace);
    void setParameters(const FunctionDef& def, Args args, Dynamic* staged, bool inPlace);
    [[noreturn, gnu::noinline, gnu::cold]] void tooDeep(const FunctionDef& def) const;
    [[noreturn, gnu::noinline, gnu::cold]] void frameFailed(const FunctionDef& def, const dynamic::Error& e) const;
    [[noreturn, gnu::noinline, gnu::cold]] void notCallable(const Node& n, const Dynamic& v) const;

    // ---- members and indexes (HostAccess.cpp) ----
    // The member of a host object's class that the access `at` names, found once per class and
    // member generation.
    const dynamic::Member* member(const Node& at, const dynamic::ClassInfo* cls, const std::string& name);
    // The static of a class that the access `at` names, found once per class and member
    // generation; null when the class has none.
    const dynamic::StaticMember* staticMember(const Node& at, const dynamic::ClassInfo& cls, const std::string& name);
    Dynamic getField(const Node& at, const Dynamic& target, const std::string& name);
    // A record's field through the access's slot: null when the record has none. The steady
    // case inline: the field is where the site last found it, its name checked there.
    [[gnu::always_inline]] Dynamic* recordField(const Node& at, const dynamic::Record& rec, const std::string& name) {
        // The fields are the record's own (a record reached through a value is never const);
        // only the accessor is const.
        auto& fields = const_cast<std::vector<dynamic::Record::Field>&>(rec.fields());
        if (const MemberSite* site = siteOf(at); site && site->field < fields.size()) {
            auto& field = fields[site->field];
            if (sameName(field.first, name)) return &field.second;
        }
        return findRecordField(at, rec, name);
    }
    Dynamic* findRecordField(const Node& at, const dynamic::Record& rec, const std::string& name);
    MemberSite* siteOf(const Node& at) const noexcept {
        const auto index = static_cast<std::uint32_t>(at.site);  // a negative site: none
        return index < _cacheAt->siteCount ? _cacheAt->sites.data() + index : nullptr;
    }
    // Field names are short: compared here, not by a call to the library's compare.
    [[gnu::always_inline]] static bool sameName(const std::string& a, const std::string& b) noexcept {
        const std::size_t size = a.size();
        if (size != b.size()) return false;
        const char* x = a.data();
        const char* y = b.data();
        for (std::size_t i = 0; i < size; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }
    void setField(const Node& at, const Dynamic& target, const std::string& name, const Dynamic& v);
    Dynamic callMember(const Node& at, const Dynamic& target, const std::string& name, Args args);
    Dynamic getIndex(const Node& at, const Dynamic& target, const Dynamic& index);
    void setIndex(const Node& at, const Dynamic& target, const Dynamic& index, const Dynamic& v);
    Dynamic create(const Node& n);

    const Dynamic& result() const noexcept { return _ret; }
    Dynamic takeResult() noexcept { return std::move(_ret); }
    const Dynamic& last() const noexcept { return _last; }
    // A program's top level keeps the value of each expression statement, for last().
    void keepLast() noexcept { _keepLast = true; }

    dynamic::StringMap* _globals;
    const RunContextPtr& _context;  // what the functions made here keep
    const ProgramPtr& _program;
    Scope* _scope = nullptr;  // the current scope, held by the guard that made it current
    Dynamic* _slots = nullptr;  // its slots and their count (none without a scope)
    std::uint32_t _size = 0;
    std::uint32_t _parentSize = 0;  // the same of the scope around it (none at the outermost)
    Dynamic* _parentSlots = nullptr;
    Scope* _parent = nullptr;
    const SharedPtr& _shared;
    const GlobalCachePtr& _cache;
    GlobalCache* const _cacheAt;  // what _cache refers to, for the steady read of a global
    // The run whose steps this runner counts (a runner lives inside one run, whose budgets are
    // fixed when it starts); null when the run has no step budget.
    Run* const _counted;
    const std::intptr_t _stackBudget = stackBudget();
    const bool _reference;  // the plain walk only
    bool _keepLast = false;
    Dynamic _ret;
    Dynamic _last;
};

}  // namespace hscript::detail
