// Compiled code: the routine for each expression's shape, chosen once after parsing, such as a
// binary operator of its own on two Ints or two Floats, a comparison that gives its truth
// without a Bool value, or arithmetic on unboxed numbers. Every routine gives the values,
// errors and steps that the plain walk (Expressions.cpp) gives; a value or shape it does not
// take goes to the plain walk.

#include <cstddef>
#include <type_traits>

#include "dynamic/ClassInfo.hpp"
#include "dynamic/Object.hpp"
#include "dynamic/Record.hpp"
#include "hscript/Runner.hpp"
#include "num/Numbers.hpp"

namespace hscript::detail {

// What the routines read of a node at every evaluation lies in its first cache line (Ast.hpp).
// A node is no standard-layout type (it holds strings), but the compilers this builds with lay
// its members out in order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(alignof(Node) == 64);
static_assert(offsetof(Node, numeric) + sizeof(NumericRoutine) <= 64 && offsetof(Node, kids) + sizeof(void*) <= 64,
              "the fields read at every evaluation must share the node's first cache line");
static_assert(offsetof(Node, value) >= 64 && offsetof(Node, name) + sizeof(std::string) <= 128,
              "a node's value and name must share its second cache line");
#pragma GCC diagnostic pop

namespace {

struct Routines {
    using Handler = Evaluator;
    template <Op O>
    static Dynamic intResult(std::int32_t x, std::int32_t y) {
        const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
        if constexpr (O == Op::Add) return Dynamic(num::add(x, y));
        else if constexpr (O == Op::Sub) return Dynamic(num::sub(x, y));
        else if constexpr (O == Op::Mul) return Dynamic(num::mul(x, y));
        else if constexpr (O == Op::Div) return Dynamic(static_cast<double>(x) / static_cast<double>(y));
        else if constexpr (O == Op::Mod) return Dynamic(num::mod(x, y));
        else if constexpr (O == Op::Eq) return Dynamic(x == y);
        else if constexpr (O == Op::Ne) return Dynamic(x != y);
        else if constexpr (O == Op::Lt) return Dynamic(x < y);
        else if constexpr (O == Op::Le) return Dynamic(x <= y);
        else if constexpr (O == Op::Gt) return Dynamic(x > y);
        else if constexpr (O == Op::Ge) return Dynamic(x >= y);
        else if constexpr (O == Op::BitAnd) return Dynamic(static_cast<std::int32_t>(ux & uy));
        else if constexpr (O == Op::BitOr) return Dynamic(static_cast<std::int32_t>(ux | uy));
        else if constexpr (O == Op::BitXor) return Dynamic(static_cast<std::int32_t>(ux ^ uy));
        else if constexpr (O == Op::Shl) return Dynamic(static_cast<std::int32_t>(ux << (uy & 31)));
        else if constexpr (O == Op::Shr) return Dynamic(static_cast<std::int32_t>(x >> (uy & 31)));
        else return Dynamic(static_cast<std::int32_t>(ux >> (uy & 31)));
    }

    static constexpr bool isComparison(Op o) noexcept {
        return o == Op::Eq || o == Op::Ne || o == Op::Lt || o == Op::Le || o == Op::Gt || o == Op::Ge;
    }
    // Two Floats under an arithmetic operator or a comparison (a NaN compares false, and
    // unequal), as the general binop gives them.
    static constexpr bool hasFloatPath(Op o) noexcept {
        return o == Op::Add || o == Op::Sub || o == Op::Mul || o == Op::Div || isComparison(o);
    }
    template <Op O>
    static Dynamic floatResult(double x, double y) {
        if constexpr (O == Op::Add) return Dynamic(x + y);
        else if constexpr (O == Op::Sub) return Dynamic(x - y);
        else if constexpr (O == Op::Mul) return Dynamic(x * y);
        else if constexpr (O == Op::Div) return Dynamic(x / y);
        else return Dynamic(compare<O>(x, y));
    }
    template <Op O, class T>
    static bool compare(T x, T y) {
        if constexpr (O == Op::Eq) return x == y;
        else if constexpr (O == Op::Ne) return x != y;
        else if constexpr (O == Op::Lt) return x < y;
        else if constexpr (O == Op::Le) return x <= y;
        else if constexpr (O == Op::Gt) return x > y;
        else return x >= y;
    }

    // A binary operation of one operator whose right operand is neither a variable nor a
    // constant (it may change the left one's variable): both are evaluated and held, two Ints
    // or two Floats met inline, anything else by the general binop.
    template <Op O>
    static Dynamic evalBinop(Runner& r, const Node& n) {
        const Dynamic a = r.eval(*n.kids[0]);
        const Dynamic b = r.eval(*n.kids[1]);
        return combine<O>(r, n, a, b);
    }

    // A binary operation on operands at hand: two Ints or two Floats inline, anything else by
    // the general binop.
    template <Op O>
    [[gnu::always_inline]] static Dynamic combine(Runner& r, const Node& n, const Dynamic& a, const Dynamic& b) {
        const std::int32_t* ai = a.intPtr();
        const std::int32_t* bi = b.intPtr();
        if (ai && bi) return intResult<O>(*ai, *bi);
        if constexpr (hasFloatPath(O)) {
            const double* af = a.floatPtr();
            const double* bf = b.floatPtr();
            if (af && bf) return floatResult<O>(*af, *bf);
        }
        return r.binop(n, O, a, b);
    }

    // evalBinop where both operands are variables or constants (nothing to hold), and where
    // only the right one is (the left one's value is held while the right one is read).
    template <Op O>
    static Dynamic evalBinopSimple(Runner& r, const Node& n) {
        const Dynamic& a = r.simpleValue(*n.kids[0]);
        return combine<O>(r, n, a, r.simpleValue(*n.kids[1]));
    }
    template <Op O>
    static Dynamic evalBinopSimpleRight(Runner& r, const Node& n) {
        const Dynamic a = r.eval(*n.kids[0]);
        return combine<O>(r, n, a, r.simpleValue(*n.kids[1]));
    }

