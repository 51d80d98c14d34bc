// Expressions by the plain walk of the tree: the reference mode, and the general path that
// compiled routines fall back on for shapes and values they do not take.

#include <exception>
#include <new>

#include "dynamic/Record.hpp"
#include "hscript/Runner.hpp"
#include "num/Numbers.hpp"

namespace hscript::detail {

Dynamic Runner::evalNode(const Node& n) {
    switch (n.kind) {
        case NodeKind::Const: return n.value;
        case NodeKind::Ident: return readName(n);
        case NodeKind::Field: return getField(n, eval(*n.kids[0]), n.name);
        case NodeKind::Index: {
            Dynamic target = eval(*n.kids[0]);
            return getIndex(n, target, eval(*n.kids[1]));
        }
        case NodeKind::Call: return call(n);
        case NodeKind::New: return create(n);
        case NodeKind::ArrayLit: return arrayLiteral(n);
        case NodeKind::ObjectLit: return recordLiteral(n);
        case NodeKind::Unop: return unop(n);
        case NodeKind::Postfix: return increment(n, *n.kids[0], n.op == Op::Inc ? 1 : -1, true);
        case NodeKind::Binop: {
            const Operands o(*this, n);
            return binop(n, n.op, *o.a, *o.b);
        }
        case NodeKind::Assign: return assign(n);
        case NodeKind::And: return Dynamic(test(*n.kids[0]) && test(*n.kids[1]));
        case NodeKind::Or: return Dynamic(test(*n.kids[0]) || test(*n.kids[1]));
        case NodeKind::Ternary: return eval(*n.kids[test(*n.kids[0]) ? 1 : 2]);
        case NodeKind::Function: return closure(*n.fn, !n.fn->name.empty());
        default: fail(n, "not an expression");
    }
}

void Runner::outOfSteps(const Node& n, std::uint64_t budget) const {
    const Run* run = _counted;
    if (run && run->poolLimited)
        fail(n, "the scripts together ran past their budget of " + std::to_string(run->pool->steps()) + " steps per " +
                    run->pool->period());
    fail(n, "the script ran past its budget of " + std::to_string(budget) + " steps");
}

void Runner::tooDeeplyNested(const Node& n) const { fail(n, "expressions and calls nested too deeply"); }

void Runner::failFromCurrent(const Node& n) const {
    try {
        throw;
    } catch (const ScriptError&) {
        throw;
    } catch (const std::bad_alloc&) {
        fail(n, "out of memory");
    } catch (const dynamic::TextTooLong& e) {
        // The text of a value that the host made (see StackBase) passed what the run may spend.
        const Run* run = tRun;
        if (!run) fail(n, e.what());
        if (e.walkedTooMany()) outOfSteps(n, run->stepBudget);
        fail(n, "the script passed its memory budget of " + std::to_string(run->memoryBudget) + " bytes");
    } catch (const std::exception& e) {
        // A value's fault, or the host's own error from a call the script made: its message
        // kept, with the script and line of the call.
        fail(n, e.what());
    }
}

void Runner::noSlot(const Node& n) const { fail(n, "internal error: no slot for \"" + n.name + "\""); }

void Runner::unknownVariable(const Node& n) const { fail(n, "unknown variable \"" + n.name + "\""); }

Dynamic* Runner::findGlobal(const Node& n) {
    GlobalCache& c = *_cacheAt;
    if (n.global < 0 || static_cast<std::size_t>(n.global) >= c.values.size()) return _globals->find(n.name);
    const std::uint64_t generation = _globals->generation();
    if (c.generation != generation) {
        std::fill(c.values.begin(), c.values.end(), nullptr);
        c.generation = generation;
    }
    Dynamic*& at = c.values[static_cast<std::size_t>(n.global)];
    if (!at) at = _globals->find(n.name);
    return at;
}

Dynamic Runner::arrayLiteral(const Node& n) {
    chargeMemory(n.kids.size() * sizeof(Dynamic));
    dynamic::ArrayPtr items = takeArrayLiteral(n.kids.size());
    for (const auto& k : n.kids) items->push_back(eval(*k));
    return Dynamic(std::move(items));
}

Dynamic Runner::recordLiteral(const Node& n) {
    chargeMemory(sizeof(dynamic::Record) + n.kids.size() * sizeof(dynamic::Record::Field));
    dynamic::RecordPtr r = takeRecordLiteral(n.kids.size());
    for (std::size_t i = 0; i < n.kids.size(); ++i) r->set(n.names[i], eval(*n.kids[i]));
    return Dynamic(std::move(r));
}

Dynamic Runner::unop(const Node& n) {
    const std::string& op = n.name;
    if (n.op == Op::Inc || n.op == Op::Dec) return increment(n, *n.kids[0], n.op == Op::Inc ? 1 : -1, false);
    Dynamic v = eval(*n.kids[0]);
    if (n.op == Op::Not) return Dynamic(!v.toBool());
    if (n.op == Op::Neg) {
        if (v.isInt()) return Dynamic(num::neg(v.toInt()));
        if (v.isFloat()) return Dynamic(-v.toFloat());
    } else if (n.op == Op::BitNot && v.isInt()) {
        return Dynamic(static_cast<std::int32_t>(~static_cast<std::uint32_t>(v.toInt())));
    }
    fail(n, "cannot apply " + op + " to " + std::string(v.typeName()));
}

Dynamic Runner::assign(const Node& n) {
    const Node& t = *n.kids[0];
    const Node& rhs = *n.kids[1];
    const bool plain = n.op == Op::None;
    switch (t.kind) {
        case NodeKind::Ident: {
            Dynamic v = eval(rhs);
            if (n.op == Op::Add && n.discarded && !_keepLast && appendInPlace(t, v)) return {};
            if (!plain) v = binop(n, n.op, readName(t), v);
            writeName(t, v);
            return v;
        }
        case NodeKind::Field: {
            const Node& on = *t.kids[0];
            if (on.kind == NodeKind::Ident && rhs.pure) {
                // A record in a variable is written in place when the value cannot change the
                // variable (a record's fields run no code); anything else is held.
                const Dynamic& held = simpleValue(on);
                if (held.isRecord()) return assignField(n, held);
                return assignField(n, Dynamic(held));
            }
            return assignField(n, eval(on));
        }
        default: {
            const Node& on = *t.kids[0];
            // The same for an array or map in a variable, where the index and value cannot
            // change the variable.
            if (simple(on) && t.kids[1]->pure && rhs.pure) return assignIndex(n, simpleValue(on));
            return assignIndex(n, eval(on));
        }
    }
}

Dynamic Runner::assignField(const Node& n, const Dynamic& target) {
    const Node& t = *n.kids[0];
    Dynamic v = n.op == Op::None ? eval(*n.kids[1]) : binop(n, n.op, getField(t, target, t.name), eval(*n.kids[1]));
    setField(t, target, t.name, v);
    return v;
}

Dynamic Runner::assignIndex(const Node& n, const Dynamic& target) {
    const Node& t = *n.kids[0];
    Dynamic index = eval(*t.kids[1]);
    Dynamic v = n.op == Op::None ? eval(*n.kids[1]) : binop(n, n.op, getIndex(t, target, index), eval(*n.kids[1]));
    setIndex(t, target, index, v);
    return v;
}

bool Runner::appendInPlace(const Node& t, const Dynamic& v) {
    // `s += x` on a String variable whose result is unused appends to the variable's own text:
    // building a long string is linear in its length, not a copy of it at every step. (A
    // program's top level keeps the value of its expression statements, so it copies.)
    Dynamic* var = t.slot >= 0 ? &local(t) : global(t);
    // The text is the variable's own to change, copied first only when another value shares it.
    if (!var || !var->isString()) return false;
    if (const std::string* piece = v.stringPtr()) {
        chargeMemory(piece->size());
        // `v` holds the piece apart from the variable, so a text appended to itself is read
        // from what the variable held before.
        var->mutableString()->append(*piece);
    } else {
        const std::string text = textWithinBudget(v);
        chargeMemory(text.size());
        var->mutableString()->append(text);
    }
    return true;
}

Dynamic Runner::increment(const Node& n, const Node& t, std::int32_t step, bool postfix) {
    auto bump = [&](const Dynamic& old) {
        if (!old.isNumber()) fail(n, "cannot apply " + n.name + " to " + std::string(old.typeName()));
        return old.isInt() ? Dynamic(num::add(old.toInt(), step)) : Dynamic(old.toFloat() + step);
    };
    Dynamic old, now;
    switch (t.kind) {
        case NodeKind::Ident:
            old = readName(t);
            now = bump(old);
            writeName(t, now);
            break;
        case NodeKind::Field: {
            Dynamic target = eval(*t.kids[0]);
            old = getField(t, target, t.name);
            now = bump(old);
            setField(t, target, t.name, now);
            break;
        }
        default: {
            Dynamic target = eval(*t.kids[0]);
            Dynamic index = eval(*t.kids[1]);
            old = getIndex(t, target, index);
            now = bump(old);
            setIndex(t, target, index, now);
            break;
        }
    }
    return postfix ? old : now;
}

}  // namespace hscript::detail
