// The parser: the tokenizer and the recursive descent over statements and expressions, with
// the line of every node and errors that name the script and the line.

#include "hscript/Parser.hpp"

#include "hscript/Resolver.hpp"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace hscript {

namespace {

// End is the default kind of a Token, so one the lexer leaves untouched means that the text has
// run out. Keywords have no kind of their own: they arrive as Ident and are told apart by their
// text.
enum class Tok : std::uint8_t { End, Ident, Int, Float, String, Punct };

struct Token {
    Tok kind = Tok::End;
    std::string text;  // identifier, punctuation, or the decoded string
    // Filled for Int, Float and String tokens; for the other kinds it stays default constructed.
    dynamic::Dynamic value;
    int line = 1;
    // One-based and counted in bytes, so a tab is one column and a multi-byte UTF-8 character
    // takes as many columns as it has bytes.
    int column = 1;
};

// ASCII letters and underscore, whatever the locale. A byte above 127 outside strings and comments
// matches no branch of Lexer::next and fails as an unexpected character.
bool isIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Punctuation, longest first within each leading character.
constexpr std::string_view kPuncts[] = {
    ">>>=", "...", ">>>", "<<=", ">>=", "==", "!=", "<=", ">=", "&&", "||", "++", "--", "+=",
    "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<", ">>", "->", "+", "-", "*", "/", "%", "=",
    "<", ">", "!", "~", "&", "|", "^", "?", ":", ";", ",", ".", "(", ")", "[", "]", "{", "}",
};

class Lexer {
public:
    // Neither argument is copied: the text and the name must both outlive the lexer.
    Lexer(std::string_view text, const std::string& name) : _s(text), _name(name) {}

    Token next() {
        skipSpace();
        Token t;
        t.line = _line;
        t.column = col();
        // The default kind is End, and nothing moves here, so calling again at the end of the text
        // gives End again.
        if (_i >= _s.size()) return t;
        char c = _s[_i];
        if (isIdentStart(c)) {
            std::size_t b = _i;
            while (_i < _s.size() && (isIdentStart(_s[_i]) || isDigit(_s[_i]))) ++_i;
            t.kind = Tok::Ident;
            t.text = std::string(_s.substr(b, _i - b));
            return t;
        }
        // Tested before the punctuation table, so `.5` becomes a Float while a point before
        // anything but a digit is left to the table.
        if (isDigit(c) || (c == '.' && _i + 1 < _s.size() && isDigit(_s[_i + 1]))) return number(t);
        if (c == '"' || c == '\'') return string(t);
        // The first match wins, which is why the table's order matters: with `>>` ahead of `>>>=`,
        // that operator would break into pieces. Near the end of the text substr returns a shorter
        // view, which cannot equal the longer entry, so no bounds check is needed.
        for (auto p : kPuncts) {
            if (_s.substr(_i, p.size()) == p) {
                _i += p.size();
                t.kind = Tok::Punct;
                t.text = std::string(p);
                return t;
            }
        }
        fail(t.line, t.column, std::string("unexpected character '") + c + "'");
    }

private:
    [[noreturn]] void fail(int line, int column, const std::string& reason) const {
        throw SyntaxError(_name, line, column, reason);
    }
    int col() const { return static_cast<int>(_i - _lineStart) + 1; }

    // Call this while _i is still on the newline character, before stepping over it. With the
    // newline at index 4, _lineStart becomes 5 and the character at index 5 gets column 1.
    void newline() {
        ++_line;
        _lineStart = _i + 1;
    }

    void skipSpace() {
        while (_i < _s.size()) {
            char c = _s[_i];
            if (c == '\n') {
                newline();
                ++_i;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++_i;
            } else if (c == '/' && _i + 1 < _s.size() && _s[_i + 1] == '/') {
                while (_i < _s.size() && _s[_i] != '\n') ++_i;
            } else if (c == '/' && _i + 1 < _s.size() && _s[_i + 1] == '*') {
                // The position of the opening is kept because an unterminated comment is noticed
                // at the end of the text, where the current line would be of no help.
                int line = _line, column = col();
                _i += 2;
                while (true) {
                    if (_i + 1 >= _s.size()) fail(line, column, "unterminated comment");
                    if (_s[_i] == '*' && _s[_i + 1] == '/') break;
                    if (_s[_i] == '\n') newline();
                    ++_i;
                }
                _i += 2;
            } else {
                break;
            }
        }
    }

