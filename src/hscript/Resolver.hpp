#pragma once
// Resolver: the pass after parsing that decodes operators and gives every local variable a
// slot in its scope, so that running a script neither compares operator texts nor looks names
// up by text. It mirrors where the interpreter opens scopes (a block that declares names, each
// turn of a for-in loop, each call of a function) and what each name means there:
// - inside one function, a name refers to a local declared before it (functions declared in a
//   block are known from the block's start); a `var` initialiser still sees the outer name;
// - a function made inside another sees all of the enclosing scopes' names, declared before or
//   after it, since it runs later;
// - anything else is a global, reached by name in the interpreter's variable map; each distinct
//   global name gets an index, under which the interpreter keeps where the name lives.

#include "hscript/Ast.hpp"

namespace hscript {

class Resolver {
public:
    // Resolves a whole program in place.
    static void resolve(Program& program);
};

}  // namespace hscript