    // A comparison as a condition: the same reads and steps as evalBinop, its truth without a
    // Bool value.
    template <Op O>
    static bool testCompare(Runner& r, const Node& n) {
        r.step(n);
        const Runner::Operands o(r, n);
        return truthOf<O>(r, n, *o.a, *o.b);
    }
    // A comparison's truth on operands at hand: two Ints or two Floats inline, anything else
    // by the general binop.
    template <Op O>
    [[gnu::always_inline]] static bool truthOf(Runner& r, const Node& n, const Dynamic& a, const Dynamic& b) {
        const std::int32_t* ai = a.intPtr();
        const std::int32_t* bi = b.intPtr();
        if (ai && bi) return compare<O>(*ai, *bi);
        const double* af = a.floatPtr();
        const double* bf = b.floatPtr();
        if (af && bf) return compare<O>(*af, *bf);
        return r.binop(n, O, a, b).toBool();
    }

    template <template <Op> class Pick>
    static Handler byOperator(Op o) {
        switch (o) {
            case Op::Add: return Pick<Op::Add>::value;
            case Op::Sub: return Pick<Op::Sub>::value;
            case Op::Mul: return Pick<Op::Mul>::value;
            case Op::Div: return Pick<Op::Div>::value;
            case Op::Mod: return Pick<Op::Mod>::value;
            case Op::Eq:
            case Op::Ne:
            case Op::Lt:
            case Op::Le:
            case Op::Gt:
            case Op::Ge: return byComparison<Pick>(o);
            case Op::BitAnd: return Pick<Op::BitAnd>::value;
            case Op::BitOr: return Pick<Op::BitOr>::value;
            case Op::BitXor: return Pick<Op::BitXor>::value;
            case Op::Shl: return Pick<Op::Shl>::value;
            case Op::Shr: return Pick<Op::Shr>::value;
            case Op::UShr: return Pick<Op::UShr>::value;
            default: return nullptr;  // the general path names the unknown operator
        }
    }
    template <Op O>
    struct SimpleBinop {
        static constexpr Handler value = &evalBinopSimple<O>;
    };
    template <Op O>
    struct SimpleRightBinop {
        static constexpr Handler value = &evalBinopSimpleRight<O>;
    };
    template <Op O>
    struct GeneralBinop {
        static constexpr Handler value = &evalBinop<O>;
    };
    // The routine of a binary operation, by its operator and which operands are variables or
    // constants.
    static Handler binopRoutine(const Node& n) {
        if (Runner::simple(*n.kids[1])) {
            if (Runner::simple(*n.kids[0])) return byOperator<SimpleBinop>(n.op);
            return byOperator<SimpleRightBinop>(n.op);
        }
        return byOperator<GeneralBinop>(n.op);
    }

    // A variable or a constant in place, without its step; null for a global not there yet.
    [[gnu::always_inline]] static const Dynamic* peek(Runner& r, const Node& k) {
        if (k.kind == NodeKind::Const) return &k.value;
        return k.slot >= 0 ? &r.local(k) : r.global(k);
    }
    // Its three steps are taken at once when the budget holds them and both operands are
    // there; else one by one, as the plain walk takes them.
    template <Op O>
    static bool testCompareSimple(Runner& r, const Node& n) {
        if (budgetHolds(r, 3)) {
            const Dynamic* a = peek(r, *n.kids[0]);
            const Dynamic* b = peek(r, *n.kids[1]);
            if (a && b) {
                takeSteps(r, 3);
                return truthOf<O>(r, n, *a, *b);
            }
        }
        r.step(n);
        const Dynamic& a = r.simpleValue(*n.kids[0]);
        return truthOf<O>(r, n, a, r.simpleValue(*n.kids[1]));
    }
    // The routine of a comparison, of the kind Pick gives (a value's or a truth's); null for
    // any other operator.
    template <template <Op> class Pick>
    static auto byComparison(Op o) -> std::remove_const_t<decltype(Pick<Op::Eq>::value)> {
        switch (o) {
            case Op::Eq: return Pick<Op::Eq>::value;
            case Op::Ne: return Pick<Op::Ne>::value;
            case Op::Lt: return Pick<Op::Lt>::value;
            case Op::Le: return Pick<Op::Le>::value;
            case Op::Gt: return Pick<Op::Gt>::value;
            case Op::Ge: return Pick<Op::Ge>::value;
            default: return nullptr;  // not a comparison: tested through its value
        }
    }
    template <Op O>
    struct SimpleCompare {
        static constexpr Tester value = &testCompareSimple<O>;
    };
    template <Op O>
    struct GeneralCompare {
        static constexpr Tester value = &testCompare<O>;
    };
    // The routine of a comparison as a condition, by its operator and whether both operands
    // are variables or constants.
    static Tester compareTester(const Node& n) {
        if (Runner::simple(*n.kids[0]) && Runner::simple(*n.kids[1])) return byComparison<SimpleCompare>(n.op);
        return byComparison<GeneralCompare>(n.op);
    }

