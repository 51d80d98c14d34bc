// Statements: blocks, declarations, conditionals, loops and switch.

#include "dynamic/ListView.hpp"
#include "hscript/Runner.hpp"

namespace hscript::detail {

Flow Runner::statements(const Node& block) {
    if (block.bindsFunctions)
        for (const auto& s : block.kids)
            if (s->kind == NodeKind::FunctionDecl) declare(*s, s->slot, s->fn->name, closure(*s->fn));
    for (const auto& s : block.kids) {
        Flow f = statement(*s);
        if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
}

void Runner::declare(const Node& at, std::int32_t slot, const std::string& name, Dynamic v) {
    if (slot < 0) {
        _globals->set(name, std::move(v));
        return;
    }
    if (!_scope || static_cast<std::uint32_t>(slot) >= _scope->size) fail(at, "internal error: no slot for \"" + name + "\"");
    _scope->slots[static_cast<std::size_t>(slot)] = std::move(v);
}

// Each kind of statement runs in a routine of its own, so that this dispatch keeps no frame
// and the frame of each kind holds only what that kind needs.
Flow Runner::exec(const Node& n) {
    step(n);
    switch (n.kind) {
        case NodeKind::Block: return block(n);
        case NodeKind::Var: return var(n);
        case NodeKind::FunctionDecl: return Flow::Normal;  // bound when its block started
        case NodeKind::ExprStmt: return expression(n);
        case NodeKind::If: return ifStmt(n);
        case NodeKind::While: return whileStmt(n);
        case NodeKind::DoWhile: return doWhile(n);
        case NodeKind::ForIn: return forIn(n);
        case NodeKind::Break: return Flow::Break;
        case NodeKind::Continue: return Flow::Continue;
        case NodeKind::Return: return returnStmt(n);
        case NodeKind::Switch: return switchStmt(n);
        default: fail(n, "not a statement");
    }
}

Flow Runner::block(const Node& n) {
    if (!n.hasDecls) return statements(n);
    if (n.frameScope && !_reference) return blockInFrame(n);
    ScopeSwap swap(*this, child(n.scopeSize));
    return statements(n);
}

Flow Runner::var(const Node& n) {
    if (n.names.size() == 1 && n.kids[0] && !_reference) {
        // One local with a value, as the loop below declares it.
        const auto slot = static_cast<std::uint32_t>(n.slots[0]);  // a global: none
        if (_scope && slot < _scope->size) {
            _scope->slots[slot] = eval(*n.kids[0]);
            return Flow::Normal;
        }
    }
    for (std::size_t i = 0; i < n.names.size(); ++i)
        declare(n, n.slots[i], n.names[i], n.kids[i] ? eval(*n.kids[i]) : Dynamic());
    return Flow::Normal;
}

Flow Runner::expression(const Node& n) {
    // Only a program's top level gives the value of its last expression statement.
    if (_keepLast)
        _last = eval(*n.kids[0]);
    else
        eval(*n.kids[0]);
    return Flow::Normal;
}

Flow Runner::ifStmt(const Node& n) {
    if (test(*n.kids[0])) return statement(*n.kids[1]);
    return n.kids[2] ? statement(*n.kids[2]) : Flow::Normal;
}

Flow Runner::whileStmt(const Node& n) {
    const Node& body = *n.kids[1];
    if (!_reference && n.kids[0]->tester && body.kind == NodeKind::ExprStmt && body.kids[0]->evaluator)
        return whileExpression(*n.kids[0], body);
    if (!_reference && n.kids[0]->tester && expressionsOnly(body)) return whileExpressions(*n.kids[0], body);
    return whileTurns(n);
}

// The turns of any other while loop. Out of line, so that the choice above keeps no frame.
Flow Runner::whileTurns(const Node& n) {
    while (test(*n.kids[0])) {
        Flow f = statement(*n.kids[1]);
        if (f == Flow::Break) break;
        if (f == Flow::Return) return f;
    }
    return Flow::Normal;
}

// A while loop of compiled code whose condition has a tester and whose body is one expression
// statement with a routine (such as `while (a[i] < p) i++;`): the two routines are called
// directly each turn, the statement's steps taken as expressionStatement takes them.
Flow Runner::whileExpression(const Node& cond, const Node& body) {
    const Tester t = cond.tester;
    const Node& e = *body.kids[0];
    if (!t(*this, cond)) return Flow::Normal;
    // Every turn runs in this frame: the statement's stack check is taken in the first turn
    // only.
    expressionStatement(body, e);
    while (t(*this, cond)) expressionTurn(body, e);
    return Flow::Normal;
}

// Whether a block opens no scope and holds only expression statements with routines (such as
// `{ flags[j] = false; j += i; }`): it runs as no other flow than Normal.
bool Runner::expressionsOnly(const Node& block) noexcept {
    if (block.kind != NodeKind::Block || block.hasDecls || block.bindsFunctions || block.kids.empty()) return false;
    for (const auto& s : block.kids)
        if (s->kind != NodeKind::ExprStmt || !s->kids[0]->evaluator) return false;
    return true;
}

// A while loop of compiled code whose condition has a tester and whose body is such a block:
// each turn takes the block's step and runs its statements as statement() would.
Flow Runner::whileExpressions(const Node& cond, const Node& body) {
    const Tester t = cond.tester;
    const NodePtr* first = body.kids.data();
    const NodePtr* end = first + body.kids.size();
    if (!t(*this, cond)) return Flow::Normal;
    // Every statement of every turn runs in this frame: the stack check is taken by the first
    // statement of the first turn only.
    step(body);
    expressionStatement(**first, *(*first)->kids[0]);
    for (const NodePtr* s = first + 1; s != end; ++s) expressionTurn(**s, *(*s)->kids[0]);
    while (t(*this, cond)) {
        step(body);
        for (const NodePtr* s = first; s != end; ++s) expressionTurn(**s, *(*s)->kids[0]);
    }
    return Flow::Normal;
}

Flow Runner::doWhile(const Node& n) {
    do {
        Flow f = statement(*n.kids[1]);
        if (f == Flow::Break) break;
        if (f == Flow::Return) return f;
    } while (test(*n.kids[0]));
    return Flow::Normal;
}

Flow Runner::returnStmt(const Node& n) {
    _ret = n.kids[0] ? eval(*n.kids[0]) : Dynamic();
    return Flow::Return;
}

// A block whose scope nothing made in it can outlive: the scope in this frame. Out of line, so
// that the frame of exec, which nested statements stack up, keeps none of it.
Flow Runner::blockInFrame(const Node& n) {
    const FrameScope scope(*this, n.scopeSize);
    return statements(n);
}

// Runs a loop body with the loop variable bound in a scope of its own for this turn, so a
// function made in the body keeps the value of its turn. A body that makes no function
// cannot keep a turn, and all its turns share `shared`.
Flow Runner::loopTurn(const Node& n, Dynamic value, bool& stop, ScopePtr& shared) {
    ScopePtr turn;
    if (n.reuseTurn) {
        if (!shared) shared = child(n.scopeSize);
        turn = shared;
    } else {
        turn = child(n.scopeSize);
    }
    turn->slots[static_cast<std::size_t>(n.slot)] = std::move(value);
    ScopeSwap swap(*this, std::move(turn));
    Flow f = statement(*n.kids[1]);
    stop = f == Flow::Break || f == Flow::Return;
    return f;
}

// A range loop whose body is one expression statement with a compiled routine, in the scope
// that serves every turn: each turn takes the statement's step and its expression's together
// when the budget holds both (else the statement runs as any other, and stops where it
// would), and runs the expression's routine. The loop's frame is the same every turn, so the
// stack check of the expression is taken once.
Flow Runner::rangeOfExpression(const Node& body, std::size_t slot, std::int64_t from, std::int64_t to) {
    const Node& e = *body.kids[0];
    if (stackSpent() > _stackBudget) tooDeeplyNested(e);
    const Evaluator h = e.evaluator;
    for (std::int64_t i = from; i < to; ++i) {
        _scope->slots[slot] = Dynamic(static_cast<std::int32_t>(i));
        if (Run* run = _counted) {
            if (run->stepBudget - run->steps < 2) {
                statement(body);
                continue;
            }
            run->steps += 2;
        }
        runRoutine(h, e);
    }
    return Flow::Normal;
}

Flow Runner::rangeLoop(const Node& n, std::int64_t a, std::int64_t b) {
    if (n.reuseTurn) {
        // One scope serves every turn: it is made current once for the whole loop; compiled
        // code keeps it in this frame (nothing made in the body can keep it).
        if (a >= b) return Flow::Normal;
        if (!_reference) {
            const FrameScope scope(*this, n.scopeSize);
            return rangeTurns(n, a, b);
        }
        ScopeSwap swap(*this, child(n.scopeSize));
        return rangeTurns(n, a, b);
    }
    ScopePtr shared;
    for (std::int64_t i = a; i < b; ++i) {
        bool stop = false;
        Flow f = loopTurn(n, Dynamic(static_cast<std::int32_t>(i)), stop, shared);
        if (f == Flow::Return) return f;
        if (stop) break;
    }
    return Flow::Normal;
}

// The turns of a range loop in the current scope, which serves every turn.
Flow Runner::rangeTurns(const Node& n, std::int64_t a, std::int64_t b) {
    const auto slot = static_cast<std::size_t>(n.slot);
    const Node& body = *n.kids[1];
    if (!_reference && body.kind == NodeKind::ExprStmt && body.kids[0]->evaluator)
        return rangeOfExpression(body, slot, a, b);
    for (std::int64_t i = a; i < b; ++i) {
        _scope->slots[slot] = Dynamic(static_cast<std::int32_t>(i));
        const Flow f = statement(body);
        if (f == Flow::Return) return f;
        if (f == Flow::Break) break;
    }
    return Flow::Normal;
}

Flow Runner::forIn(const Node& n) {
    if (n.kids[2]) {
        Dynamic from = eval(*n.kids[0]);
        Dynamic to = eval(*n.kids[2]);
        if (!from.isNumber() || !to.isNumber())
            fail(n, "a range needs numbers, not " + std::string(from.typeName()) + " and " + std::string(to.typeName()));
        return rangeLoop(n, from.toInt(), to.toInt());
    }
    Dynamic over = eval(*n.kids[0]);
    if (const dynamic::ListView* list = dynamic::ListView::of(over)) return forInList(n, *list);
    dynamic::ArrayPtr arr = over.asArray();
    if (!arr) fail(n, "cannot iterate over a value of type " + std::string(over.typeName()));
    // The length is read anew each turn, so a body that changes the array stays in bounds.
    ScopePtr shared;
    for (std::size_t i = 0; i < arr->size(); ++i) {
        bool stop = false;
        Flow f = loopTurn(n, (*arr)[i], stop, shared);
        if (f == Flow::Return) return f;
        if (stop) break;
    }
    return Flow::Normal;
}

// A host's list, walked as an array: its length read anew each turn.
Flow Runner::forInList(const Node& n, const dynamic::ListView& list) {
    ScopePtr shared;
    std::size_t i = 0;
    for (;;) {
        // The list's length and element are read each turn, with the steps of reading it.
        Dynamic value;
        try {
            chargeListUse(list);
            if (i >= list.size()) break;
            value = list.at(i++);
        } catch (...) {
            failFromCurrent(n);
        }
        bool stop = false;
        Flow f = loopTurn(n, std::move(value), stop, shared);
        if (f == Flow::Return) return f;
        if (stop) break;
    }
    return Flow::Normal;
}

Flow Runner::switchStmt(const Node& n) {
    Dynamic v = eval(*n.kids[0]);
    const SwitchCase* chosen = nullptr;
    const SwitchCase* fallback = nullptr;
    for (const auto& c : n.cases) {
        if (c.values.empty()) {
            fallback = &c;
            continue;
        }
        for (const auto& e : c.values) {
            const Dynamic value = eval(*e);
            try {
                chargeComparison(value, v);
            } catch (...) {
                failFromCurrent(*e);
            }
            if (value == v) {
                chosen = &c;
                break;
            }
        }
        if (chosen) break;
    }
    if (!chosen) chosen = fallback;
    return chosen ? exec(*chosen->body[0]) : Flow::Normal;
}

}  // namespace hscript::detail
