// The resolver pass: decodes operators and gives each local variable its slot, scope by scope
// as the interpreter opens them.

#include "hscript/Resolver.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hscript {

namespace {

// A single depth-first walk rewrites the tree in place: operator texts become Op values, names
// become a slot with a hop count or a global index, and field accesses get site numbers. A stack
// of scopes stands for those open at the current node; it is empty at the top level, where
// declarations get no slot. Each scope's direct declarations are collected before its statements
// are walked, so nested functions can find names declared further down. A running count of
// functions, compared before and after a subtree, tells whether that subtree makes any.
Op binaryOp(std::string_view s) {
    if (s == "+") return Op::Add;
    if (s == "-") return Op::Sub;
    if (s == "*") return Op::Mul;
    if (s == "/") return Op::Div;
    if (s == "%") return Op::Mod;
    if (s == "==") return Op::Eq;
    if (s == "!=") return Op::Ne;
    if (s == "<") return Op::Lt;
    if (s == "<=") return Op::Le;
    if (s == ">") return Op::Gt;
    if (s == ">=") return Op::Ge;
    if (s == "&") return Op::BitAnd;
    if (s == "|") return Op::BitOr;
    if (s == "^") return Op::BitXor;
    if (s == "<<") return Op::Shl;
    if (s == ">>") return Op::Shr;
    if (s == ">>>") return Op::UShr;
    return Op::None;
}

// Kept apart from the binary table because "-" means Neg here and Sub there; an unlisted text
// gives Op::None.
Op unaryOp(std::string_view s) {
    if (s == "-") return Op::Neg;
    if (s == "!") return Op::Not;
    if (s == "~") return Op::BitNot;
    if (s == "++") return Op::Inc;
    if (s == "--") return Op::Dec;
    return Op::None;
}

class Pass {
public:
    // Returns the number of distinct global names.
    std::int32_t program(Node& root) {
        statements(root);
        return static_cast<std::int32_t>(_globals.size());
    }
    std::int32_t sites() const noexcept { return _sites; }

private:
    // The two vectors grow together and names are never removed, so a slot stays valid and the
    // final size of names is the scope's size.
    struct Scope {
        std::vector<std::string> names;  // slot i holds names[i]
        std::vector<bool> visible;       // declared so far, for lookups from the same function
        bool call = false;               // a function's call scope: outside it is another function
    };

    std::int32_t slotIn(const Scope& s, const std::string& name) const {
        for (std::size_t i = 0; i < s.names.size(); ++i)
            if (s.names[i] == name) return static_cast<std::int32_t>(i);
        return -1;
    }
    // A repeated name gets its existing slot, so two `var x` in one scope share storage. A new
    // name stays invisible until declared() reaches it.
    std::int32_t add(Scope& s, const std::string& name) {
        std::int32_t i = slotIn(s, name);
        if (i >= 0) return i;
        s.names.push_back(name);
        s.visible.push_back(false);
        return static_cast<std::int32_t>(s.names.size() - 1);
    }
    // The slot a declaration of `name` writes in the current scope; -1 at the top level.
    std::int32_t declared(const std::string& name) {
        if (_scopes.empty()) return -1;
        Scope& top = _scopes.back();
        const std::int32_t i = add(top, name);
        top.visible[static_cast<std::size_t>(i)] = true;
        return i;
    }
    // Searches from the innermost scope outwards, counting a hop even for a scope whose match is
    // not yet visible. If a block holds a function that reads x and declares x later, the
    // function's call scope has no x, crossing it sets `crossed`, and the block's x is accepted
    // with hops 1.
    void lookup(Node& n) {
        bool crossed = false;
        std::uint16_t hops = 0;
        for (auto it = _scopes.rbegin(); it != _scopes.rend(); ++it, ++hops) {
            const std::int32_t i = slotIn(*it, n.name);
            if (i >= 0 && (crossed || it->visible[static_cast<std::size_t>(i)])) {
                n.slot = i;
                n.hops = hops;
                return;
            }
            // Set after the call scope itself was searched, so a function's own later names still
            // count as undeclared.
            if (it->call) crossed = true;
        }
        n.slot = -1;
        n.hops = 0;
        // The size is read before insertion: the first global gets 0, the next 1, and a known name
        // keeps its index.
        auto [it, fresh] = _globals.try_emplace(n.name, static_cast<std::int32_t>(_globals.size()));
        n.global = it->second;
    }

    // The names a block declares itself; its functions are known from its start.
    void collect(Scope& s, const Node& block) {
        // Only direct children are looked at; a nested block that declares names collects them
        // when its own scope opens.
        for (const auto& k : block.kids) {
            if (k->kind == NodeKind::Var)
                for (const auto& name : k->names) add(s, name);
            else if (k->kind == NodeKind::FunctionDecl)
                s.visible[static_cast<std::size_t>(add(s, k->fn->name))] = true;
        }
    }

    // A block's statements in the current scope (the top level, a function body, or a block
    // that opened its scope already).
    void statements(Node& block) {
        if (!_scopes.empty()) collect(_scopes.back(), block);
        for (auto& k : block.kids) statement(*k);
    }