    static Dynamic evalConst(Runner&, const Node& n) { return n.value; }
    static Dynamic evalName(Runner& r, const Node& n) { return r.readName(n); }
    static Dynamic evalAssign(Runner& r, const Node& n) { return r.assign(n); }
    // `name = value`: the value written into the variable, and given as the expression's.
    static Dynamic evalSetName(Runner& r, const Node& n) {
        Dynamic v = r.eval(*n.kids[1]);
        r.writeName(*n.kids[0], v);
        return v;
    }
    // ---- arithmetic on unboxed numbers ----
    //
    // A tree of arithmetic on variables and number constants (such as `(s + i) % 1000003`), and
    // an assignment of one to a variable, runs on unboxed numbers: each operator node's numeric
    // routine reads its operands in place (a variable, a constant, or a subtree's routine) and
    // gives a number, with no value made or returned at each node. It does what the nodes
    // would: the same Int and Float rules, and the same steps, added at once once the budget
    // is seen to hold them all (else the nodes run one by one and stop where they would). A
    // value on the way that is no Int or Float (a String to join, a missing variable) hands the
    // whole expression to the nodes' own routines, which then do all of its work: the numeric
    // routines only read, so nothing is done twice.
        using Numeric = NumericRoutine;
    // The largest tree given numeric routines: their calls take no stack check of their own.
    static constexpr std::uint32_t kMaxNumericSteps = 32;
    // Element and Member (an array's element and a record's field in a variable) are told
    // apart only for comparisons; arithmetic reads them as any Tree.
    // Value: an operand that is evaluated as a value (it has no numeric routine).
    enum class Kind : std::uint8_t { Local, Global, Const, Tree, Element, Member, Value };
    // How a numeric routine reads operand k; false when k cannot be read as a number.
    static bool numericKind(const Node& k, Kind& kind) noexcept {
        switch (k.kind) {
            case NodeKind::Ident: kind = k.slot >= 0 ? Kind::Local : Kind::Global; return true;
            case NodeKind::Const: kind = Kind::Const; return k.value.isNumber();
            default: kind = Kind::Tree; return k.numeric != nullptr;
        }
    }
    // numericKind with an element or a field in a variable told apart from other trees, for
    // the operands of arithmetic (their reads are the same either way).
    static bool arithmeticKind(const Node& k, Kind& kind) noexcept {
        if (!numericKind(k, kind)) return false;
        if (kind == Kind::Tree && k.numeric == &numIndex) kind = Kind::Element;
        if (kind == Kind::Tree && k.numeric == &numField) kind = Kind::Member;
        return true;
    }
    static std::uint32_t numericStepsOf(const Node& k) noexcept { return k.numeric ? k.numericSteps : 1; }
    static bool numericOperator(Op o) noexcept {
        switch (o) {
            case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::Mod: case Op::BitAnd: case Op::BitOr:
            case Op::BitXor: case Op::Shl: case Op::Shr: case Op::UShr: return true;
            default: return false;
        }
    }
    // Gives an operator or negation node its numeric routine when its operands allow.

    // An operator on two numbers, as the general binop gives it; false where it has no rule
    // for them (a bit operator meeting a Float: the node's own routine names the fault).
    template <Op O>
    [[gnu::always_inline]] static bool numBinary(Num& a, const Num& b) {
        if (!a.isFloat && !b.isFloat) {
            const std::int32_t x = a.i, y = b.i;
            const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
            if constexpr (O == Op::Div) {
                a.d = static_cast<double>(x) / static_cast<double>(y);
                a.isFloat = true;
            } else if constexpr (O == Op::Add) a.i = num::add(x, y);
            else if constexpr (O == Op::Sub) a.i = num::sub(x, y);
            else if constexpr (O == Op::Mul) a.i = num::mul(x, y);
            else if constexpr (O == Op::Mod) a.i = num::mod(x, y);
            else if constexpr (O == Op::BitAnd) a.i = static_cast<std::int32_t>(ux & uy);
            else if constexpr (O == Op::BitOr) a.i = static_cast<std::int32_t>(ux | uy);
            else if constexpr (O == Op::BitXor) a.i = static_cast<std::int32_t>(ux ^ uy);
            else if constexpr (O == Op::Shl) a.i = static_cast<std::int32_t>(ux << (uy & 31));
            else if constexpr (O == Op::Shr) a.i = static_cast<std::int32_t>(x >> (uy & 31));
            else a.i = static_cast<std::int32_t>(ux >> (uy & 31));
            return true;
        }
        if constexpr (O == Op::Add || O == Op::Sub || O == Op::Mul || O == Op::Div || O == Op::Mod) {
            const double x = a.isFloat ? a.d : static_cast<double>(a.i);
            const double y = b.isFloat ? b.d : static_cast<double>(b.i);
            if constexpr (O == Op::Add) a.d = x + y;
            else if constexpr (O == Op::Sub) a.d = x - y;
            else if constexpr (O == Op::Mul) a.d = x * y;
            else if constexpr (O == Op::Div) a.d = x / y;
            else a.d = num::fmod(x, y);
            a.isFloat = true;
            return true;
        } else {
            return false;
        }
    }

    [[gnu::always_inline]] static bool numRead(const Dynamic& v, Num& out) {
        if (const std::int32_t* i = v.intPtr()) {
            out.i = *i;
            out.isFloat = false;
            return true;
        }
        if (const double* d = v.floatPtr()) {
            out.d = *d;
            out.isFloat = true;
            return true;
        }
        return false;
    }

    template <Kind K>
    [[gnu::always_inline]] static bool numOperand(Runner& r, const Node& k, Num& out) {
        if constexpr (K == Kind::Local) {
            return numRead(r.local(k), out);
        } else if constexpr (K == Kind::Global) {
            const Dynamic* v = r.global(k);
            return v && numRead(*v, out);
        } else if constexpr (K == Kind::Const) {
            return numRead(k.value, out);
        } else if constexpr (K == Kind::Element) {
            return elementOf(r, k, out);
        } else if constexpr (K == Kind::Member) {
            return fieldOf(r, k, out);
        } else {
            return k.numeric(r, k, out);
        }
    }
    // The same with the kind found as the program runs.
    [[gnu::always_inline]] static bool numAny(Runner& r, const Node& k, Num& out) {
        switch (k.kind) {
            case NodeKind::Ident: return k.slot >= 0 ? numOperand<Kind::Local>(r, k, out) : numOperand<Kind::Global>(r, k, out);
            case NodeKind::Const: return numOperand<Kind::Const>(r, k, out);
            default:
                // An element or a field, the usual operands of a comparison, by a direct call.
                if (k.numeric == &numIndex) return numIndex(r, k, out);
                if (k.numeric == &numField) return numField(r, k, out);
                return numOperand<Kind::Tree>(r, k, out);
        }
    }

