// Calls: calls of script functions, host functions and methods, script functions themselves,
// and their call frames.

#include <new>
#include <typeinfo>
#include <utility>

#include "dynamic/Function.hpp"
#include "hscript/Runner.hpp"

namespace hscript::detail {

namespace {

// The arguments of a call, each made in its place as it is evaluated: a short list on the
// stack, a longer one on the heap.
class ArgList {
public:
    static constexpr std::size_t kShort = 6;
    explicit ArgList(std::size_t count) : _onHeap(count > kShort) {
        if (_onHeap) _many.reserve(count);
    }
    ~ArgList() {
        if (!_onHeap)
            for (std::size_t i = _count; i > 0; --i) few()[i - 1].~Dynamic();
    }
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;

    void add(Dynamic&& v) {
        if (_onHeap)
            _many.push_back(std::move(v));
        else
            ::new (static_cast<void*>(_few + _count * sizeof(Dynamic))) Dynamic(std::move(v));
        ++_count;
    }
    Args args() const noexcept { return _onHeap ? Args(_many.data(), _count) : Args(few(), _count); }

private:
    Dynamic* few() noexcept { return std::launder(reinterpret_cast<Dynamic*>(_few)); }
    const Dynamic* few() const noexcept { return std::launder(reinterpret_cast<const Dynamic*>(_few)); }

    alignas(Dynamic) unsigned char _few[kShort * sizeof(Dynamic)];
    std::vector<Dynamic> _many;
    std::size_t _count = 0;
    bool _onHeap;
};

std::string describeFunction(const FunctionDef& def, const std::string& script) {
    return def.name.empty() ? "function (" + script + ":" + std::to_string(def.line) + ")" : "function " + def.name;
}

}  // namespace

// A function written in a script, with the scope it was made in.
class ScriptFunction final : public dynamic::Function {
public:
    ScriptFunction(RunContextPtr context, const FunctionDef& def, ScopePtr env)
        : _context(std::move(context)), _def(&def), _env(std::move(env)) {}

    const ScopePtr& environment() const noexcept { return _env; }
    const FunctionDef& definition() const noexcept { return *_def; }
    const RunContext* context() const noexcept { return _context.get(); }

    std::weak_ptr<ScriptFunction> self;  // set for a named function expression

    // A call from the host, or from code of another run: a runner of its own.
    Dynamic call(Args args) override {
        // Held for the call: the code may let go of the last other hold on this function.
        const RunContextPtr context = _context;
        // Inside a run that holds this function's variable map (not expired, so the same map
        // at that address), nothing more is needed; otherwise the call holds the map itself.
        dynamic::MapPtr hold;
        dynamic::StringMap* globals = context->globalsAt;
        if (globals != tHeldGlobals || context->globals.expired()) {
            hold = context->globals.lock();
            globals = hold.get();
        }
        if (!globals)
            throw RuntimeError(context->program->name, _def->line,
                               describe() + " was called after its script's variables were released");
        const GlobalsHeld held(globals);
        StackBase base(*context->shared);
        const ValueFrame frame(tValues);
        Runner r(*globals, context);
        return r.invoke(*this, args, nullptr);
    }