    // Called with _i on the first digit, or on the point of a number such as `.5`, where the first
    // digit loop takes nothing and the fraction branch does the work. Fills the caller's token and
    // returns a copy of it.
    Token number(Token& t) {
        std::size_t b = _i;
        if (_s[_i] == '0' && _i + 1 < _s.size() && (_s[_i + 1] == 'x' || _s[_i + 1] == 'X')) {
            _i += 2;
            std::size_t digits = _i;
            std::uint64_t v = 0;
            while (_i < _s.size() && isHex(_s[_i])) {
                v = v * 16 + static_cast<std::uint64_t>(std::strtol(std::string(1, _s[_i]).c_str(), nullptr, 16));
                // Checked after each digit, so v stays far below the 64-bit limit however long the
                // literal is. Leading zeros cost nothing, as the value is tested and not the
                // number of digits.
                if (v > 0xFFFFFFFFull) fail(t.line, t.column, "hexadecimal number does not fit in 32 bits");
                ++_i;
            }
            if (_i == digits) fail(t.line, t.column, "expected hexadecimal digits after 0x");
            t.kind = Tok::Int;
            t.value = dynamic::Dynamic(static_cast<std::uint32_t>(v));
            return endNumber(t);
        }
        bool isFloat = false;
        while (_i < _s.size() && isDigit(_s[_i])) ++_i;
        // A point starts a fraction only before a digit, so `0...5` reads as a range.
        if (_i + 1 < _s.size() && _s[_i] == '.' && isDigit(_s[_i + 1])) {
            isFloat = true;
            ++_i;
            while (_i < _s.size() && isDigit(_s[_i])) ++_i;
        }
        if (_i < _s.size() && (_s[_i] == 'e' || _s[_i] == 'E')) {
            // An `e` without digits after it is handed back, sign included. endNumber then finds
            // it directly after the number, so `1e+` fails at the column of the `e`.
            std::size_t save = _i;
            ++_i;
            if (_i < _s.size() && (_s[_i] == '+' || _s[_i] == '-')) ++_i;
            if (_i < _s.size() && isDigit(_s[_i])) {
                isFloat = true;
                while (_i < _s.size() && isDigit(_s[_i])) ++_i;
            } else {
                _i = save;
            }
        }
        std::string text(_s.substr(b, _i - b));
        if (!isFloat) {
            // Decimal literals beyond the signed 32-bit range turn into Float instead of failing:
            // 2147483647 is an Int, 2147483648 a Float. The minus sign is a separate token, so
            // `-2147483648` is a negated Float. Leaving the loop at the first excess keeps v from
            // overflowing on long literals; strtod then reads the whole text again.
            std::uint64_t v = 0;
            bool big = false;
            for (char d : text) {
                v = v * 10 + static_cast<std::uint64_t>(d - '0');
                if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) big = true;
                if (big) break;
            }
            if (!big) {
                t.kind = Tok::Int;
                t.value = dynamic::Dynamic(static_cast<std::int32_t>(v));
                return endNumber(t);
            }
        }
        t.kind = Tok::Float;
        t.value = dynamic::Dynamic(std::strtod(text.c_str(), nullptr));
        return endNumber(t);
    }

    // Rejects a letter, underscore or digit stuck to a number, so `12abc` is an error and not the
    // number 12 followed by a name.
    Token endNumber(Token& t) {
        if (_i < _s.size() && (isIdentStart(_s[_i]) || isDigit(_s[_i])))
            fail(_line, col(), std::string("unexpected character '") + _s[_i] + "' after a number");
        return t;
    }