    // A record's field in a variable (`b.x`), as an operand of arithmetic: its two steps are
    // the field's and the variable's. A host object or a missing field is left to the nodes.
    static bool numField(Runner& r, const Node& n, Num& out) { return fieldOf(r, n, out); }
    [[gnu::always_inline]] static bool fieldOf(Runner& r, const Node& n, Num& out) {
        const Node& on = *n.kids[0];
        const Dynamic* target = on.slot >= 0 ? &r.local(on) : r.global(on);
        const dynamic::Record* rec = target ? target->recordPtr() : nullptr;
        if (!rec) return false;
        const Dynamic* v = r.recordField(n, *rec, n.name);
        return v && numRead(*v, out);
    }

    // An array's element (`a[i]`, the array in a variable, the index a variable or a
    // constant) as an operand of arithmetic: its three steps are the index node's and its
    // operands'. Anything but an Int index within an array is left to the nodes.
    static bool numIndex(Runner& r, const Node& n, Num& out) { return elementOf(r, n, out); }
    [[gnu::always_inline]] static bool elementOf(Runner& r, const Node& n, Num& out) {
        const Node& on = *n.kids[0];
        const Node& ik = *n.kids[1];
        const Dynamic* target = on.slot >= 0 ? &r.local(on) : r.global(on);
        const dynamic::Array* a = target ? target->arrayPtr() : nullptr;
        if (!a) return false;
        const Dynamic* index = ik.kind == NodeKind::Const ? &ik.value : ik.slot >= 0 ? &r.local(ik) : r.global(ik);
        const std::int32_t* i = index ? index->intPtr() : nullptr;
        return i && *i >= 0 && static_cast<std::size_t>(*i) < a->size() && numRead((*a)[static_cast<std::size_t>(*i)], out);
    }

    template <Op O, Kind A, Kind B>
    [[gnu::always_inline]] static bool numBinopInline(Runner& r, const Node& n, Num& out) {
        Num b;
        return numOperand<A>(r, *n.kids[0], out) && numOperand<B>(r, *n.kids[1], b) && numBinary<O>(out, b);
    }
    template <Op O, Kind A, Kind B>
    static bool numBinop(Runner& r, const Node& n, Num& out) {
        return numBinopInline<O, A, B>(r, n, out);
    }
    template <Kind A>
    static bool numNeg(Runner& r, const Node& n, Num& out) {
        if (!numOperand<A>(r, *n.kids[0], out)) return false;
        if (out.isFloat)
            out.d = -out.d;
        else
            out.i = num::neg(out.i);
        return true;
    }
    // The routine of an operator on operands of two kinds, from the family P.
    // The four common arithmetic operators also read an element or a field by code of its own
    // kind, inline (`b.x - c.x`, `dx * b.m`); the others read them as any Tree.
    static constexpr bool readsInline(Op o) noexcept {
        return o == Op::Add || o == Op::Sub || o == Op::Mul || o == Op::Div;
    }
    template <template <Op, Kind, Kind> class P, Op O, Kind A>
    static auto pickRight(Kind b) {
        if constexpr (readsInline(O)) {
            if (b == Kind::Element) return P<O, A, Kind::Element>::value;
            if (b == Kind::Member) return P<O, A, Kind::Member>::value;
        }
        switch (b) {
            case Kind::Local: return P<O, A, Kind::Local>::value;
            case Kind::Global: return P<O, A, Kind::Global>::value;
            case Kind::Const: return P<O, A, Kind::Const>::value;
            default: return P<O, A, Kind::Tree>::value;
        }
    }
    template <template <Op, Kind, Kind> class P, Op O>
    static auto pickLeft(Kind a, Kind b) {
        if constexpr (readsInline(O)) {
            if (a == Kind::Element) return pickRight<P, O, Kind::Element>(b);
            if (a == Kind::Member) return pickRight<P, O, Kind::Member>(b);
        }
        switch (a) {
            case Kind::Local: return pickRight<P, O, Kind::Local>(b);
            case Kind::Global: return pickRight<P, O, Kind::Global>(b);
            case Kind::Const: return pickRight<P, O, Kind::Const>(b);
            default: return pickRight<P, O, Kind::Tree>(b);
        }
    }
    template <template <Op, Kind, Kind> class P>
    static auto byShape(Op o, Kind a, Kind b) -> decltype(P<Op::Add, Kind::Local, Kind::Local>::value) {
        switch (o) {
            case Op::Add: return pickLeft<P, Op::Add>(a, b);
            case Op::Sub: return pickLeft<P, Op::Sub>(a, b);
            case Op::Mul: return pickLeft<P, Op::Mul>(a, b);
            case Op::Div: return pickLeft<P, Op::Div>(a, b);
            case Op::Mod: return pickLeft<P, Op::Mod>(a, b);
            case Op::BitAnd: return pickLeft<P, Op::BitAnd>(a, b);
            case Op::BitOr: return pickLeft<P, Op::BitOr>(a, b);
            case Op::BitXor: return pickLeft<P, Op::BitXor>(a, b);
            case Op::Shl: return pickLeft<P, Op::Shl>(a, b);
            case Op::Shr: return pickLeft<P, Op::Shr>(a, b);
            case Op::UShr: return pickLeft<P, Op::UShr>(a, b);
            default: return nullptr;
        }
    }
    template <Op O, Kind A, Kind B>
    struct NumericOf {
        static constexpr Numeric value = &numBinop<O, A, B>;
    };
    static Numeric numericBinop(Op o, Kind a, Kind b) { return byShape<NumericOf>(o, a, b); }
    static Numeric numericNeg(Kind a) {
        switch (a) {
            case Kind::Local: return &numNeg<Kind::Local>;
            case Kind::Global: return &numNeg<Kind::Global>;
            case Kind::Const: return &numNeg<Kind::Const>;
            default: return &numNeg<Kind::Tree>;
        }
    }