    std::string describe() const override { return describeFunction(*_def, _context->program->name); }

private:
    RunContextPtr _context;
    const FunctionDef* _def;
    ScopePtr _env;
};

inline ScriptFunction* Runner::scriptOfThisRun(const Dynamic& fn) const noexcept {
    dynamic::Function* f = fn.functionPtr();
    if (!f || typeid(*f) != typeid(ScriptFunction)) return nullptr;
    auto* script = static_cast<ScriptFunction*>(f);
    return script->context() == _context.get() ? script : nullptr;
}

// A method call: the target is held for the call, which may overwrite the variable it was
// read from (a String's text is shared, not copied, by the hold). Out of line, so that the
// frame of a plain call, which recursion stacks up, keeps none of the argument list.
Dynamic Runner::callMethod(const Node& n) {
    const Node& callee = *n.kids[0];
    const Node& on = *callee.kids[0];
    const std::size_t count = n.kids.size() - 1;
    const Dynamic target = on.kind == NodeKind::Ident ? simpleValue(on) : eval(on);
    ArgList list(count);
    for (std::size_t i = 0; i < count; ++i) list.add(eval(*n.kids[i + 1]));
    return callMember(callee, target, callee.name, list.args());
}

Dynamic Runner::call(const Node& n) {
    const Node& callee = *n.kids[0];
    if (callee.kind == NodeKind::Field) return callMethod(n);
    const std::size_t count = n.kids.size() - 1;
    // The arguments are made on the value stack, where a script function called here takes
    // them as its parameters' slots.
    const ValueFrame frame(tValues);
    Dynamic* args = frame.stack.reserve(count);
    for (std::size_t i = 0; i < count; ++i) args[i] = eval(*n.kids[i + 1]);
    if (callee.kind == NodeKind::Ident) {
        const Dynamic& fn = simpleValue(callee);
        // A script function of this run is called without a hold on it: the call copies
        // what it needs of the function before any script code runs (the code itself
        // belongs to the program this runner holds).
        if (ScriptFunction* f = scriptOfThisRun(fn)) return invoke(*f, Args(args, count), args);
        // Anything else is held for the call: the call may overwrite the variable the
        // function was read from.
        const dynamic::FunctionPtr held = fn.asFunction();
        if (!held) notCallable(n, fn);
        chargeHostArgs(Args(args, count));
        return held->call(Args(args, count));
    }
    const Dynamic fn = eval(callee);  // held for the call
    if (ScriptFunction* f = scriptOfThisRun(fn)) return invoke(*f, Args(args, count), args);
    dynamic::Function* f = fn.functionPtr();
    if (!f) notCallable(n, fn);
    chargeHostArgs(Args(args, count));
    return f->call(Args(args, count));
}

Dynamic Runner::evalCall(Runner& r, const Node& n) { return r.call(n); }

void Runner::notCallable(const Node& n, const Dynamic& v) const {
    fail(n, "cannot call a value of type " + std::string(v.typeName()));
}


void Runner::tooDeep(const FunctionDef& def) const {
    throw RuntimeError(_program->name, def.line,
                       "calls nested deeper than " + std::to_string(Interp::maxCallDepth) + " (runaway recursion?) in " +
                           describeFunction(def, _program->name));
}

void Runner::frameFailed(const FunctionDef& def, const dynamic::Error& e) const {
    throw RuntimeError(_program->name, def.line, e.what());
}

Dynamic Runner::invoke(ScriptFunction& f, Args args, Dynamic* staged) {
    // Everything the call needs of `f` is taken before script code runs: a call through a
    // variable holds no reference to the function, which that code may let go.
    const FunctionDef& def = f.definition();
    if (def.makesFunctions) return invokeListed(f, args, staged);
    if (tCallDepth >= Interp::maxCallDepth) tooDeep(def);
    // Nothing can keep the call's scope past the call: it lives in this frame, its slots on the
    // value stack, where the arguments already are when they are its first slots.
    const auto size = static_cast<std::uint32_t>(def.scopeSize);
    try {
        chargeMemory(kScopeBytes + static_cast<std::uint64_t>(size) * sizeof(Dynamic));
    } catch (const dynamic::Error& e) {
        frameFailed(def, e);
    }
    const CallDepthHold depth;
    // The slots taken here are given back by the caller's hold on the value stack, which
    // began before the arguments.
    ValueStack& stack = tValues;
    Dynamic* slots;
    bool inPlace = false;
    if (staged && def.argsInPlace && stack.extend(staged, size)) {
        slots = staged;
        inPlace = true;
        for (std::size_t i = def.params.size(); i < args.size(); ++i) staged[i] = Dynamic();  // not the callee's
    } else {
        slots = stack.reserve(size);
        if (def.selfSlot >= 0)
            if (auto me = f.self.lock()) slots[def.selfSlot] = Dynamic(dynamic::FunctionPtr(me));
    }
    Scope scope(Scope::InFrame{}, slots, size, f.environment());
    const FrameSwap swap(*this, scope);
    return body(def, args, staged, inPlace);
}

Dynamic Runner::invokeListed(ScriptFunction& f, Args args, Dynamic* staged) {
    // A function made in the call may keep its scope: a listed scope of its own.
    const FunctionDef& def = f.definition();
    if (tCallDepth >= Interp::maxCallDepth) tooDeep(def);
    ScopePtr scope;
    try {
        scope = newScope(f.environment(), def.scopeSize);
    } catch (const dynamic::Error& e) {
        frameFailed(def, e);
    }
    const CallDepthHold depth;
    if (def.selfSlot >= 0)
        if (auto me = f.self.lock()) scope->slots[static_cast<std::size_t>(def.selfSlot)] = Dynamic(dynamic::FunctionPtr(me));
    const ScopeSwap swap(*this, std::move(scope));
    return body(def, args, staged, false);
}


// The parameters set in the current scope from the arguments: in place, an argument is in its
// slot already; else it is set as given. A missing or null one takes the parameter's default.
void Runner::setParameters(const FunctionDef& def, Args args, Dynamic* staged, bool inPlace) {
    const std::size_t params = def.params.size();
    for (std::size_t i = 0; i < params; ++i) {
        const Node* fallback = def.defaults[i].get();
        const auto at = static_cast<std::size_t>(def.paramSlots[i]);
        const Dynamic& given = inPlace ? _scope->slots[at] : dynamic::arg(args, i);
        if (given.isNull() && fallback) {
            Dynamic v = eval(*fallback);
            _scope->slots[at] = std::move(v);
        } else if (inPlace) {
            continue;
        } else if (staged && i < args.size()) {
            _scope->slots[at] = std::move(staged[i]);
        } else {
            _scope->slots[at] = given;
        }
    }
}

// The parameters set in the current scope, then the body run; the result is what it returns.
Dynamic Runner::body(const FunctionDef& def, Args args, Dynamic* staged, bool inPlace) {
    // Only a program's top level keeps its expression statements' values.
    struct KeepLast {
        bool& flag;
        bool saved;
        ~KeepLast() { flag = saved; }
    } keep{_keepLast, std::exchange(_keepLast, false)};
    if (!inPlace || def.hasDefaults) setParameters(def, args, staged, inPlace);
    if (def.returnsOnly && !_reference) {
        // The body is one `return e;`: the same step and value as running it as a statement.
        const Node& ret = *def.body->kids[0];
        step(ret);
        return eval(*ret.kids[0]);
    }
    const Flow f = statements(*def.body);
    if (f == Flow::Break || f == Flow::Continue)
        throw RuntimeError(_program->name, def.line, "break or continue outside a loop in " + describeFunction(def, _program->name));
    return f == Flow::Return ? std::move(_ret) : Dynamic();
}

const ScopePtr* environmentOf(const dynamic::Function& f) {
    auto* script = dynamic_cast<const ScriptFunction*>(&f);
    return script ? &script->environment() : nullptr;
}

Dynamic Runner::closure(const FunctionDef& def, bool selfNamed) {
    chargeMemory(kFunctionBytes);
    auto f = std::make_shared<ScriptFunction>(_context, def, scopeRef());
    if (selfNamed) f->self = f;
    return Dynamic(dynamic::FunctionPtr(std::move(f)));
}

}  // namespace hscript::detail