    // Called on the opening quote; the other kind of quote is ordinary text inside. A raw line
    // break is allowed and kept in the string, and it is counted so that later tokens have the
    // right line.
    Token string(Token& t) {
        char quote = _s[_i++];
        std::string out;
        while (true) {
            if (_i >= _s.size()) fail(t.line, t.column, "unterminated string");
            char c = _s[_i];
            if (c == quote) {
                ++_i;
                break;
            }
            if (c == '\n') newline();
            if (c != '\\') {
                out += c;
                ++_i;
                continue;
            }
            // Taken while _i is on the backslash, so a bad escape is reported where it begins.
            // Text that ends inside the string is reported at the opening quote instead.
            int line = _line, column = col();
            if (++_i >= _s.size()) fail(t.line, t.column, "unterminated string");
            char e = _s[_i++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                // A single digit, not an octal escape: `\01` gives a zero byte followed by the
                // character 1. std::string holds the zero byte like any other.
                case '0': out += '\0'; break;
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                case '\'': out += '\''; break;
                case 'x': {
                    // The length is tested first, so neither digit is read past the end. Exactly
                    // two digits are taken: `\x414` gives `A` and then `4`.
                    if (_i + 2 > _s.size() || !isHex(_s[_i]) || !isHex(_s[_i + 1]))
                        fail(line, column, "expected two hexadecimal digits after \\x");
                    out += static_cast<char>(std::strtol(std::string(_s.substr(_i, 2)).c_str(), nullptr, 16));
                    _i += 2;
                    break;
                }
                default: fail(line, column, std::string("unknown escape sequence '\\") + e + "'");
            }
        }
        t.kind = Tok::String;
        // text is copied before out is moved into value. Both are needed: primary takes value for
        // a constant and text for a quoted key of a record literal.
        t.text = out;
        t.value = dynamic::Dynamic(std::move(out));
        return t;
    }

    std::string_view _s;
    const std::string& _name;
    std::size_t _i = 0;
    std::size_t _lineStart = 0;
    int _line = 1;
};

// These words are refused by identifier(), and so cannot name variables, parameters or types.
// fieldName() skips this test, which lets them follow a point.
bool isKeyword(std::string_view s) {
    static constexpr std::string_view kw[] = {
        "var", "final", "function", "return", "if", "else", "while", "do", "for", "in", "break",
        "continue", "new", "null", "true", "false", "switch", "case", "default"};
    for (auto k : kw)
        if (s == k) return true;
    return false;
}

// Binary operator precedence (higher binds tighter); 0 when not a binary operator. As in the
// language's other dialects, the bitwise operators share one level above the comparisons, and
// the comparisons share one level.
int precedence(const Token& t) {
    // A String token also fills text, so without this test the literal "+" would pass for an
    // operator.
    if (t.kind != Tok::Punct) return 0;
    const std::string& s = t.text;
    if (s == "||") return 1;
    if (s == "&&") return 2;
    if (s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=") return 3;
    // One level above the comparisons, so `a & 1 == 0` groups as `(a & 1) == 0`.
    if (s == "|" || s == "&" || s == "^") return 4;
    if (s == "<<" || s == ">>" || s == ">>>") return 5;
    if (s == "+" || s == "-") return 6;
    if (s == "*" || s == "/" || s == "%") return 7;
    return 0;
}

bool isAssignOp(const Token& t) {
    if (t.kind != Tok::Punct) return false;
    static constexpr std::string_view ops[] = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=",
                                               "^=", "<<=", ">>=", ">>>="};
    for (auto o : ops)
        if (t.text == o) return true;
    return false;
}

// Recursive descent over two tokens: _tok is the current one and _ahead the next. On entry to a
// parsing method _tok is the first token of its construct, or the one after the keyword for the
// statement forms; on return it is the first token not consumed.
class ParserImpl {
public:
    ParserImpl(std::string_view text, const std::string& name, bool allowTypes)
        : _lex(text, name), _name(name), _allowTypes(allowTypes) {
        // Two tokens are read before parsing starts, so a lexical error among them is thrown from
        // the constructor. Later ones likewise surface one token early, when the faulty token
        // becomes the lookahead.
        _tok = _lex.next();
        _ahead = _lex.next();
    }

    void setMaxNodes(std::size_t n) noexcept { _maxNodes = n; }

    NodePtr program() {
        auto block = std::make_unique<Node>(NodeKind::Block, 1, 1);
        while (_tok.kind != Tok::End) statementInto(*block);
        return block;
    }

private:
    // Counts one level of recursion for as long as it lives. Level 200 passes and 201 throws. A
    // construct may cost several levels: an expression statement uses three (statement,
    // expression, unary) and each parenthesis two more, so 98 nested parentheses fit and the 99th
    // fails.
    struct DepthGuard {
        ParserImpl& p;
        explicit DepthGuard(ParserImpl& parser) : p(parser) {
            if (++p._depth > Parser::maxDepth) p.failHere("nesting deeper than " + std::to_string(Parser::maxDepth) + " levels");
        }
        ~DepthGuard() { --p._depth; }
    };
    // A left-leaning chain (`a + b + c ...`, `a.b.c ...`) is built by a loop, not by recursion,
    // but its tree is as deep as it is long, and evaluating or freeing that tree recurses: every
    // link counts as one level of nesting until the chain ends.
    struct ChainGuard {
        ParserImpl& p;
        int links = 0;
        explicit ChainGuard(ParserImpl& parser) : p(parser) {}
        void link() {
            // Counted before the check, so that the destructor gives back the exact number of
            // levels even when the check throws.
            ++links;
            if (++p._depth > Parser::maxDepth) p.failHere("nesting deeper than " + std::to_string(Parser::maxDepth) + " levels");
        }
        ~ChainGuard() { p._depth -= links; }
        // A copy would subtract the same links from _depth a second time.
        ChainGuard(const ChainGuard&) = delete;
        ChainGuard& operator=(const ChainGuard&) = delete;
    };