    // Whether the run's step budget holds `steps` more.
    [[gnu::always_inline]] static bool budgetHolds(const Runner& r, std::uint32_t steps) noexcept {
        const Run* run = r._counted;
        return !run || steps <= run->stepBudget - run->steps;
    }
    [[gnu::always_inline]] static void takeSteps(const Runner& r, std::uint32_t steps) noexcept {
        if (Run* run = r._counted) run->steps += steps;
    }
    [[gnu::always_inline]] static Dynamic numValue(const Num& v) noexcept {
        return v.isFloat ? Dynamic(v.d) : Dynamic(v.i);
    }
    [[gnu::always_inline]] static Dynamic byNodes(Runner& r, const Node& n) {
        return n.general(r, n);
    }

    // An arithmetic tree as an expression (its own step is taken before its routine runs).
    static Dynamic evalNumeric(Runner& r, const Node& n) {
        Num v;
        const std::uint32_t steps = n.numericSteps - 1;
        if (!budgetHolds(r, steps) || !n.numeric(r, n, v)) return byNodes(r, n);
        takeSteps(r, steps);
        return numValue(v);
    }
    // `name = e` of an arithmetic tree e.
    static Dynamic evalSetNumeric(Runner& r, const Node& n) {
        const Node& e = *n.kids[1];
        Num v;
        if (!budgetHolds(r, e.numericSteps) || !e.numeric(r, e, v)) return byNodes(r, n);
        takeSteps(r, e.numericSteps);
        Dynamic out = numValue(v);
        r.writeName(*n.kids[0], out);
        return out;
    }
    // The same where e is one operator on operands of known kinds, run in this routine.
    template <Op O, Kind A, Kind B>
    static Dynamic evalSetBinop(Runner& r, const Node& n) {
        const Node& e = *n.kids[1];
        Num v;
        if (!budgetHolds(r, e.numericSteps) || !numBinopInline<O, A, B>(r, e, v)) return byNodes(r, n);
        takeSteps(r, e.numericSteps);
        Dynamic out = numValue(v);
        r.writeName(*n.kids[0], out);
        return out;
    }
    template <Op O, Kind A, Kind B>
    struct SetOf {
        static constexpr Handler value = &evalSetBinop<O, A, B>;
    };
    static Handler setNumeric(const Node& e) {
        Kind a{}, b{};
        if (e.kind == NodeKind::Binop && arithmeticKind(*e.kids[0], a) && arithmeticKind(*e.kids[1], b))
            if (Handler h = byShape<SetOf>(e.op, a, b)) return h;
        return &evalSetNumeric;
    }
    // `name op= e` of a variable, a number constant or an arithmetic tree e; the variable's
    // own read takes no step. The reads change nothing, so their order does not matter.
    template <Op O, Kind B>
    static Dynamic evalOpSetNumeric(Runner& r, const Node& n) {
        const Node& e = *n.kids[1];
        const std::uint32_t steps = B == Kind::Tree ? e.numericSteps : 1;
        const Node& t = *n.kids[0];
        // The variable is found once, for its read and its write.
        Dynamic* at = t.slot >= 0 ? &r.local(t) : r.global(t);
        Num a, b;
        if (!at || !budgetHolds(r, steps) || !numOperand<B>(r, e, b) || !numRead(*at, a) || !numBinary<O>(a, b))
            return byNodes(r, n);
        takeSteps(r, steps);
        *at = numValue(a);
        return *at;
    }
    template <Op O>
    static Handler opSetOf(Kind b) {
        switch (b) {
            case Kind::Local: return &evalOpSetNumeric<O, Kind::Local>;
            case Kind::Global: return &evalOpSetNumeric<O, Kind::Global>;
            case Kind::Const: return &evalOpSetNumeric<O, Kind::Const>;
            default: return &evalOpSetNumeric<O, Kind::Tree>;
        }
    }
    static Handler opSetNumeric(Op o, Kind b) {
        switch (o) {
            case Op::Add: return opSetOf<Op::Add>(b);
            case Op::Sub: return opSetOf<Op::Sub>(b);
            case Op::Mul: return opSetOf<Op::Mul>(b);
            case Op::Div: return opSetOf<Op::Div>(b);
            case Op::Mod: return opSetOf<Op::Mod>(b);
            case Op::BitAnd: return opSetOf<Op::BitAnd>(b);
            case Op::BitOr: return opSetOf<Op::BitOr>(b);
            case Op::BitXor: return opSetOf<Op::BitXor>(b);
            case Op::Shl: return opSetOf<Op::Shl>(b);
            case Op::Shr: return opSetOf<Op::Shr>(b);
            case Op::UShr: return opSetOf<Op::UShr>(b);
            default: return nullptr;
        }
    }