    void function(FunctionDef& def, bool selfNamed) {
        ++_functions;
        // Taken after the increment, so the function doesn't count itself in makesFunctions, while
        // enclosing scopes do see it counted.
        const int before = _functions;
        Scope s;
        s.call = true;
        _scopes.push_back(std::move(s));
        Scope& top = _scopes.back();
        def.selfSlot = selfNamed ? declared(def.name) : -1;
        def.paramSlots.clear();
        // Parameters take slots ahead of the body's names: for a self-named f(a, b) with a body
        // `var c`, f is 0, a 1, b 2, c 3 and scopeSize 4.
        for (const auto& p : def.params) add(top, p);
        collect(_scopes.back(), *def.body);
        // Each default is resolved before its own parameter is declared, so b's default can read
        // a, but a b in it means an outer one.
        for (std::size_t i = 0; i < def.params.size(); ++i) {
            if (def.defaults[i]) expression(*def.defaults[i]);
            def.paramSlots.push_back(declared(def.params[i]));
        }
        for (auto& k : def.body->kids) statement(*k);
        // The scope is fetched afresh because walking the defaults and body may push scopes and
        // reallocate the vector, leaving `top` dangling.
        def.scopeSize = static_cast<std::int32_t>(_scopes.back().names.size());
        def.makesFunctions = _functions != before;
        _scopes.pop_back();
    }

    void maybe(NodePtr& n) {
        if (n) node(*n);
    }
    void expression(Node& n) { node(n); }
    void statement(Node& n) { node(n); }

    void node(Node& n) {
        switch (n.kind) {
            case NodeKind::Const:
            case NodeKind::Break:
            case NodeKind::Continue: return;
            case NodeKind::Ident: lookup(n); return;
            case NodeKind::Field:
                n.site = _sites++;
                for (auto& k : n.kids) maybe(k);
                return;
            case NodeKind::New:
                // A dotted name is not looked up as a variable.
                if (n.name.find('.') == std::string::npos) lookup(n);
                for (auto& k : n.kids) node(*k);
                return;
            case NodeKind::Unop:
            case NodeKind::Postfix:
                n.op = unaryOp(n.name);
                node(*n.kids[0]);
                return;
            case NodeKind::Binop:
                n.op = binaryOp(n.name);
                for (auto& k : n.kids) node(*k);
                return;
            case NodeKind::Assign:
                // Drops the trailing "=", so ">>>=" decodes as ">>>"; plain "=" gets Op::None.
                n.op = n.name == "=" ? Op::None : binaryOp(std::string_view(n.name).substr(0, n.name.size() - 1));
                for (auto& k : n.kids) node(*k);
                return;
            case NodeKind::Function: function(*n.fn, !n.fn->name.empty()); return;
            case NodeKind::FunctionDecl:
                // The name belongs to the enclosing scope, hence selfNamed is false: a recursive
                // call finds it there, one hop out from the call scope.
                n.slot = declared(n.fn->name);
                function(*n.fn, false);
                return;
            case NodeKind::Var:
                n.slots.clear();
                for (std::size_t i = 0; i < n.names.size(); ++i) {
                    maybe(n.kids[i]);
                    n.slots.push_back(declared(n.names[i]));
                }
                return;
            case NodeKind::Block:
                // No scope is pushed here, as an extra one would throw off the hops of every name
                // inside.
                if (!n.hasDecls) {
                    for (auto& k : n.kids) node(*k);
                    return;
                }
                {
                    _scopes.emplace_back();
                    const int before = _functions;
                    statements(n);
                    n.frameScope = _functions == before;
                    // Read after the walk, since declared() can still add names that collect() did
                    // not find.
                    n.scopeSize = static_cast<std::int32_t>(_scopes.back().names.size());
                    _scopes.pop_back();
                }
                return;
            case NodeKind::ForIn: {
                // These two are resolved before the loop's scope opens, so they can't see the loop
                // variable; only kids[1] can.
                maybe(n.kids[0]);
                maybe(n.kids[2]);
                _scopes.emplace_back();
                n.slot = declared(n.name);
                const int before = _functions;
                maybe(n.kids[1]);
                // True only when the body makes no function, so no closure can hold on to a turn's
                // scope.
                n.reuseTurn = _functions == before;
                n.scopeSize = static_cast<std::int32_t>(_scopes.back().names.size());
                _scopes.pop_back();
                return;
            }
            case NodeKind::Switch:
                node(*n.kids[0]);
                for (auto& c : n.cases) {
                    for (auto& v : c.values) node(*v);
                    for (auto& b : c.body) node(*b);
                }
                return;
            default:
                for (auto& k : n.kids) maybe(k);
                return;
        }
    }

    std::vector<Scope> _scopes;
    std::unordered_map<std::string, std::int32_t> _globals;  // a global name's index
    // Only ever grows; its users compare two readings.
    int _functions = 0;
    std::int32_t _sites = 0;
};

}  // namespace

void Resolver::resolve(Program& program) {
    if (!program.root) return;
    Pass pass;
    // Must come before sites(), whose count is complete only once the walk is done.
    program.globalCount = pass.program(*program.root);
    program.siteCount = pass.sites();
}

}  // namespace hscript