    std::string describe(const Token& t) const {
        switch (t.kind) {
            case Tok::End: return "end of file";
            case Tok::String: return "a string";
            case Tok::Int:
            case Tok::Float: return "number " + t.value.toString();
            default: return "'" + t.text + "'";
        }
    }
    [[noreturn]] void failHere(const std::string& reason) const {
        throw SyntaxError(_name, _tok.line, _tok.column, reason);
    }
    [[noreturn]] void expected(const std::string& what) const {
        failHere("expected " + what + ", found " + describe(_tok));
    }

    // Once End is current it is repeated with the same position and the lexer is left alone, so
    // errors at the end of the script keep pointing there.
    void advance() {
        _tok = std::move(_ahead);
        _ahead = _tok.kind == Tok::End ? Token{Tok::End, {}, {}, _tok.line, _tok.column} : _lex.next();
    }
    // The kind is tested as well as the text, because the string literal "}" has the same text as
    // a closing brace and must not end a block.
    bool is(std::string_view p) const {
        return (_tok.kind == Tok::Punct || _tok.kind == Tok::Ident) && _tok.text == p;
    }
    bool accept(std::string_view p) {
        if (!is(p)) return false;
        advance();
        return true;
    }
    void expect(std::string_view p) {
        if (!accept(p)) expected("'" + std::string(p) + "'");
    }
    // what goes into the error text only. The name is copied out before advance() replaces _tok.
    std::string identifier(const char* what = "a name") {
        if (_tok.kind != Tok::Ident || isKeyword(_tok.text)) expected(what);
        std::string s = _tok.text;
        advance();
        return s;
    }
    // Every node counts against the parser's budget as it is made, so that a huge script (a
    // list literal of millions of elements) fails early instead of taking gigabytes.
    NodePtr node(NodeKind k, const Token& at) const {
        // The count is raised before the allocation, so the node that breaks the limit is not
        // made. The error points at the current token, which may lie after `at`.
        if (++_nodes > _maxNodes)
            failHere("the script is too large: more than " + std::to_string(_maxNodes) + " syntax elements");
        return std::make_unique<Node>(k, at.line, at.column);
    }
    NodePtr node(NodeKind k) const { return node(k, _tok); }

    // ---- types (parsed and dropped) ----
    void typeAnnotation() {
        if (!is(":")) return;
        if (!_allowTypes) failHere("type annotations are not allowed");
        advance();
        type();
    }
    // Makes no nodes, so annotations do not use up the node budget; the depth guard is what bounds
    // them. The arrow recurses while the guard is held, so each arrow in `A->B->C` adds a level.
    void type() {
        DepthGuard guard(*this);
        if (accept("(")) {
            if (!is(")")) type();
            expect(")");
        } else if (accept("{")) {
            while (!is("}")) {
                accept("?");
                identifier("a field name");
                expect(":");
                type();
                if (!accept(",")) break;
            }
            expect("}");
        } else {
            identifier("a type");
            while (accept(".")) identifier("a type");
            if (accept("<")) {
                while (true) {
                    type();
                    if (!accept(",")) break;
                }
                closeAngle();
            }
        }
        if (accept("->")) type();
    }
    // Closes a type parameter list, splitting `>>` and `>>>` as nested lists need.
    void closeAngle() {
        if (_tok.kind == Tok::Punct && (_tok.text == ">>" || _tok.text == ">>>" || _tok.text == ">=" ||
                                        _tok.text == ">>=" || _tok.text == ">>>=")) {
            // One `>` is removed in place and the rest stays current for the caller. In
            // `Array<Array<Int>>` the inner list turns `>>` into `>`, which then closes the outer
            // one. In `x:Array<Int>=[]` the `>=` becomes the `=` that introduces the initial
            // value.
            _tok.text.erase(0, 1);
            ++_tok.column;
            return;
        }
        expect(">");
    }