    // A comparison as a condition whose operands are read as numbers (an element or a field
    // among them): its steps are taken at once when both are numbers, else the general
    // tester does all of its work.
    template <Op O>
    static bool testCompareNumeric(Runner& r, const Node& n) {
        const std::uint32_t steps = 1 + numericStepsOf(*n.kids[0]) + numericStepsOf(*n.kids[1]);
        Num a, b;
        if (!budgetHolds(r, steps) || !numAny(r, *n.kids[0], a) || !numAny(r, *n.kids[1], b)) return testCompare<O>(r, n);
        takeSteps(r, steps);
        if (!a.isFloat && !b.isFloat) return compare<O>(a.i, b.i);
        return compare<O>(a.isFloat ? a.d : static_cast<double>(a.i), b.isFloat ? b.d : static_cast<double>(b.i));
    }
    template <Op O>
    struct NumericCompare {
        static constexpr Tester value = &testCompareNumeric<O>;
    };
    // The same where each operand is a variable, a constant, an element or a field, read by
    // code of its own kind in this routine.
    template <Kind K>
    static constexpr std::uint32_t kStepsOf = K == Kind::Element ? 3 : K == Kind::Member ? 2 : 1;
    template <Op O, Kind A, Kind B>
    static bool testCompareShaped(Runner& r, const Node& n) {
        constexpr std::uint32_t steps = 1 + kStepsOf<A> + kStepsOf<B>;
        Num a{}, b{};
        if (!budgetHolds(r, steps) || !numOperand<A>(r, *n.kids[0], a) || !numOperand<B>(r, *n.kids[1], b))
            return testCompare<O>(r, n);
        takeSteps(r, steps);
        if (!a.isFloat && !b.isFloat) return compare<O>(a.i, b.i);
        return compare<O>(a.isFloat ? a.d : static_cast<double>(a.i), b.isFloat ? b.d : static_cast<double>(b.i));
    }
    template <Op O, Kind A>
    static Tester shapedRight(Kind b) {
        switch (b) {
            case Kind::Local: return &testCompareShaped<O, A, Kind::Local>;
            case Kind::Global: return &testCompareShaped<O, A, Kind::Global>;
            case Kind::Const: return &testCompareShaped<O, A, Kind::Const>;
            case Kind::Element: return &testCompareShaped<O, A, Kind::Element>;
            case Kind::Member: return &testCompareShaped<O, A, Kind::Member>;
            default: return nullptr;
        }
    }
    template <Op O>
    struct ShapedCompare {
        static Tester pick(Kind a, Kind b) {
            switch (a) {
                case Kind::Local: return shapedRight<O, Kind::Local>(b);
                case Kind::Global: return shapedRight<O, Kind::Global>(b);
                case Kind::Const: return shapedRight<O, Kind::Const>(b);
                case Kind::Element: return shapedRight<O, Kind::Element>(b);
                case Kind::Member: return shapedRight<O, Kind::Member>(b);
                default: return nullptr;
            }
        }
    };
    // An operand's kind for a comparison: an element or a field by its numeric routine.
    static Kind comparedKind(const Node& k) noexcept {
        Kind kind{};
        if (!numericKind(k, kind)) return Kind::Tree;
        if (kind != Kind::Tree) return kind;
        if (k.numeric == &numIndex) return Kind::Element;
        if (k.numeric == &numField) return Kind::Member;
        return Kind::Tree;
    }
    static Tester shapedComparison(const Node& n) {
        const Kind a = comparedKind(*n.kids[0]), b = comparedKind(*n.kids[1]);
        const auto read = [](Kind k) { return k == Kind::Element || k == Kind::Member; };
        if (a == Kind::Tree || b == Kind::Tree || (!read(a) && !read(b))) return nullptr;
        switch (n.op) {
            case Op::Eq: return ShapedCompare<Op::Eq>::pick(a, b);
            case Op::Ne: return ShapedCompare<Op::Ne>::pick(a, b);
            case Op::Lt: return ShapedCompare<Op::Lt>::pick(a, b);
            case Op::Le: return ShapedCompare<Op::Le>::pick(a, b);
            case Op::Gt: return ShapedCompare<Op::Gt>::pick(a, b);
            case Op::Ge: return ShapedCompare<Op::Ge>::pick(a, b);
            default: return nullptr;
        }
    }
    static Tester comparisonTester(const Node& n) {
        if (Tester shaped = shapedComparison(n)) return shaped;
        Kind a{}, b{};
        if (numericKind(*n.kids[0], a) && numericKind(*n.kids[1], b) && (a == Kind::Tree || b == Kind::Tree) &&
            1 + numericStepsOf(*n.kids[0]) + numericStepsOf(*n.kids[1]) <= kMaxNumericSteps)
            return byComparison<NumericCompare>(n.op);
        return compareTester(n);
    }

    // `v.name op= e` on a record in a variable. Where e is arithmetic (it has a numeric
    // routine, which only reads) and both are numbers, the field is written in place with the
    // variable's and e's steps taken at once. Otherwise, where e cannot change the variable,
    // the field is found once and, for two numbers, written in place; any other e goes the
    // plain walk's way. The same reads, steps and faults as the plain walk.
    // E: where e is one of the four arithmetic operators on two locals (`b.vx -= dx * cm`),
    // that operator, run in this routine; None for e's own routine.
    template <Op O, Kind B, Op E = Op::None>
    static Dynamic evalFieldOpSet(Runner& r, const Node& n) {
        const Node& t = *n.kids[0];
        const Node& e = *n.kids[1];
        if constexpr (B != Kind::Value) {
            const std::uint32_t steps = 1 + (B == Kind::Tree ? e.numericSteps : 1);
            const Dynamic* target = peek(r, *t.kids[0]);
            const dynamic::Record* rec = target ? target->recordPtr() : nullptr;
            Num a, b;
            const auto operand = [&] {
                if constexpr (E != Op::None) return numBinopInline<E, Kind::Local, Kind::Local>(r, e, b);
                else return numOperand<B>(r, e, b);
            };
            if (rec && budgetHolds(r, steps) && operand()) {
                Dynamic* field = r.recordField(t, *rec, t.name);
                if (field && numRead(*field, a) && numBinary<O>(a, b)) {
                    takeSteps(r, steps);
                    *field = numValue(a);
                    return *field;
                }
            }
            if (!e.pure) return r.assign(n);
        }
        const Dynamic& held = r.simpleValue(*t.kids[0]);
        if (!held.isRecord()) return r.assignField(n, Dynamic(held));
        const Dynamic v = r.eval(e);
        Dynamic* field = r.recordField(t, *held.recordPtr(), t.name);
        Num a, b;
        if (field && numRead(*field, a) && numRead(v, b) && numBinary<O>(a, b)) {
            *field = numValue(a);
            return *field;
        }
        Dynamic out = r.binop(n, O, field ? *field : Dynamic(), v);
        r.setField(t, held, t.name, out);
        return out;
    }
    template <Op O>
    static Handler fieldOpSetOf(Kind b, const Node& e) {
        if (b == Kind::Tree && e.kind == NodeKind::Binop && e.kids[0]->kind == NodeKind::Ident &&
            e.kids[0]->slot >= 0 && e.kids[1]->kind == NodeKind::Ident && e.kids[1]->slot >= 0) {
            switch (e.op) {
                case Op::Add: return &evalFieldOpSet<O, Kind::Tree, Op::Add>;
                case Op::Sub: return &evalFieldOpSet<O, Kind::Tree, Op::Sub>;
                case Op::Mul: return &evalFieldOpSet<O, Kind::Tree, Op::Mul>;
                case Op::Div: return &evalFieldOpSet<O, Kind::Tree, Op::Div>;
                default: break;
            }
        }
        switch (b) {
            case Kind::Local: return &evalFieldOpSet<O, Kind::Local>;
            case Kind::Global: return &evalFieldOpSet<O, Kind::Global>;
            case Kind::Const: return &evalFieldOpSet<O, Kind::Const>;
            case Kind::Tree: return &evalFieldOpSet<O, Kind::Tree>;
            default: return &evalFieldOpSet<O, Kind::Value>;
        }
    }
    static Handler fieldOpSet(const Node& n) {
        const Node& t = *n.kids[0];
        if (t.kind != NodeKind::Field || t.kids[0]->kind != NodeKind::Ident) return nullptr;
        Kind b{};
        if (!numericKind(*n.kids[1], b)) {
            if (!n.kids[1]->pure) return nullptr;
            b = Kind::Value;
        }
        switch (n.op) {
            case Op::Add: return fieldOpSetOf<Op::Add>(b, *n.kids[1]);
            case Op::Sub: return fieldOpSetOf<Op::Sub>(b, *n.kids[1]);
            case Op::Mul: return fieldOpSetOf<Op::Mul>(b, *n.kids[1]);
            case Op::Div: return fieldOpSetOf<Op::Div>(b, *n.kids[1]);
            default: return nullptr;
        }
    }

