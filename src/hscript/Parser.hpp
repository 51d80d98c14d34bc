#pragma once
// Parser: turns the text of a behaviour script into a Program.
//
// The language: `//` and `/* */` comments; Int (decimal, hex), Float and String literals
// ('...' or "..." with \n \t \r \0 \\ \" \' \xNN escapes); var / final declarations; named
// and anonymous functions with optional, defaulted parameters; if / else, while, do-while,
// for-in over a range `a...b` or an array, break, continue, return, switch / case / default;
// the usual operators (the bitwise ones binding tighter than comparisons), ternary, assignment operators, ++ / --;
// array literals, record literals `{a: 1}`, field access, indexing, calls and `new` of a
// class by dotted name. Type annotations (`x:Int`, `:Array<Dynamic>`, `Int->Void`,
// `{x:Float}`) are accepted when allowTypes is set, and ignored.
//
// A fault fails with a SyntaxError naming the script, the line, the column and what was
// expected. Nesting deeper than maxDepth, or more than maxNodes syntax elements, fails the same
// way instead of exhausting the stack or the memory.

#include <cstddef>
#include <string>
#include <string_view>

#include "hscript/Ast.hpp"
#include "hscript/Errors.hpp"

namespace hscript {

class Parser {
public:
    static constexpr int maxDepth = 200;
    // The syntax elements (nodes) a script may have: a few hundred bytes each, so the default
    // bounds a parsed script to some tens of megabytes; the game's scripts have some thousands.
    static constexpr std::size_t defaultMaxNodes = 250000;

    bool allowTypes = true;
    std::size_t maxNodes = defaultMaxNodes;

    // Parses a whole script; name is used in error texts (a file name or a script name).
    ProgramPtr parse(std::string_view text, std::string_view name = "script") const;
};

}  // namespace hscript