    // ---- statements ----
    void statementInto(Node& block) {
        NodePtr s = statement();
        if (!s) return;
        // Marks declarations that are direct children. Those inside a nested block mark that block
        // instead.
        if (s->kind == NodeKind::Var || s->kind == NodeKind::FunctionDecl) block.hasDecls = true;
        block.kids.push_back(std::move(s));
    }

    // Entered after the opening brace, with `at` being that brace's token, and consumes the
    // closing one. The explicit End test is needed because statementInto would otherwise report a
    // missing expression and not the missing brace.
    NodePtr blockBody(const Token& at) {
        auto b = node(NodeKind::Block, at);
        while (!is("}")) {
            if (_tok.kind == Tok::End) expected("'}'");
            statementInto(*b);
        }
        advance();
        return b;
    }

    // A statement that is the whole body of a loop or branch: a declaration there gets a block
    // of its own.
    NodePtr body() {
        NodePtr s = statement();
        // An empty statement yields null, yet a null child of an `if` stands for a missing `else`.
        // An empty block keeps the two apart.
        if (!s) return node(NodeKind::Block);
        if (s->kind == NodeKind::Var || s->kind == NodeKind::FunctionDecl) {
            auto b = std::make_unique<Node>(NodeKind::Block, s->line, s->column);
            b->hasDecls = true;
            b->kids.push_back(std::move(s));
            return b;
        }
        return s;
    }

    // Returns null for a lone `;`, which statementInto drops and body() replaces. A leading `{` is
    // read as a block, so a statement cannot begin with a record literal.
    NodePtr statement() {
        DepthGuard guard(*this);
        Token at = _tok;
        if (accept(";")) return nullptr;
        if (accept("{")) return blockBody(at);
        if (_tok.kind == Tok::Ident) {
            const std::string k = _tok.text;
            using Form = NodePtr (ParserImpl::*)(const Token&);
            // Stays null for an ordinary expression, including `function` without a name after it,
            // which primary() reads as an anonymous function. That choice is what the second token
            // of lookahead is for.
            Form form = nullptr;
            if (k == "var" || k == "final") form = &ParserImpl::varStatement;
            else if (k == "function" && _ahead.kind == Tok::Ident) form = &ParserImpl::functionStatement;
            else if (k == "if") form = &ParserImpl::ifStatement;
            else if (k == "while") form = &ParserImpl::whileStatement;
            else if (k == "do") form = &ParserImpl::doWhileStatement;
            else if (k == "for") form = &ParserImpl::forStatement;
            else if (k == "break" || k == "continue") form = &ParserImpl::jumpStatement;
            else if (k == "return") form = &ParserImpl::returnStatement;
            else if (k == "switch") form = &ParserImpl::switchStatement;
            if (form) {
                advance();
                return (this->*form)(at);
            }
        }
        auto n = node(NodeKind::ExprStmt, at);
        // Parsing the expression also settles _prev, which the semicolon test below reads.
        n->kids.push_back(expression());
        // A statement that ends in a block (a function expression) needs no semicolon.
        if (!accept(";") && _prev != "}") expected("';'");
        return n;
    }

    // The statements that open with a keyword: each is called with the keyword taken and `at`
    // its token.
    NodePtr varStatement(const Token& at) {
        auto v = node(NodeKind::Var, at);
        while (true) {
            v->names.push_back(identifier("a variable name"));
            typeAnnotation();
            // names and kids run in parallel, with null for a missing initial value: `var a, b =
            // 2;` gives names a, b and kids null, 2.
            v->kids.push_back(accept("=") ? expression() : nullptr);
            if (!accept(",")) break;
        }
        expect(";");
        return v;
    }

    NodePtr functionStatement(const Token& at) {
        auto f = node(NodeKind::FunctionDecl, at);
        f->fn = function(at, identifier("a function name"));
        return f;
    }

    // A parenthesised expression: the condition of `if`, `while` and `do`, the subject of `switch`.
    NodePtr condition() {
        expect("(");
        NodePtr e = expression();
        expect(")");
        return e;
    }