    // `a[i] = e` on an array in a variable where neither the index nor e can change the
    // variable: an element within the array is written inline, anything else as the plain
    // walk writes it. The same reads and steps in the same order.
    static Dynamic evalSetElement(Runner& r, const Node& n) {
        const Node& t = *n.kids[0];
        const Dynamic& target = r.simpleValue(*t.kids[0]);
        // A variable or a constant index or value is read in place (neither can change it).
        Dynamic indexTmp, valueTmp;
        const Dynamic& index = r.operand(*t.kids[1], indexTmp);
        const Dynamic& v = r.operand(*n.kids[1], valueTmp);
        dynamic::Array* a = target.arrayPtr();
        const std::int32_t* i = index.intPtr();
        if (a && i && *i >= 0 && static_cast<std::size_t>(*i) < a->size())
            (*a)[static_cast<std::size_t>(*i)] = v;
        else
            r.setIndex(t, target, index, v);
        return v;
    }
    static bool setsElement(const Node& n) {
        const Node& t = *n.kids[0];
        return n.op == Op::None && t.kind == NodeKind::Index && Runner::simple(*t.kids[0]) && t.kids[1]->pure &&
               n.kids[1]->pure;
    }

    static Dynamic evalField(Runner& r, const Node& n) {
        const Node& k = *n.kids[0];
        if (Runner::simple(k)) {
            // A variable's record or host object is read in place, without a hold on it, when
            // the read runs no code that could change the variable: a record's field, or a
            // host object's plain field.
            Dynamic tmp;
            const Dynamic& target = r.operand(k, tmp);
            if (const dynamic::Record* rec = target.recordPtr()) {
                const Dynamic* v = r.recordField(n, *rec, n.name);
                return v ? *v : Dynamic();
            }
            // A String's length or method reads the variable's text in place.
            if (target.isString()) return r.getField(n, target, n.name);
            if (dynamic::Object* o = target.objectPtr()) {
                const dynamic::Member* m = r.member(n, o->dynamicClass(), n.name);
                if (m && m->kind == dynamic::MemberKind::Field && m->get) return m->get(*o);
            }
            return r.getField(n, Dynamic(target), n.name);
        }
        return r.getField(n, r.eval(k), n.name);
    }
    // `a[i]` on a variable or a constant whose index cannot change the variable: read in place,
    // an array's element inline.
    static Dynamic evalIndex(Runner& r, const Node& n) {
        const Node& k = *n.kids[0];
        const Node& ik = *n.kids[1];
        if (!Runner::simple(k) || !ik.pure) {
            const Dynamic target = r.eval(k);
            return r.getIndex(n, target, r.eval(ik));
        }
        const Dynamic& target = r.simpleValue(k);
        Dynamic tmp;
        const Dynamic& index = r.operand(ik, tmp);
        if (const dynamic::Array* a = target.arrayPtr())
            if (const std::int32_t* i = index.intPtr())
                return *i >= 0 && static_cast<std::size_t>(*i) < a->size() ? (*a)[static_cast<std::size_t>(*i)] : Dynamic();
        return r.getIndex(n, target, index);
    }
    // `++` or `--` on a variable holding an Int, written in place; anything else by the plain
    // walk, which names the fault.
    template <std::int32_t Step, bool Postfix>
    static Dynamic evalBump(Runner& r, const Node& n) {
        const Node& t = *n.kids[0];
        Dynamic* at = t.slot >= 0 ? &r.local(t) : r.global(t);
        if (const std::int32_t* i = at ? at->intPtr() : nullptr) {
            const std::int32_t old = *i;
            const std::int32_t now = num::add(old, Step);
            *at = Dynamic(now);
            return Dynamic(Postfix ? old : now);
        }
        return r.increment(n, t, Step, Postfix);
    }
    static Handler bumpRoutine(const Node& n) {
        if (n.kids[0]->kind != NodeKind::Ident || (n.op != Op::Inc && n.op != Op::Dec)) return nullptr;
        const bool postfix = n.kind == NodeKind::Postfix;
        if (n.op == Op::Inc) return postfix ? &evalBump<1, true> : &evalBump<1, false>;
        return postfix ? &evalBump<-1, true> : &evalBump<-1, false>;
    }
    static Dynamic evalTernary(Runner& r, const Node& n) { return r.eval(*n.kids[r.test(*n.kids[0]) ? 1 : 2]); }
    static bool testAnd(Runner& r, const Node& n) {
        r.step(n);
        return r.test(*n.kids[0]) && r.test(*n.kids[1]);
    }
    static bool testOr(Runner& r, const Node& n) {
        r.step(n);
        return r.test(*n.kids[0]) || r.test(*n.kids[1]);
    }

