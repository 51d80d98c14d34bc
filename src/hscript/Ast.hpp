#pragma once
// The syntax tree of a parsed behaviour script. A Program owns its nodes; script functions
// keep the Program alive through a shared reference while they can still be called.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dynamic/Dynamic.hpp"

namespace hscript {

enum class NodeKind : std::uint8_t {
    // expressions
    Const,      // value
    Ident,      // name
    Field,      // kids[0].name
    Index,      // kids[0][kids[1]]
    Call,       // kids[0](kids[1..])
    New,        // new name(kids...)
    ArrayLit,   // [kids...]
    ObjectLit,  // {names[i]: kids[i]}
    Unop,       // name kids[0]  (- ! ~, prefix ++ --)
    Postfix,    // kids[0] name  (++ --)
    Binop,      // kids[0] name kids[1]
    Assign,     // kids[0] = kids[1]; name holds the operator ("=", "+=", ...)
    And,        // kids[0] && kids[1]
    Or,         // kids[0] || kids[1]
    Ternary,    // kids[0] ? kids[1] : kids[2]
    Function,   // function expression: fn
    // statements
    Var,        // var names[i] = kids[i] (a null kid: no initialiser)
    Block,      // kids...; hasDecls when it declares names (it then gets a scope of its own)
    If,         // if (kids[0]) kids[1] else kids[2]
    While,      // while (kids[0]) kids[1]
    DoWhile,    // do kids[1] while (kids[0])
    ForIn,      // for (name in kids[0]) kids[1]; with a range: kids[0]...kids[2]
    Break,
    Continue,
    Return,     // return kids[0] (may be null)
    Switch,     // switch (kids[0]) { cases }
    ExprStmt,   // kids[0]
    FunctionDecl,  // function fn->name(...) {...}, bound when its block starts
};

// Operators, decoded once after parsing so that running a script compares no text.
enum class Op : std::uint8_t {
    None, Add, Sub, Mul, Div, Mod, Eq, Ne, Lt, Le, Gt, Ge, BitAnd, BitOr, BitXor, Shl, Shr, UShr,
    Neg, Not, BitNot, Inc, Dec,
};

struct Node;
using NodePtr = std::unique_ptr<Node>;

namespace detail {
class Runner;
struct Num;
}  // namespace detail
// The routines of compiled code (see Node::evaluator).
using Evaluator = dynamic::Dynamic (*)(detail::Runner&, const Node&);
using Tester = bool (*)(detail::Runner&, const Node&);
using NumericRoutine = bool (*)(detail::Runner&, const Node&, detail::Num&);

struct FunctionDef {
    std::string name;  // empty for an anonymous function
    std::vector<std::string> params;
    std::vector<NodePtr> defaults;  // per parameter; null when it has none
    NodePtr body;
    int line = 0;
    // Filled by the resolver: the call scope's size, and the slots of the function's own name
    // (a named function expression; -1 otherwise) and of its parameters.
    std::int32_t scopeSize = 0;
    std::int32_t selfSlot = -1;
    std::vector<std::int32_t> paramSlots;
    // Whether the function's defaults or body make a function: only then can a call's scope
    // outlive the call.
    bool makesFunctions = true;
    // Filled once parsing ends: whether parameter i has slot i (and nothing else is bound
    // before them), so that a call's arguments can be its first slots as they are.
    bool argsInPlace = false;
    bool hasDefaults = true;  // whether any parameter has a default
    bool returnsOnly = false;  // whether the body is one `return e;` with a value
};

struct SwitchCase {
    std::vector<NodePtr> values;  // empty for default
    std::vector<NodePtr> body;
};

// What running the node reads at every evaluation (its kind, operator, slot, routines and the
// start of its operands) comes first and fits one cache line of a node aligned to one, with
// its value and name in the next, so that a loop's nodes take as few lines as they can.
struct alignas(64) Node {
    NodeKind kind;
    // Filled by the resolver (names to slots, so that running a script hashes no name):
    // - op: the operator of Binop, Assign (None for a plain "="), Unop and Postfix.
    // - Ident, New with a plain name, FunctionDecl: the variable's slot in the scope `hops`
    //   scopes out from the current one; slot -1 is a global, reached by name.
    // - Var: slots[i] for names[i] (-1: global). ForIn: slot of the loop variable in its turn's
    //   scope; reuseTurn when nothing in the body can capture a turn, so one scope serves all.
    // - Block (hasDecls), ForIn: scopeSize, the slots of the scope the node opens.
    // - Ident and New with a global name: global, the name's index among the program's
    //   global names (-1: none given), for the interpreter's cache of where those live.
    Op op = Op::None;
    bool hasDecls = false;
    // The expression's value is never used (that of an expression statement): an assignment
    // may then give none.
    bool discarded = false;
    // Evaluating the expression runs no code and writes nothing (a constant, a variable, and
    // operators on such), so it cannot change a variable read before it.
    bool pure = false;
    bool reuseTurn = false;
    // Block (hasDecls): nothing made in the block (it makes no function) can keep its scope
    // past it, so compiled code keeps that scope in its frame.
    bool frameScope = false;
    // Block: it declares a function, bound when the block starts (filled once parsing ends).
    bool bindsFunctions = false;
    // Var: one local with an initialiser that has a routine (filled once parsing ends), which
    // compiled code declares without the general dispatch.
    bool initsLocal = false;
    std::uint16_t hops = 0;
    std::int32_t slot = -1;
    std::int32_t global = -1;
    // Field: the index of this member access among the program's, for the interpreter's cache
    // of the member it found on a host object's class (-1: none given).
    std::int32_t site = -1;
    // Filled once parsing ends (chooseEvaluators): the compiled code, the interpreter's routine
    // for this expression's shape, such as an Int sum of a variable and a constant; null for
    // the plain walk by node kind.
    Evaluator evaluator = nullptr;
    // The same for the node's truth as a condition (a comparison gives it without making a
    // Bool value); null for the value's truth rule.
    Tester tester = nullptr;
    // Arithmetic on variables and number constants (such as `(s + i) % 1000003`) also gets a
    // routine that gives its value as an unboxed number, so that a tree of such nodes runs
    // without a value made and returned at every node; null for other nodes. numericSteps:
    // the steps of the tree the node heads, itself included. An expression that uses it keeps
    // its own node routine in `general`, for when the numbers or the budget do not allow.
    NumericRoutine numeric = nullptr;
    std::vector<NodePtr> kids;
    // The second line: a constant's value and a name (a field's, compared at each access).
    dynamic::Dynamic value;
    std::string name;
    Evaluator general = nullptr;
    std::uint32_t numericSteps = 0;
    std::int32_t scopeSize = 0;
    int line = 0;
    int column = 0;
    std::vector<std::string> names;
    std::unique_ptr<FunctionDef> fn;
    std::vector<SwitchCase> cases;
    std::vector<std::int32_t> slots;

    Node(NodeKind k, int l, int c) : kind(k), line(l), column(c) {}
};

struct Program {
    std::string name;  // the script's name or file, used in error texts
    NodePtr root;      // a Block
    std::int32_t globalCount = 0;  // distinct global names the resolver indexed
    std::int32_t siteCount = 0;    // member accesses the resolver indexed
};
using ProgramPtr = std::shared_ptr<const Program>;

// Gives each expression of a resolved program the interpreter's routine for its shape.
// Defined with the interpreter; the parser calls it after resolving.
void chooseEvaluators(Program& program);

}  // namespace hscript