    NodePtr ifStatement(const Token& at) {
        auto n = node(NodeKind::If, at);
        n->kids.push_back(condition());
        n->kids.push_back(body());
        // An expression body has already taken its own semicolon; this one allows `if (a) {} ;
        // else b;`. Without an `else`, dropping it loses nothing, since it would be an empty
        // statement.
        accept(";");
        // The third child is present even without an `else`, as null. With nested ifs the inner
        // one gets to this line first, so an `else` belongs to the nearest `if`.
        n->kids.push_back(accept("else") ? body() : nullptr);
        return n;
    }

    NodePtr whileStatement(const Token& at) {
        auto n = node(NodeKind::While, at);
        n->kids.push_back(condition());
        n->kids.push_back(body());
        return n;
    }

    NodePtr doWhileStatement(const Token& at) {
        auto n = node(NodeKind::DoWhile, at);
        // Parsed first but stored second, which gives the same child order as While: condition,
        // then body.
        NodePtr b = body();
        if (!accept("while")) expected("'while'");
        n->kids.push_back(condition());
        expect(";");
        n->kids.push_back(std::move(b));
        return n;
    }

    NodePtr forStatement(const Token& at) {
        auto n = node(NodeKind::ForIn, at);
        expect("(");
        n->name = identifier("a loop variable");
        if (!accept("in")) expected("'in'");
        n->kids.push_back(expression());
        NodePtr end;
        // `...` has no precedence as an operator, so the expression before it stops there: `0...5`
        // gives start 0 and end 5.
        if (accept("...")) end = expression();
        expect(")");
        n->kids.push_back(body());
        // The end of the range comes last so that the body is child 1 in both forms. A null here
        // means that the loop has no range.
        n->kids.push_back(std::move(end));
        return n;
    }

    NodePtr jumpStatement(const Token& at) {
        auto n = node(at.text == "break" ? NodeKind::Break : NodeKind::Continue, at);
        expect(";");
        return n;
    }

    NodePtr returnStatement(const Token& at) {
        auto n = node(NodeKind::Return, at);
        // For `return }` the value is skipped too, so the error names the missing semicolon and
        // not a missing expression.
        n->kids.push_back(is(";") || is("}") ? nullptr : expression());
        expect(";");
        return n;
    }

    NodePtr switchStatement(const Token& at) {
        auto n = node(NodeKind::Switch, at);
        n->kids.push_back(condition());
        expect("{");
        bool sawDefault = false;
        while (!accept("}")) {
            // A case with several values, as in `case 1, 2:`, keeps them together in values; the
            // default has none. The default keeps its place among the cases in source order.
            SwitchCase c;
            if (accept("case")) {
                while (true) {
                    c.values.push_back(expression());
                    if (!accept(",")) break;
                }
            } else if (accept("default")) {
                if (sawDefault) failHere("a switch has one default");
                sawDefault = true;
            } else {
                expected("'case', 'default' or '}'");
            }
            expect(":");
            // The statements up to the next label go into one block, so a declaration marks the
            // block of its own case and not the switch.
            auto b = node(NodeKind::Block);
            while (!is("case") && !is("default") && !is("}")) {
                if (_tok.kind == Tok::End) expected("'}'");
                statementInto(*b);
            }
            c.body.push_back(std::move(b));
            n->cases.push_back(std::move(c));
        }
        return n;
    }

    // Shared by declarations and function expressions. Entered at the opening parenthesis, with
    // `at` being the `function` keyword, whose line the definition records.
    std::unique_ptr<FunctionDef> function(const Token& at, std::string name) {
        auto f = std::make_unique<FunctionDef>();
        f->name = std::move(name);
        f->line = at.line;
        expect("(");
        while (!is(")")) {
            accept("?");
            f->params.push_back(identifier("a parameter name"));
            typeAnnotation();
            // One entry per parameter, null when it has no default, so params and defaults share
            // their indexes.
            f->defaults.push_back(accept("=") ? expression() : nullptr);
            if (!accept(",")) break;
        }
        expect(")");
        typeAnnotation();
        Token open = _tok;
        if (!accept("{")) expected("'{'");
        f->body = blockBody(open);
        // Set after the body, because parsing the statements inside it changes _prev.
        _prev = "}";
        return f;
    }