    static void chooseNumeric(Node& n) {
        Kind a{}, b{};
        Numeric f = nullptr;
        std::uint32_t steps = 1;
        if (n.kind == NodeKind::Binop && numericOperator(n.op) && arithmeticKind(*n.kids[0], a) &&
            arithmeticKind(*n.kids[1], b)) {
            f = numericBinop(n.op, a, b);
            steps += numericStepsOf(*n.kids[0]) + numericStepsOf(*n.kids[1]);
        } else if (n.kind == NodeKind::Unop && n.op == Op::Neg && numericKind(*n.kids[0], a)) {
            f = numericNeg(a);
            steps += numericStepsOf(*n.kids[0]);
        } else if (n.kind == NodeKind::Field && n.kids[0]->kind == NodeKind::Ident) {
            f = &numField;
            steps = 2;
        } else if (n.kind == NodeKind::Index && n.kids[0]->kind == NodeKind::Ident && Runner::simple(*n.kids[1])) {
            f = &numIndex;
            steps = 3;
        }
        if (!f || steps > kMaxNumericSteps) return;
        n.numeric = f;
        n.numericSteps = steps;
    }

    static void choose(Node& n) {
        // Its operands have their routines already (chooseIn goes from the leaves up).
        chooseNumeric(n);
        Handler h = nullptr;
        Tester t = nullptr;
        switch (n.kind) {
            case NodeKind::Const: h = &evalConst; break;
            case NodeKind::Ident: h = &evalName; break;
            case NodeKind::Field: h = &evalField; break;
            case NodeKind::Call: h = &Runner::evalCall; break;
            case NodeKind::Assign:
                h = n.op == Op::None && n.kids[0]->kind == NodeKind::Ident ? &evalSetName : &evalAssign;
                if (Handler field = fieldOpSet(n)) h = field;
                if (setsElement(n)) h = &evalSetElement;
                if (n.kids[0]->kind == NodeKind::Ident) {
                    // An assignment of arithmetic to a variable runs on numbers, its routine by
                    // nodes kept for when it cannot.
                    Kind k{};
                    Handler fast = nullptr;
                    if (n.op == Op::None && n.kids[1]->numeric)
                        fast = setNumeric(*n.kids[1]);
                    else if (n.op != Op::None && numericOperator(n.op) && numericKind(*n.kids[1], k))
                        fast = opSetNumeric(n.op, k);
                    if (fast) {
                        n.general = h;
                        h = fast;
                    }
                }
                break;
            case NodeKind::Ternary: h = &evalTernary; break;
            case NodeKind::Unop:
            case NodeKind::Postfix: h = bumpRoutine(n); break;
        case NodeKind::Index: h = &evalIndex; break;
            case NodeKind::And: t = &testAnd; break;
            case NodeKind::Or: t = &testOr; break;
            case NodeKind::Binop:
                h = binopRoutine(n);
                t = comparisonTester(n);
                // A tree of more than one operator runs on numbers (one operator on variables or
                // constants is as quick by its own routine).
                if (h && n.numeric && n.numericSteps > 3) {
                    n.general = h;
                    h = &evalNumeric;
                }
                break;
            default: break;
        }
        n.evaluator = h;
        n.tester = t;
    }

};

void chooseIn(Node& n);

bool isPure(const Node& n) {
    auto kids = [&] {
        for (const auto& k : n.kids)
            if (!k || !k->pure) return false;
        return true;
    };
    switch (n.kind) {
        case NodeKind::Const:
        case NodeKind::Ident: return true;
        case NodeKind::Binop:
        case NodeKind::And:
        case NodeKind::Or:
        case NodeKind::Ternary: return kids();
        case NodeKind::Unop: return n.op != Op::Inc && n.op != Op::Dec && kids();
        case NodeKind::Index: return kids();  // an element or a map's value: no code runs
        default: return false;
    }
}
void chooseIn(FunctionDef& def) {
    def.argsInPlace = def.selfSlot < 0;
    def.returnsOnly = def.body && def.body->kind == NodeKind::Block && !def.body->hasDecls &&
                      def.body->kids.size() == 1 && def.body->kids[0]->kind == NodeKind::Return &&
                      def.body->kids[0]->kids[0];
    def.hasDefaults = false;
    for (const auto& d : def.defaults)
        if (d) def.hasDefaults = true;
    for (std::size_t i = 0; i < def.paramSlots.size(); ++i)
        if (def.paramSlots[i] != static_cast<std::int32_t>(i)) def.argsInPlace = false;
    for (auto& d : def.defaults)
        if (d) chooseIn(*d);
    if (def.body) chooseIn(*def.body);
}
void chooseIn(Node& n) {
    if (n.kind == NodeKind::ExprStmt && n.kids[0]) n.kids[0]->discarded = true;
    if (n.kind == NodeKind::Block)
        for (const auto& k : n.kids)
            if (k && k->kind == NodeKind::FunctionDecl) n.bindsFunctions = true;
    for (auto& k : n.kids)
        if (k) chooseIn(*k);
    Routines::choose(n);
    n.pure = isPure(n);
    if (n.kind == NodeKind::Var)
        n.initsLocal = n.names.size() == 1 && n.slots.size() == 1 && n.slots[0] >= 0 && n.kids.size() == 1 &&
                       n.kids[0] && n.kids[0]->evaluator;
    if (n.fn) chooseIn(*n.fn);
    for (auto& c : n.cases) {
        for (auto& v : c.values)
            if (v) chooseIn(*v);
        for (auto& b : c.body)
            if (b) chooseIn(*b);
    }
}

}  // namespace

}  // namespace hscript::detail

namespace hscript {

void chooseEvaluators(Program& program) {
    if (program.root) detail::chooseIn(*program.root);
}

}  // namespace hscript