    // ---- expressions ----
    NodePtr expression() {
        DepthGuard guard(*this);
        NodePtr left = ternary();
        if (isAssignOp(_tok)) {
            // The operator is checked before it is consumed, so the error points at it.
            // Parentheses leave no node behind, hence `(a) = 1` is accepted while `a + b = 1` is
            // not.
            Token at = _tok;
            if (left->kind != NodeKind::Ident && left->kind != NodeKind::Field && left->kind != NodeKind::Index)
                failHere("cannot assign to this expression");
            advance();
            auto n = node(NodeKind::Assign, at);
            n->name = at.text;
            n->kids.push_back(std::move(left));
            // Recursing makes assignment group to the right: `a = b = 3` assigns to a the result
            // of assigning 3 to b.
            n->kids.push_back(expression());
            return n;
        }
        return left;
    }

    NodePtr ternary() {
        NodePtr cond = binary(1);
        if (!is("?")) return cond;
        Token at = _tok;
        advance();
        auto n = node(NodeKind::Ternary, at);
        n->kids.push_back(std::move(cond));
        n->kids.push_back(expression());
        expect(":");
        // A full expression, so the last branch takes in a following assignment: `a ? b : c = 1`
        // groups as `a ? b : (c = 1)`.
        n->kids.push_back(expression());
        return n;
    }

    // Precedence climbing: consumes operators of level minPrec or higher and leaves the rest to
    // the caller. In `1 + 2 * 3` the plus has level 6, so its right side is read with minimum 7;
    // the star, at 7, is taken there and the product becomes the right operand.
    NodePtr binary(int minPrec) {
        NodePtr left = unary();
        ChainGuard chain(*this);
        while (true) {
            int p = precedence(_tok);
            if (p == 0 || p < minPrec) return left;
            Token at = _tok;
            chain.link();
            advance();
            DepthGuard guard(*this);
            // Asking for one level more leaves an equal operator to this loop, which makes the
            // operators group to the left: `a - b - c` is `(a - b) - c`.
            NodePtr right = binary(p + 1);
            NodeKind k = at.text == "&&" ? NodeKind::And : at.text == "||" ? NodeKind::Or : NodeKind::Binop;
            auto n = node(k, at);
            n->name = at.text;
            n->kids.push_back(std::move(left));
            n->kids.push_back(std::move(right));
            left = std::move(n);
        }
    }

    NodePtr unary() {
        DepthGuard guard(*this);
        if (_tok.kind == Tok::Punct &&
            (_tok.text == "-" || _tok.text == "!" || _tok.text == "~" || _tok.text == "++" || _tok.text == "--")) {
            Token at = _tok;
            advance();
            auto n = node(NodeKind::Unop, at);
            n->name = at.text;
            // The operand includes its postfix part, so `-a.b` negates the field. Operators may be
            // stacked, one level of depth each.
            n->kids.push_back(unary());
            if ((at.text == "++" || at.text == "--") && n->kids[0]->kind != NodeKind::Ident &&
                n->kids[0]->kind != NodeKind::Field && n->kids[0]->kind != NodeKind::Index)
                throw SyntaxError(_name, at.line, at.column, "cannot apply " + at.text + " to this expression");
            return n;
        }
        return postfix(primary());
    }

    NodePtr postfix(NodePtr e) {
        ChainGuard chain(*this);
        while (true) {
            Token at = _tok;
            // Counted before the token is taken, so a chain that grows too deep is reported at the
            // link that went over.
            if (is(".") || is("[") || is("(") || is("++") || is("--")) chain.link();
            if (accept(".")) {
                auto n = node(NodeKind::Field, at);
                n->name = fieldName();
                n->kids.push_back(std::move(e));
                e = std::move(n);
            } else if (accept("[")) {
                auto n = node(NodeKind::Index, at);
                n->kids.push_back(std::move(e));
                n->kids.push_back(expression());
                expect("]");
                e = std::move(n);
            } else if (accept("(")) {
                auto n = node(NodeKind::Call, at);
                // The called expression is child 0 and the arguments follow it. A New node
                // differs: its children are just the arguments.
                n->kids.push_back(std::move(e));
                arguments(*n);
                e = std::move(n);
            } else if (is("++") || is("--")) {
                if (e->kind != NodeKind::Ident && e->kind != NodeKind::Field && e->kind != NodeKind::Index) return e;
                advance();
                auto n = node(NodeKind::Postfix, at);
                n->name = at.text;
                n->kids.push_back(std::move(e));
                e = std::move(n);
            } else {
                return e;
            }
            // Arguments or an index may have ended in a brace that does not close this expression.
            // Clearing makes `f(function() {})` need its semicolon.
            _prev.clear();
        }
    }

    // A field name may be a keyword (`a.new`, `e.default`).
    std::string fieldName() {
        if (_tok.kind != Tok::Ident) expected("a field name");
        std::string s = _tok.text;
        advance();
        return s;
    }

    // Entered after the opening parenthesis. The loop tests for the closing one again after a
    // comma, so a trailing comma is accepted, as it is in array and record literals and parameter
    // lists.
    void arguments(Node& call) {
        while (!is(")")) {
            call.kids.push_back(expression());
            if (!accept(",")) break;
        }
        expect(")");
    }

    NodePtr primary() {
        Token at = _tok;
        // Forgets a brace from an earlier operand: `function() {} + b` ends in b and so needs a
        // semicolon.
        _prev.clear();
        switch (_tok.kind) {
            case Tok::Int:
            case Tok::Float:
            case Tok::String: {
                auto n = node(NodeKind::Const, at);
                n->value = _tok.value;
                advance();
                return n;
            }
            case Tok::End: expected("an expression");
            case Tok::Ident: {
                const std::string k = _tok.text;
                if (k == "null" || k == "true" || k == "false") {
                    auto n = node(NodeKind::Const, at);
                    // For `null` the value stays as the node was constructed.
                    if (k != "null") n->value = dynamic::Dynamic(k == "true");
                    advance();
                    return n;
                }
                if (k == "function") {
                    advance();
                    auto n = node(NodeKind::Function, at);
                    std::string name = _tok.kind == Tok::Ident && !isKeyword(_tok.text) ? identifier() : std::string();
                    n->fn = function(at, std::move(name));
                    return n;
                }
                if (k == "new") {
                    advance();
                    auto n = node(NodeKind::New, at);
                    // The dotted name is joined into one string, and the argument list is required
                    // even when empty. In `new A().x` the field access is added afterwards by
                    // postfix().
                    n->name = identifier("a class name");
                    while (accept(".")) n->name += "." + identifier("a class name");
                    expect("(");
                    arguments(*n);
                    return n;
                }
                auto n = node(NodeKind::Ident, at);
                n->name = identifier("an expression");
                return n;
            }
            case Tok::Punct: break;
        }
        if (accept("(")) {
            // The inner node is returned as it is, so grouping shows in the shape of the tree
            // alone.
            NodePtr e = expression();
            expect(")");
            return e;
        }
        if (accept("[")) {
            auto n = node(NodeKind::ArrayLit, at);
            while (!is("]")) {
                n->kids.push_back(expression());
                if (!accept(",")) break;
            }
            expect("]");
            return n;
        }
        if (accept("{")) {
            auto n = node(NodeKind::ObjectLit, at);
            while (!is("}")) {
                if (_tok.kind == Tok::String) {
                    // names and kids run in parallel, and repeated keys are all kept. A keyword
                    // can be a key when quoted, since the unquoted form goes through identifier().
                    n->names.push_back(_tok.text);
                    advance();
                } else {
                    n->names.push_back(identifier("a field name"));
                }
                expect(":");
                n->kids.push_back(expression());
                if (!accept(",")) break;
            }
            expect("}");
            _prev = "}";
            return n;
        }
        expected("an expression");
    }

    Lexer _lex;
    const std::string& _name;
    bool _allowTypes;
    Token _tok;
    Token _ahead;
    std::string _prev;  // "}" right after a function body or record literal closed an expression
    // Levels held by the live DepthGuard and ChainGuard objects together, so recursion and long
    // chains draw on the same limit.
    int _depth = 0;
    std::size_t _maxNodes = Parser::defaultMaxNodes;
    // Mutable because node() is const yet has to count.
    mutable std::size_t _nodes = 0;
};

}  // namespace

ProgramPtr Parser::parse(std::string_view text, std::string_view name) const {
    auto p = std::make_shared<Program>();
    p->name = std::string(name);
    // ParserImpl keeps a reference to the name, so it is given the Program's own copy, set just
    // above, and not a temporary.
    ParserImpl impl(text, p->name, allowTypes);
    impl.setMaxNodes(maxNodes);
    p->root = impl.program();
    // Needs the finished tree, so it runs after program(). If one of these steps throws, the
    // shared pointer frees what was built and the caller gets no partial Program.
    Resolver::resolve(*p);
    chooseEvaluators(*p);
    return p;
}

}  // namespace hscript
