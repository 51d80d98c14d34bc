// The script interpreter and parser: values of snippets, errors that name the script and line,
// host objects and calls by name, step, memory and depth budgets, and hostile scripts.

#include "hscript/Interp.hpp"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "dynamic/Access.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/ListView.hpp"
#include "dynamic/Registry.hpp"
#include "dynamic/StringMap.hpp"
#include "hscript/Parser.hpp"

namespace {

using dynamic::Dynamic;

// Every test of the interpreter runs in both of its modes, which must agree: compiled code and
// the plain walk of the tree (the reference).
class Interp : public ::testing::TestWithParam<hscript::Interp::Mode> {};

hscript::Interp::Mode gMode = hscript::Interp::Mode::Compiled;

// Sets the mode of the running test for the helpers below.
struct ModeOf {
    explicit ModeOf(hscript::Interp::Mode m) { gMode = m; }
};

hscript::RunOptions runOptions() {
    hscript::RunOptions o;
    o.mode = gMode;
    return o;
}

Dynamic evalScript(const std::string& text, dynamic::MapPtr vars = nullptr) {
    hscript::Parser parser;
    auto program = parser.parse(text, "test.hx");
    hscript::Interp interp;
    interp.setMode(gMode);
    if (vars) interp.variables = vars;
    interp.variables->set("Math", Dynamic(hscript::mathClass()));
    return interp.execute(program);
}

// "<kind> <text>", so a table states both the kind and the value of a result.
std::string shown(const Dynamic& v) { return std::string(v.typeName()) + " " + v.toString(); }

struct Case {
    const char* code;
    const char* expected;
};

TEST_P(Interp, ValuesOfSnippets) {
    const ModeOf mode(GetParam());
    const Case cases[] = {
        // precedence and operators
        {"1 + 2 * 3;", "Int 7"},
        {"(1 + 2) * 3;", "Int 9"},
        {"10 - 4 - 3;", "Int 3"},
        {"2 + 3 << 1;", "Int 10"},
        {"1 | 2 ^ 3 & 1;", "Int 0"},
        {"6 & 3 == 2;", "Bool true"},
        {"1 + 2 == 3 && 2 < 1 || 1 != 2;", "Bool true"},
        {"-7 % 3;", "Int -1"},
        {"7.5 % 2;", "Float 1.5"},
        {"5 % 0;", "Int 0"},
        {"-1 >>> 28;", "Int 15"},
        {"-16 >> 2;", "Int -4"},
        {"~5;", "Int -6"},
        {"1 < 2 == true;", "Bool true"},
        {"true ? 1 : false ? 2 : 3;", "Int 1"},
        // Int wrapping and Int/Float rules
        {"2147483647 + 1;", "Int -2147483648"},
        {"65536 * 65536;", "Int 0"},
        {"0xFFFFFFFF;", "Int -1"},
        {"-(-2147483647 - 1);", "Int -2147483648"},
        {"7 / 2;", "Float 3.5"},
        {"4 / 2;", "Float 2"},
        {"1 + 0.5;", "Float 1.5"},
        {"3000000000;", "Float 3000000000"},
        {"1 / 0;", "Float Infinity"},
        {".5 + 1e3;", "Float 1000.5"},
        // strings and the number-to-text rule
        {"'a' + 1 + 2;", "String a12"},
        {"1 + 2 + 'a';", "String 3a"},
        {"'v' + 0.1 * 3;", "String v0.3"},
        {"'' + 1e-5 + ' ' + 1e15;", "String 1e-05 1e+15"},
        {"'x' + null + true;", "String xnulltrue"},
        {"\"tab\\there\\n\".length;", "Int 9"},
        {"'\\x41\\'';", "String A'"},
        {"'hello'.substr(1, 3) + 'hello'.charAt(4) + 'hello'.indexOf('l');", "String ello2"},
        // equality
        {"1 == 1.0;", "Bool true"},
        {"'ab' == 'a' + 'b';", "Bool true"},
        {"[1] == [1];", "Bool false"},
        {"var a = [1]; a == a;", "Bool true"},
        {"null == 0;", "Bool false"},
        {"Math.NaN == Math.NaN;", "Bool false"},
        // truth and short-circuit
        {"!0;", "Bool true"},
        {"!'';", "Bool false"},
        {"var n = 0; false && (n = 1) == 1; true || (n = 2) == 2; n;", "Int 0"},
        {"0.5 ? 'yes' : 'no';", "String no"},
        {"null || 3;", "Bool true"},
        // assignment operators, ++ and --
        {"var x = 5; x += 2; x *= 3; x -= 1; x;", "Int 20"},
        {"var x = 1; var y = x++; y * 10 + x;", "Int 12"},
        {"var x = 1; var y = ++x; y * 10 + x;", "Int 22"},
        {"var r = {a: 1}; r.a += 4; r.a--; r.a;", "Int 4"},
        {"var a = [1, 2]; a[1] *= 5; a[1];", "Int 10"},
        {"var x = 2147483647; x++; x;", "Int -2147483648"},
        // typed syntax is accepted and ignored
        {"var a:Array<Map<String, Array<Int>>> = []; var f:Int->Float = null; a.length;", "Int 0"},
        {"function f(a:Int, ?b:Float = 2.5):{x:Float} { return {x: a + b}; } f(1).x;", "Float 3.5"},
        // closures, hoisting, recursion
        {"function make() { var n = 0; return function() { n++; return n; }; }"
         " var c = make(); c(); c(); var d = make(); c() * 10 + d();", "Int 31"},
        {"var r = later(4); function later(x) { return x * 2; } r;", "Int 8"},
        {"function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); } fib(15);", "Int 610"},
        // argument lists short enough for the stack and longer ones
        {"function f(a, b, c, d, e, g) { return a - b + c - d + e - g; } f(6, 5, 4, 3, 2, 1);", "Int 3"},
        {"function f(a, b, c, d, e, g, h, k) { return [a, b, c, d, e, g, h, k].join(''); } f(1, 2, 3, 4, 5, 6, 7, 8);",
         "String 12345678"},
        {"var o = {f: function(a, b, c, d, e, g, h) { return a + h; }}; o.f(1, 0, 0, 0, 0, 0, 9);", "Int 10"},
        {"var fs = []; for (i in 0...3) fs.push(function() { return i; }); fs[0]() + fs[2]();", "Int 2"},
        {"var g = 1; function bump() { g = g + 1; } bump(); bump(); g;", "Int 3"},
        // Names resolved once, before the run, as they were looked up while running.
        {"var x = 'g'; function f() { var a = x; var x = 'l'; return a + x; } f() + x;", "String glg"},
        {"var x = 1; function f() { var x = x + 1; return x; } f() * 10 + x;", "Int 21"},
        {"function f() { var g = function() { return y; }; var y = 5; return g(); } f();", "Int 5"},
        {"function f(a, b = 3) { { var a = 10; b += a; } return a * 100 + b; } f(2);", "Int 213"},
        {"var t = 0; { var t = 5; t++; } t;", "Int 0"},
        {"function f() { var s = 0; for (i in 0...4) { var d = i * 2; s += d; } return s; } f();", "Int 12"},
        {"function f() { var fs = []; for (i in 0...3) { var k = i * 10; fs.push(function() { return k + i; }); }"
         " return fs[1]() + fs[2](); } f();", "Int 33"},
        {"function outer(n) { function inner(m) { return m <= 0 ? n : inner(m - 1) + 1; } return inner(3); } outer(7);",
         "Int 10"},
        {"function f() { unknownYet = 4; return unknownYet; } f() + unknownYet;", "Int 8"},
        {"function f(a, b) { return b; } f(1);", "Null null"},
        {"var f = function fact(n) { return n <= 1 ? 1 : n * fact(n - 1); }; f(5);", "Int 120"},
        // loops with break and continue
        {"var s = 0; for (i in 0...10) { if (i % 2 == 0) continue; if (i > 7) break; s += i; } s;", "Int 16"},
        {"var s = 0; var i = 0; while (true) { i++; if (i > 4) break; s += i; } s;", "Int 10"},
        {"var i = 10; do { i++; } while (i < 5); i;", "Int 11"},
        {"var s = ''; for (v in ['a', 'b']) s += v; s;", "String ab"},
        {"var a = [1, 2, 3]; var n = 0; for (v in a) { a.pop(); n++; } n;", "Int 2"},
        {"var s = 0; for (i in 5...2) s++; s;", "Int 0"},
        {"var out = ''; for (v in [1, 2, 3, 4]) switch (v) { case 1, 2: out += 'a'; case 3: out += 'b'; "
         "default: out += 'c'; } out;", "String aabc"},
        {"var n = 0; for (i in 0...5) switch (i) { case 3: break; default: n++; } n;", "Int 3"},
        // arrays and records
        {"var a = [3, 1]; a.push(2); a.insert(0, 9); a.remove(1); a.join('-');", "String 9-3-2"},
        {"var a = []; a[2] = 'x'; a.length + ' ' + a[0] + ' ' + a[5];", "String 3 null null"},
        {"var a = [1, 2]; var b = a.copy(); b.push(3); a.length * 10 + a.concat(b).length;", "Int 25"},
        {"[1, 2].indexOf(2) * 10 + [1].indexOf(5);", "Int 9"},
        {"var r = {name: 'x', 'size': 64}; r.missing == null && r.size == 64;", "Bool true"},
        {"var r = {a: 1}; r.b = 2; r;", "Record {a: 1, b: 2}"},
        {"var r = {f: function(x) { return x + 1; }}; r.f(1);", "Int 2"},
        // Math
        {"Math.floor(-1.5) + Math.round(2.5) + Math.ceil(0.1);", "Int 2"},
        {"Math.max(1, 2.5) + Math.abs(-1);", "Float 3.5"},
        {"Math.sqrt(16);", "Float 4"},
        // top-level return
        {"return 5; 6;", "Int 5"},
        // the same rules on variables, as values and as conditions
        {"var a = 7; var b = 2; a / b + a % b;", "Float 4.5"},
        {"var a = 1; var b = 0.5; a + b;", "Float 1.5"},
        {"var n = Math.NaN; var one = 1.0; [n < one, n >= one, n == n, n != n];", "Array [false,false,false,true]"},
        {"var n = Math.NaN; var one = 1.0; (n < one || n >= one) ? 'yes' : 'no';", "String no"},
        {"var a = 2; var b = 2.0; a == b ? (a < b ? 1 : 2) : 3;", "Int 2"},
        {"var s = 'n'; var i = 4; s + i + i;", "String n44"},
        {"var s = 'b'; var t = 'a'; s > t && t < s;", "Bool true"},
        {"var x = 2147483647; var y = 1; x + y;", "Int -2147483648"},
        // a function that overwrites the variable it was called through runs to its end
        {"var f = function() { f = null; return [1, 2].length; };\nf();", "Int 2"},
        // ... and keeps the scope it was made in when that variable held its only reference
        {"function make() { var k = 10; return function(n) { h = null; return n + k; }; }\nvar h = make();\nh(5);",
         "Int 15"},
        // arguments beyond the parameters never reach the callee's locals; missing and null
        // ones take their defaults; with a repeated name the later parameter is set last
        {"function f(a) { var c; return [a, c]; } f(1, 2);", "Array [1,null]"},
        {"function g(a, b = 5) { return a + b; } g(1) * 100 + g(1, null) * 10 + g(1, 2);", "Int 663"},
        {"function d(a, a) { return a; } [d(1), d(1, 2)];", "Array [null,2]"},
        {"var top = 'kept'; function e() { 'inner'; return 1; }\ntop; var x = e();", "String kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            EXPECT_EQ(shown(evalScript(c.code)), c.expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "threw: " << e.what();
        }
    }
}

TEST_P(Interp, RuntimeErrorsNameScriptAndLine) {
    const ModeOf mode(GetParam());
    const Case cases[] = {
        {"var a = 1;\nb + 1;", "test.hx:2: unknown variable \"b\""},
        {"null + 1;", "test.hx:1: cannot apply + to Null and Int"},
        {"var x = null;\n\nx.y;", "test.hx:3: cannot read field \"y\" of null"},
        {"[1] < 2;", "test.hx:1: cannot compare Array and Int"},
        {"var f = 3; f();", "test.hx:1: cannot call a value of type Int"},
        {"1.5 | 1;", "test.hx:1: cannot apply | to Float and Int"},
        {"for (v in 3) {}", "test.hx:1: cannot iterate over a value of type Int"},
        {"[1]['a'];", "test.hx:1: an array index must be an Int, not String"},
        {"var a = []; a[-1] = 0;", "test.hx:1: negative array index -1"},
        {"var a = []; a[100000000] = 0;",
         "test.hx:1: array index 100000000 is far beyond the array's length 0"},
        {"new NoSuch.Thing();", "test.hx:1: No class named \"NoSuch.Thing\" is registered"},
        {"var P = 1; new P();", "test.hx:1: \"P\" is not a class"},
        {"Math.nothing;", "test.hx:1: Math has no member \"nothing\""},
        {"function f() { break; }\nf();", "test.hx:1: break or continue outside a loop in function f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            evalScript(c.code);
            ADD_FAILURE() << "no error";
        } catch (const hscript::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

TEST(Parser, SyntaxErrorsNamePosition) {
    const Case cases[] = {
        {"var x = 1\nvar y = 2;", "enemy.hx:2:1: expected ';', found 'var'"},
        {"f(1, 2;", "enemy.hx:1:7: expected ')', found ';'"},
        {"if (x) {\n  y();\n", "enemy.hx:3:1: expected '}', found end of file"},
        {"var = 3;", "enemy.hx:1:5: expected a variable name, found '='"},
        {"x = 'abc", "enemy.hx:1:5: unterminated string"},
        {"/* open\n\n", "enemy.hx:1:1: unterminated comment"},
        {"x = 3 + ;", "enemy.hx:1:9: expected an expression, found ';'"},
        {"1 = 2;", "enemy.hx:1:3: cannot assign to this expression"},
        {"x = '\\q';", "enemy.hx:1:6: unknown escape sequence '\\q'"},
        {"x = 0x1FFFFFFFF;", "enemy.hx:1:5: hexadecimal number does not fit in 32 bits"},
        {"x = 12abc;", "enemy.hx:1:7: unexpected character 'a' after a number"},
        {"x = #;", "enemy.hx:1:5: unexpected character '#'"},
        {"for (i 0...3) {}", "enemy.hx:1:8: expected 'in', found number 0"},
        {"switch (x) { foo: }", "enemy.hx:1:14: expected 'case', 'default' or '}', found 'foo'"},
    };
    hscript::Parser parser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            parser.parse(c.code, "enemy.hx");
            ADD_FAILURE() << "no error";
        } catch (const hscript::SyntaxError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

TEST(Parser, HostileNestingFailsWithoutCrashing) {
    hscript::Parser parser;
    for (const std::string open : {"(", "[", "{", "-", "if (1) "}) {
        std::string text = "x = ";
        for (int i = 0; i < 100000; ++i) text += open;
        EXPECT_THROW(parser.parse(text, "deep.hx"), hscript::SyntaxError) << open;
    }
    // Long chains are built by loops but make trees as deep as they are long: freeing or
    // running one overflowed the stack. They count as nesting, and a chain that long fails.
    for (const std::string link : {"+1", "*2", ".b", "()", "[0]"}) {
        std::string text = "x = a";
        for (int i = 0; i < 200000; ++i) text += link;
        text += ";";
        EXPECT_THROW(parser.parse(text, "chain.hx"), hscript::SyntaxError) << link;
    }
    std::string sum = "x = 0";
    for (int i = 0; i < 150; ++i) sum += " + 1";
    EXPECT_EQ(evalScript(sum + "; x;"), Dynamic(150));
    parser.allowTypes = false;
    EXPECT_THROW(parser.parse("var x:Int = 1;", "t.hx"), hscript::SyntaxError);
}

TEST_P(Interp, DeepCallsWithManyLocalsAndHostCallbacksKeepEachFramesValues) {
    const ModeOf mode(GetParam());
    // Each call's locals sit on one stack of values that grows in chunks: frames past the
    // first chunk, and script calls made by the host from inside a script call, must each
    // keep their own values.
    std::string locals, sum;
    for (int i = 0; i < 60; ++i) {
        locals += "var v" + std::to_string(i) + " = n + " + std::to_string(i) + "; ";
        sum += (i ? " + v" : "v") + std::to_string(i);
    }
    const std::string code = "function deep(n) { " + locals + "if (n <= 0) return 0;\n" +
                             "var below = n % 3 == 0 ? apply(deep, n - 1) : deep(n - 1);\n" +
                             "return below + (" + sum + ") - 60 * n; }\ndeep(90);";
    auto vars = std::make_shared<dynamic::StringMap>();
    vars->set("apply", Dynamic(dynamic::makeFunction("apply", [](dynamic::Args a) { return a[0].call({a[1]}); })));
    // every level adds 0 + 1 + ... + 59 = 1770
    EXPECT_EQ(evalScript(code, vars), Dynamic(90 * 1770));
}

TEST_P(Interp, HostCallsScriptFunctionsByName) {
    const ModeOf mode(GetParam());
    auto interp = hscript::run(
        "var calls = 0;\n"
        "function hook(args:Array<Dynamic>) { calls++; return args == null ? 'none' : args.length; }\n"
        "function two(a, b) { return '' + a + ',' + b; }\n",
        "hooks.hx", nullptr, runOptions());
    dynamic::MapPtr vars = interp->variables;
    ASSERT_TRUE(vars->get("hook").isFunction());
    Dynamic list = Dynamic::array({Dynamic(1), Dynamic("x")});
    EXPECT_EQ(vars->get("hook").call({list}), Dynamic(2));
    EXPECT_EQ(vars->get("hook").call({}), Dynamic("none"));
    EXPECT_EQ(vars->get("two").call({Dynamic(1)}), Dynamic("1,null"));
    EXPECT_EQ(vars->get("two").call({Dynamic(1), Dynamic(2), Dynamic(3)}), Dynamic("1,2"));
    EXPECT_EQ(vars->get("calls"), Dynamic(2));

    // A function keeps working after its interpreter is gone while its variables live on.
    Dynamic two = vars->get("two");
    interp.reset();
    EXPECT_EQ(two.call({Dynamic("a"), Dynamic("b")}), Dynamic("a,b"));
    vars.reset();
    EXPECT_THROW(two.call({}), hscript::RuntimeError);
}

// Globals are found once and then reached directly: what the host removes, replaces or adds
// between calls, and what the script itself removes through a map it was given, must still
// be seen (a stale address would read freed memory).
TEST_P(Interp, GlobalsChangedBetweenAndDuringCallsAreSeen) {
    const ModeOf mode(GetParam());
    auto interp = hscript::run(
        "var g = 1;\n"
        "function read() { return g; }\n"
        "function bump() { g += 1; return g; }\n",
        "globals.hx", nullptr, runOptions());
    dynamic::MapPtr vars = interp->variables;
    EXPECT_EQ(vars->get("read").call({}), Dynamic(1));
    EXPECT_EQ(vars->get("bump").call({}), Dynamic(2));
    EXPECT_EQ(vars->get("g"), Dynamic(2));
    vars->remove("g");
    EXPECT_THROW(vars->get("read").call({}), hscript::RuntimeError);
    vars->set("g", Dynamic("back"));
    EXPECT_EQ(vars->get("read").call({}), Dynamic("back"));
    Dynamic read = vars->get("read");
    vars->clear();
    vars->set("g", Dynamic(7));
    EXPECT_EQ(read.call({}), Dynamic(7));

    auto again = hscript::run("var g = 1;\nfunction later() { return notYet; }\n"
                              "function dropAndRead(m) { var before = g; m.remove('g'); m.set('g', 'new'); return before + ':' + g; }\n",
                              "globals.hx", nullptr, runOptions());
    dynamic::MapPtr v2 = again->variables;
    EXPECT_THROW(v2->get("later").call({}), hscript::RuntimeError);
    v2->set("notYet", Dynamic(5));
    EXPECT_EQ(v2->get("later").call({}), Dynamic(5));
    EXPECT_EQ(v2->get("dropAndRead").call({Dynamic(v2)}), Dynamic("1:new"));
}

TEST_P(Interp, FunctionsSeeOnlyTheirOwnScriptsNames) {
    const ModeOf mode(GetParam());
    auto belt = hscript::run("var secret = 'belt'; function who(a) { return secret + ':' + a[0]; }", "belt.hx", nullptr, runOptions());
    auto vars = std::make_shared<dynamic::StringMap>();
    vars->set("belt", Dynamic(belt->variables));
    vars->set("secret", Dynamic("enemy"));
    Dynamic r = evalScript("belt.get('who')(['x']) + ' ' + secret;", vars);
    EXPECT_EQ(r, Dynamic("belt:x enemy"));
    // The host sees a script's later writes through the same map.
    evalScript("secret = 'changed'; newName = 1;", vars);
    EXPECT_EQ(vars->get("secret"), Dynamic("changed"));
    EXPECT_EQ(vars->get("newName"), Dynamic(1));
}

TEST_P(Interp, ErrorsFromHostAndNestedScriptsPropagate) {
    const ModeOf mode(GetParam());
    auto inner = hscript::run("function boom(a) {\n  return a.nothing.more;\n}", "inner.hx", nullptr, runOptions());
    auto vars = std::make_shared<dynamic::StringMap>();
    vars->set("boom", inner->variables->get("boom"));
    vars->set("native", Dynamic(dynamic::makeFunction("native", [](dynamic::Args) -> Dynamic {
        throw dynamic::Error("native failed");
    })));
    try {
        evalScript("boom({});", vars);
        ADD_FAILURE();
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "inner.hx:2: cannot read field \"more\" of null");
    }
    try {
        evalScript("\nnative();", vars);
        ADD_FAILURE();
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "test.hx:2: native failed");
    }
}

}  // namespace

namespace {

class Probe : public dynamic::Object {
public:
    explicit Probe(double x) : x(x) {}
    double x;
    std::int32_t hits = 0;
    std::vector<double> marks;
    std::vector<std::string> names{"a"};
    std::vector<std::string> tags;
    std::string label;
    std::vector<Dynamic> spans;  // reached through an accessor list: read and written whole
    std::int32_t hit(std::int32_t n) { return hits += n; }
};

const dynamic::ClassInfo* probeClass() {
    static const dynamic::ClassInfo* cls = [] {
        dynamic::Registry::global()
            .klass<Probe>("test.hscript.Probe")
            .constructor<double>()
            .field("x", &Probe::x)
            .readonlyField("hits", &Probe::hits)
            .field("marks", &Probe::marks)
            .readonlyField("names", &Probe::names)
            .field("tags", &Probe::tags)
            .field("label", &Probe::label)
            .property("spans",
                      [](Probe& p) {
                          return dynamic::listProperty(
                              p, "test.hscript.Probe", "spans", [](Probe& o) { return o.spans; },
                              [](Probe& o, const Dynamic& v) { o.spans = *v.asArray(); });
                      })
            .method("hit", &Probe::hit);
        return dynamic::Registry::global().findClass("test.hscript.Probe");
    }();
    return cls;
}

TEST_P(Interp, HostObjectsAndClassesByName) {
    const ModeOf mode(GetParam());
    auto vars = std::make_shared<dynamic::StringMap>();
    vars->set("Probe", Dynamic(probeClass()));
    auto host = std::make_shared<Probe>(1.5);
    vars->set("host", Dynamic(host));
    Dynamic r = evalScript(
        "host.x += 1; host.hit(2); host.hit(3);\n"
        "var p = new Probe(4); var q = new test.hscript.Probe(); p.hit(1);\n"
        "'' + host.x + ' ' + host.hits + ' ' + p.x + ' ' + q.x + ' ' + p.hits;",
        vars);
    EXPECT_EQ(r, Dynamic("2.5 5 4 0 1"));
    const Case errors[] = {
        {"host.nope;", "test.hx:1: test.hscript.Probe has no member \"nope\""},
        {"host.nope(1);", "test.hx:1: test.hscript.Probe has no member \"nope\""},
        {"host.hits = 3;", "test.hx:1: Member \"hits\" of test.hscript.Probe cannot be written"},
        {"host.x = 'text';", nullptr},
    };
    for (const auto& c : errors) {
        SCOPED_TRACE(c.code);
        try {
            evalScript(c.code, vars);
            ADD_FAILURE() << "no error";
        } catch (const hscript::RuntimeError& e) {
            if (c.expected) {
                EXPECT_EQ(std::string(e.what()), c.expected);
            }
        }
    }
}

// A host's list reads as an array that is the host's own: what a script does to it lands on it,
// through the list's checks.
TEST_P(Interp, HostListsActAsArraysOnTheHostsOwnList) {
    const ModeOf mode(GetParam());
    probeClass();
    auto vars = std::make_shared<dynamic::StringMap>();
    auto host = std::make_shared<Probe>(1.5);
    vars->set("host", Dynamic(host));
    const Dynamic r = evalScript(
        "var m = host.marks; m.push(1); m.push(2); m[1] = 2.5; m[m.length] = 4; m.insert(0, 7); m.unshift(8);\n"
        "var s = 0.0; for (x in host.marks) s += x;\n"
        "var grown = 0; for (x in m) if (m.length < 8) { m.push(0); grown++; }\n"
        "var i = 0; var text = ''; while (i < m.length) { text += m[i] + ' '; i++; }\n"
        "'' + s + ' ' + grown + ' | ' + text + '| ' + m.indexOf(2.5) + ' ' + m.pop() + ' ' + m.shift() + ' ' +\n"
        "    m.remove(7) + ' ' + m[-1] + ' ' + m[99] + ' ' + m.concat([5]).length + ' ' + [9].concat(m).length + ' ' + host.marks;",
        vars);
    EXPECT_EQ(r, Dynamic("22.5 3 | 8 7 1 2.5 4 0 0 0 | 3 0 8 true null null 6 6 [1,2.5,4,0,0]"));
    EXPECT_EQ(host->marks, (std::vector<double>{1, 2.5, 4, 0, 0}));

    const Case errors[] = {
        {"host.marks.push('text');", "test.hx:1: Cannot write \"marks\" of test.hscript.Probe: expected Float, got String"},
        {"host.marks[9] = 1;",
         "test.hx:1: Cannot write \"marks\" of test.hscript.Probe: index 9 is beyond the end of the list (length 5)"},
        {"host.marks[-1] = 1;", "test.hx:1: negative array index -1"},
        {"host.marks['a'];", "test.hx:1: an array index must be an Int, not String"},
        {"host.names.push('b');", "test.hx:1: Cannot write \"names\" of test.hscript.Probe: the list is read-only"},
        {"var n = host.names; n[0] = 'b';", "test.hx:1: Cannot write \"names\" of test.hscript.Probe: the list is read-only"},
        {"host.marks.length = 0;", "test.hx:1: Member \"length\" of Array cannot be written"},
    };
    for (const auto& c : errors) {
        SCOPED_TRACE(c.code);
        try {
            evalScript(c.code, vars);
            ADD_FAILURE() << "no error";
        } catch (const hscript::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
    EXPECT_EQ(host->marks, (std::vector<double>{1, 2.5, 4, 0, 0}));
    EXPECT_EQ(host->names, (std::vector<std::string>{"a"}));
}

// A subclass whose own members are registered while scripts run. The registry is the
// process's own, so each mode gets a class of its own: a method registered in one run would
// otherwise be found already by the next, when the test binary runs both in one process.
template <int Run>
class Tally : public Probe {
public:
    Tally() : Probe(7) {}
    std::int32_t tenfold(std::int32_t n) { return hits += 10 * n; }
};

template <int Run>
void followTheClassOfEachObject() {
    using Sub = Tally<Run>;
    const std::string name = "test.hscript.Tally" + std::to_string(Run);
    probeClass();
    auto& registry = dynamic::Registry::global();
    registry.klass<Sub>(name).extends("test.hscript.Probe");
    hscript::Interp interp;
    interp.setMode(gMode);
    interp.execute(hscript::Parser().parse("function poke(o) { o.hit(1); return o.x + o.hits; }", "poke.hx"));
    const Dynamic poke = interp.variables->get("poke");
    auto probe = std::make_shared<Probe>(0.5);
    auto tally = std::make_shared<Sub>();
    tally->setDynamicClass(registry.findClass(name));
    // One access site, objects of two classes in turn: each reaches its own class's members.
    EXPECT_EQ(poke.call({Dynamic(probe)}), Dynamic(1.5));
    EXPECT_EQ(poke.call({Dynamic(tally)}), Dynamic(8.0));
    EXPECT_EQ(poke.call({Dynamic(probe)}), Dynamic(2.5));
    // A method the subclass registers now hides the parent's at the same site.
    registry.klass<Sub>(name).method("hit", &Sub::tenfold);
    EXPECT_EQ(poke.call({Dynamic(tally)}), Dynamic(18.0));
    // The same for a class's statics at one call site: one registered later is found, one
    // registered again is called anew, and a class without it fails in turn.
    interp.execute(hscript::Parser().parse("function scale(k) { return k.scale(3); }", "scale.hx"));
    const Dynamic scale = interp.variables->get("scale");
    const Dynamic sub(registry.findClass(name));
    EXPECT_ANY_THROW(scale.call({sub}));
    registry.klass<Sub>(name).staticMethod("scale", [](std::int32_t n) { return n * 2; });
    EXPECT_EQ(scale.call({sub}), Dynamic(6));
    registry.klass<Sub>(name).staticMethod("scale", [](std::int32_t n) { return n * 5; });
    EXPECT_EQ(scale.call({sub}), Dynamic(15));
    EXPECT_ANY_THROW(scale.call({Dynamic(probeClass())}));
    EXPECT_EQ(scale.call({sub}), Dynamic(15));
}

TEST_P(Interp, AMemberAccessFollowsTheClassOfEachObjectAndLaterRegistrations) {
    const ModeOf mode(GetParam());
    if (GetParam() == hscript::Interp::Mode::Reference) {
        followTheClassOfEachObject<0>();
    } else {
        followTheClassOfEachObject<1>();
    }
}

}  // namespace

namespace {

std::string runError(hscript::Interp& interp, const std::string& text) {
    try {
        interp.execute(hscript::Parser().parse(text, "budget.hx"));
    } catch (const hscript::RuntimeError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST_P(Interp, StepAndMemoryBudgetsEndARunWithAnErrorNamingScriptAndLine) {
    const ModeOf mode(GetParam());
    probeClass();
    // Without budgets `while (true) {}` hung its host, and doubling a string ended in a bare
    // allocation failure after gigabytes.
    struct Budget {
        const char* code;
        std::uint64_t steps, memory;
        const char* expected;
    };
    const Budget cases[] = {
        {"var i = 0;\nwhile (true) {}", 10000, 0, "budget.hx:2: the script ran past its budget of 10000 steps"},
        {"function f() {\n  return f2();\n}\nfunction f2() {\n  for (i in 0...1000000) {}\n}\nf();", 5000, 0,
         "budget.hx:5: the script ran past its budget of 5000 steps"},
        {"var s = 'x';\nwhile (true) s = s + s;", 0, 1 << 20,
         "budget.hx:2: the script passed its memory budget of 1048576 bytes"},
        {"var a = [];\nwhile (true) a.push([1, 2, 3]);", 0, 1 << 20,
         "budget.hx:2: the script passed its memory budget of 1048576 bytes"},
        {"var a = [];\n\na[5000000] = 1;", 0, 1 << 20,
         "budget.hx:3: the script passed its memory budget of 1048576 bytes"},
        {"var r = {};\nvar s = 'k';\nwhile (true) { s += 'k'; r = {a: r, b: s}; }", 0, 1 << 20,
         "budget.hx:3: the script passed its memory budget of 1048576 bytes"},
        // A method that walks a long array or string took one step a call: 2000 calls over
        // 10000 elements ran for seconds within a budget of 100000 steps.
        {"var a = [];\nfor (i in 0...10000) a.push(i);\nfor (i in 0...2000) a.indexOf(-1);", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var a = [];\nfor (i in 0...10000) a.push(i);\nfor (i in 0...2000) { a.unshift(0); a.shift(); }", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var s = 'x';\nfor (i in 0...16) s += s;\nfor (i in 0...2000) s.indexOf('y');", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var s = 'x';\nfor (i in 0...16) s += s;\nfor (i in 0...2000) s.substr(1);", 0, 1 << 20,
         "budget.hx:3: the script passed its memory budget of 1048576 bytes"},
        // So did joining an array, listing a map's keys and comparing two long texts; and one
        // search for a needle that nearly matches everywhere compared for a second.
        {"var a = [''];\nfor (i in 0...13) a = a.concat(a);\nfor (i in 0...2000) a.join('');", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var n = 0;\nfor (i in 0...200) n += m.keys().length;", 100000, 0,
         "budget.hx:2: the script ran past its budget of 100000 steps"},
        {"var s = 'x';\nfor (i in 0...16) s += s;\nvar t = s + '';\nfor (i in 0...2000) if (s == t && !(s < t)) {}",
         100000, 0, "budget.hx:4: the script ran past its budget of 100000 steps"},
        {"var s = 'a';\nfor (i in 0...14) s += s;\nvar n = s.substr(0, 8192) + 'b';\ns.indexOf(n);", 100000, 0,
         "budget.hx:4: the script ran past its budget of 100000 steps"},
        // An array holding itself twice, thirty deep, is a few hundred bytes and its text a few
        // gigabytes: the text was made whole before it was counted.
        {"var a = [0];\nfor (i in 0...30) a = [a, a];\nvar s = '' + a;", 0, 1 << 20,
         "budget.hx:3: the script passed its memory budget of 1048576 bytes"},
        {"var a = [0];\nfor (i in 0...30) a = [a, {k: a}];\nvar s = 'x';\ns += a;", 100000, 0,
         "budget.hx:4: the script ran past its budget of 100000 steps"},
        {"var a = [0];\nfor (i in 0...30) a = [a, a];\n[1, a].join(',');", 100000, 1 << 30,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        // So did the host's own text of such a value (a log line, a name, an error showing it).
        {"var a = [0];\nfor (i in 0...30) a = [a, a];\ntext(a);", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var a = [0];\nfor (i in 0...30) a = [a, {k: a}];\nvar t = 'x' + text(1);\ntext(a);", 0, 1 << 20,
         "budget.hx:4: the script passed its memory budget of 1048576 bytes"},
        // Searches and switch cases compared long texts, and a map hashed a long key, free: a
        // loop of them ran for minutes within its budget.
        {"var s = 'x';\nfor (i in 0...16) s += s;\nvar t = s + '';\nfor (i in 0...2000) switch (s) {\n  case t:\n}", 100000,
         0, "budget.hx:5: the script ran past its budget of 100000 steps"},
        {"var s = 'x';\nfor (i in 0...16) s += s;\nvar a = [];\nfor (i in 0...200) a.push(s);\na.indexOf(s.substr(1) + 'y');",
         100000, 0, "budget.hx:5: the script ran past its budget of 100000 steps"},
        {"var s = 'x';\nfor (i in 0...16) s += s;\nfor (i in 0...2000) m.get(s) == m[s];", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        // The host's own lists: a search walked them free, a copy and a text the host keeps of
        // its own took no memory, and an accessor list is read whole at each use.
        {"var l = host.marks;\nfor (i in 0...10000) l.push(1);\nfor (i in 0...2000) l.indexOf(-1);", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var l = host.marks;\nfor (i in 0...10000) l.push(1);\nfor (i in 0...2000) l.copy();", 0, 1 << 20,
         "budget.hx:3: the script passed its memory budget of 1048576 bytes"},
        {"var s = 'x';\nfor (i in 0...16) s += s;\nfor (i in 0...100) host.tags.push(s);", 0, 1 << 20,
         "budget.hx:3: the script passed its memory budget of 1048576 bytes"},
        {"var l = host.spans;\nfor (i in 0...400) l.push(i);\nfor (x in l) {}", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        // A long text or array handed to the host is copied or walked there at each call or write.
        {"var s = 'x';\nfor (i in 0...16) s += s;\nfor (i in 0...2000) host.label = s;", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var s = 'x';\nfor (i in 0...16) s += s;\nfor (i in 0...2000) text(s);", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var a = [];\nfor (i in 0...10000) a.push(i);\nfor (i in 0...2000) host.hit(a.length, a);", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        // So are the texts and arrays an array or a record handed over holds, two levels down.
        {"var s = 'x';\nfor (i in 0...16) s += s;\nfor (i in 0...2000) text({name: s});", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var s = 'x';\nfor (i in 0...16) s += s;\nfor (i in 0...2000) host.hit(1, [{a: s}]);", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
        {"var a = [];\nfor (i in 0...10000) a.push(i);\nfor (i in 0...2000) host.hit(1, {list: a});", 100000, 0,
         "budget.hx:3: the script ran past its budget of 100000 steps"},
    };
    const dynamic::MapPtr keyed = std::make_shared<dynamic::StringMap>();
    for (int i = 0; i < 1000; ++i) keyed->set("k" + std::to_string(i), Dynamic(i));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        hscript::Interp interp;
        interp.setMode(gMode);
        interp.variables->set("m", Dynamic(keyed));
        interp.variables->set("host", Dynamic(std::make_shared<Probe>(0)));
        interp.variables->set("text", Dynamic(dynamic::makeFunction("text", [](dynamic::Args a) {
                                  return Dynamic(dynamic::arg(a, 0).toString());
                              })));
        interp.setStepBudget(c.steps);
        interp.setMemoryBudget(c.memory);
        EXPECT_EQ(runError(interp, c.code), c.expected);
    }
}

TEST_P(Interp, StringIndexOfFindsWhatAPlainSearchFinds) {
    // The search is done place by place, to count its comparisons; it must find the same place.
    const ModeOf mode(GetParam());
    hscript::Interp interp;
    interp.setMode(gMode);
    const auto program = hscript::Parser().parse("s.indexOf(n, from);", "find.hx");
    for (const std::string text : {"", "a", "abab", "aaab", "aaaaaaaaab", "abcabcabd", "xyzzy"}) {
        for (const std::string needle : {"", "a", "b", "ab", "aab", "abd", "aaaab", "zz", "yzzy", "abcabcabdx"}) {
            for (const int from : {-2, 0, 1, 3, 5, 9, 10, 30}) {
                interp.variables->set("s", Dynamic(text));
                interp.variables->set("n", Dynamic(needle));
                interp.variables->set("from", Dynamic(from));
                const std::size_t start = std::size_t(std::max(from, 0));
                const std::size_t found = start > text.size() ? std::string::npos : text.find(needle, start);
                EXPECT_EQ(interp.execute(program), Dynamic(found == std::string::npos ? -1 : int(found)))
                    << text << " " << needle << " " << from;
            }
        }
    }
}

TEST_P(Interp, EveryExpressionAndStatementCountsOneStepWhateverItsShape) {
    const ModeOf mode(GetParam());
    // Operators on variables and constants, conditions, field reads, assignments and calls
    // each take a path of their own; a budget must still end the run at the same step, on the
    // line that took it.
    const std::string code =
        "var r = {x: 2, y: 3};\n"
        "function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }\n"
        "var s = 0; var t = 0.5;\n"
        "for (i in 0...20) {\n"
        "  s = (s + i) % 7;\n"
        "  t += r.x * 0.25;\n"
        "  if (i > 3 && s != 2 || i == 0) s = s - 1;\n"
        "  var k = i < 10 ? fib(i % 6) : -i;\n"
        "  while (k > 0) k = k - 2;\n"
        "  s += k + r.y * (i + 1) - (s * 2 + 1);\n"
        "}\n"
        "s + t;";
    const struct {
        std::uint64_t steps;
        const char* expected;
    } cases[] = {
        {1653, "(no error)"},
        {1652, "budget.hx:12: the script ran past its budget of 1652 steps"},
        {1000, "budget.hx:7: the script ran past its budget of 1000 steps"},
        {400, "budget.hx:2: the script ran past its budget of 400 steps"},
        {97, "budget.hx:7: the script ran past its budget of 97 steps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        hscript::Interp interp;
        interp.setMode(gMode);
        interp.setStepBudget(c.steps);
        EXPECT_EQ(runError(interp, code), c.expected);
    }
    hscript::Interp interp;
    interp.setMode(gMode);
    EXPECT_EQ(interp.execute(hscript::Parser().parse(code, "budget.hx")), Dynamic(45.5));
}

TEST_P(Interp, ArithmeticOnVariablesKeepsTheRulesOfItsNodes) {
    const ModeOf mode(GetParam());
    // Sums, products and assignments of them on variables run on plain numbers; they must give
    // what the operators give one node at a time (wrapping, Int meeting Float, division and
    // remainder by zero, Strings and faults met half way), and stop on a budget where the nodes
    // would.
    const Case cases[] = {
        {"var a = 2147483647; var z = 0; [a + 1 - 0, a * 2 + z, -(a + 1) - 1];",
         "Array [-2147483648,-2,2147483647]"},
        {"var b = -3; var z = 0; var f = 1.5; [b % z + 1, b / z * 1, z / z + 1, f % 1 + b, 5 % 2.5 + b];",
         "Array [1,-Infinity,NaN,-2.5,-3]"},
        {"var b = -3; [b >>> 28 + 1, (b << 3) | 1 ^ 2, -b * 3 + 1];", "Array [7,-21,10]"},
        {"var s = 0; var t = 0.25;\n"
         "for (i in 0...50) { s = (s + i * 3) % 17; t -= i * 0.5 + s; s += i - 2 * -3; s %= 9; s <<= 1 + 0; }\n"
         "[s, t];",
         "Array [10,-1007.25]"},
        // a loop variable changed by its body, turns captured by functions
        {"var q = 0; for (i in 0...5) { i = i * 10 + 1; q += i; } q;", "Int 105"},
        {"var fs = []; for (i in 0...4) fs.push(function() { return i * 2 + 1; }); [fs[0](), fs[3]()];",
         "Array [1,7]"},
        // a String or another value met on the way: the operators' own rules
        {"var w = 'a'; var n = 2; w + n * 2 + 1;", "String a41"},
        {"var w = 'a'; var n = 2; w += n * 2 + 1; w;", "String a5"},
        {"var o = 2; o = o * 2 + 'x'; o;", "String 4x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(shown(evalScript(c.code)), c.expected);
    }
    const Case faults[] = {
        {"var a = 1.5;\nvar x = a * 2 + 1;\nx += (a |\n  1) + 0;", "budget.hx:3: cannot apply | to Float and Int"},
        {"var a = 1; var u = null;\nvar x = a * 2 + 1;\nx -= a + u * 2;", "budget.hx:3: cannot apply * to Null and Int"},
        {"var a = 1;\nvar x = (a + 1) * 3 + nowhere;", "budget.hx:2: unknown variable \"nowhere\""},
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(c.code);
        hscript::Interp interp;
        interp.setMode(gMode);
        EXPECT_EQ(runError(interp, c.code), c.expected);
    }
    const std::string code =
        "var a = 3; var b = 4;\n"
        "var c = (a +\n"
        "  b) * (a -\n"
        "  b);\n"
        "c += a * b -\n"
        "  b;\n"
        "c;";
    const struct {
        std::uint64_t steps;
        const char* expected;
    } stops[] = {
        {10, "budget.hx:3: the script ran past its budget of 10 steps"},
        {11, "budget.hx:4: the script ran past its budget of 11 steps"},
        {17, "budget.hx:5: the script ran past its budget of 17 steps"},
        {18, "budget.hx:6: the script ran past its budget of 18 steps"},
        {21, "(no error)"},
    };
    for (const auto& c : stops) {
        SCOPED_TRACE(c.steps);
        hscript::Interp interp;
        interp.setMode(gMode);
        interp.setStepBudget(c.steps);
        EXPECT_EQ(runError(interp, code), c.expected);
    }
}

TEST_P(Interp, ElementsFieldsAndCountersKeepTheRulesOfTheirNodes) {
    const ModeOf mode(GetParam());
    // Elements and record fields read as numbers, fields changed in place, comparisons of
    // them and `++`/`--` on variables: the operators' own rules for every kind met.
    const Case cases[] = {
        {"var r = {x: 1, s: 'a'}; r.x += 2; r.x *= 1.5; r.s += 1; r.x /= 0; [r.x, r.s];", "Array [Infinity,a1]"},
        {"var r = {x: 2147483647}; r.x += 1; r.y = 0.5; r.y -= r.x; [r.x, r.y];", "Array [-2147483648,2147483648.5]"},
        {"var a = [1, 2.5, 4, 'b']; var i = 0; var n = 0;\n"
         "while (a[i] < 3) { n += a[i] * 2; i++; } [i, n, a[5] == null, a[1] > a[0], a[0] != 1.0];",
         "Array [2,7,true,true,false]"},
        {"var a = [1]; var i = 2; a[i] = 'x'; a[0] = a[i] + 1; [a, a.length];",
         "Array [[x1,null,x],3]"},
        {"var a = [0.0 / 0.0, 1]; var i = 0; [a[i] < 1, a[i] != a[i], a[1] == 1.0, a[-1] == null];",
         "Array [false,true,true,true]"},
        {"var i = 2147483647; var f = 0.5; var j = i++; var k = ++f; --i; f--; [i, j, k, f];",
         "Array [2147483647,2147483647,1.5,0.5]"},
        {"var b = {m: 2.0}; var c = {m: 3}; var e = 0.0; e -= b.m * c.m / 4; e += c.m; e;", "Float 1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(shown(evalScript(c.code)), c.expected);
    }
    const Case faults[] = {
        {"var r = {s: null};\nr.s += 1;", "budget.hx:2: cannot apply + to Null and Int"},
        {"var r = {};\nr.x -= 1;", "budget.hx:2: cannot apply - to Null and Int"},
        {"var a = ['x', 1];\nvar c = a[0] < a[1];", "budget.hx:2: cannot compare String and Int"},
        {"var s = 'x';\ns++;", "budget.hx:2: cannot apply ++ to String"},
        {"var n = 1;\nmissing--;", "budget.hx:2: unknown variable \"missing\""},
        {"var a = [1];\na[-1] = 2;", "budget.hx:2: negative array index -1"},
        {"var a = [1];\na[0.5] = 2;", "budget.hx:2: an array index must be an Int, not Float"},
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(c.code);
        hscript::Interp interp;
        interp.setMode(gMode);
        EXPECT_EQ(runError(interp, c.code), c.expected);
    }
}

TEST(InterpModes, ElementsFieldsAndCountersStopOnTheSameStepInBothModes) {
    // A budget of each size ends this program at the same step, line and value in both modes.
    const std::string code =
        "var a = [3, 1.5, 2];\nvar r = {x: 1, y: 0.5};\nvar i = 0;\n"
        "while (a[i] > r.y) {\n  r.x += a[i] * 2;\n  i++;\n  if (i >= a.length) break;\n}\n"
        "var t = r.x - r.y;\nr.y -= t;\na[1] = t;\na[4] = a[0];\n[i, r.x, r.y, t, a];";
    std::string last;
    for (std::uint64_t steps = 1; steps <= 120; ++steps) {
        std::string outcome[2];
        for (int m = 0; m < 2; ++m) {
            hscript::Interp interp;
            interp.setMode(m == 0 ? hscript::Interp::Mode::Compiled : hscript::Interp::Mode::Reference);
            interp.setStepBudget(steps);
            outcome[m] = runError(interp, code);
        }
        EXPECT_EQ(outcome[0], outcome[1]) << steps << " steps";
        last = outcome[0];
    }
    EXPECT_EQ(last, "(no error)");
}

TEST(InterpModes, ComparisonsAssignmentsAndBlocksOfEachShapeAgreeStepByStep) {
    // Comparisons of an element or a field with a variable, a global or a constant,
    // op-assignments of a variable from each kind of operand, single declarations, blocks
    // without declarations and element writes: under every budget both modes stop at the same
    // step and line, and without one they give the same value or fault.
    const Case programs[] = {
        {"var G = 2.0; var a = [3, 1.5, 2, 0.0 / 0.0]; var r = {x: 2, y: 0.5}; var n = 0; var i = 0;\n"
         "while (a[i] > r.y) {\n  if (a[i] >= 2) n++;\n  if (r.x < a[i]) n += 10;\n  if (2 == a[i]) n += 100;\n"
         "  if (a[i] != G) n += 1000;\n  i++;\n}\n"
         "if (r.x <= G && G == r.x && a[3] != a[3] && !(a[3] < 1)) n--;\n[n, i];",
         "Array [2111,3]"},
        {"var G = 3; var H = 0.5;\nfunction f(k) {\n  var s = 0; var t = 0.5; var w = 'a'; var m = 2147483647;\n"
         "  for (i in 0...4) {\n    s += i; s -= 1; s *= G; t /= 2; w += i;\n    s %= 7; s += k * 2 + i; H += s; m += i;\n  }\n"
         "  return [s, t, w, m];\n}\n[f(5), H];",
         "Array [[16,0.03125,a0123,-2147483643],47.5]"},
        {"var a = [0, 0, 0];\nfunction g() {\n  var x = 1;\n  { x += 1; a[x] = x; }\n  var y = a[2];\n"
         "  a[0] = y; a[4] = 'z';\n  var v = a; v[1] = -x;\n  return a;\n}\ng();",
         "Array [2,-2,2,null,z]"},
        {"var a = [1, 'b'];\nvar i = 0;\nwhile (a[i] < 2) i++;", "budget.hx:3: cannot compare String and Int"},
        {"function h() {\n  var i = 0;\n  while (i < 3) i += missing;\n}\nh();", "budget.hx:3: unknown variable \"missing\""},
        {"var r = {x: 1};\nvar k = 0;\nif (r.x < nowhere) k = 1;", "budget.hx:3: unknown variable \"nowhere\""},
        {"var s = 'ab';\nvar c = 0;\nc += s;\nc;", "String 0ab"},
        {"var r = {x: 1, v: 2.5, s: 'a'}; var q = {v: 4}; var dt = 0.5;\nr.x += dt * r.v;\nr.x -= q.v * 2 + dt;\n"
         "r.s += dt * q.v;\nq.v /= r.v - 2.5 + 2;\nq.w = 1;\nq.w += q.v;\n[r.x, r.s, q.v, q.w];",
         "Array [-6.25,a2,2,3]"},
        {"var r = {x: 1};\nvar q = 3;\nr.m *= q + 1;", "budget.hx:3: cannot apply * to Null and Int"},
        // Elements and fields as operands of arithmetic, declarations from routines, and while
        // loops over blocks of expression statements.
        {"var a = [1, 2, 4]; var r = {x: 2, y: 0.5};\nfunction k() {\n  var j = 0; var s = 0;\n"
         "  while (j < 3) { s += a[j] * r.x - r.y / a[j]; j += 1; }\n"
         "  var d = a[0] + r.y; var e = r.x - a[2]; var f = a[1] / r.x; var g = a[j - 1] * a[1];\n"
         "  return [s, d, e, f, g, r.x * r.x + a[0]];\n}\nk();",
         "Array [13.125,1.5,-2,1,8,5]"},
        {"var a = [1, 2, 4];\nfunction m() {\n  var j = 0; var s = 0;\n  while (j < 4) { j += 1; s = s - a[j] * 2; }\n"
         "  return s;\n}\nm();",
         "budget.hx:4: cannot apply * to Null and Int"},
        {"var r = {x: 2, y: 0.5, s: 'a'};\nfunction p(u, v) {\n  r.x += u * v; r.y -= u - v; r.s += u / v;\n"
         "  r.x *= v + u;\n  return [r.x, r.y, r.s];\n}\n[p(3, 2), p(1, 'b')];",
         "budget.hx:3: cannot apply * to Int and String"},
        {"var r = {x: 2, y: 0.5, s: 'a'};\nfunction p(u, v) {\n  r.x += u * v; r.y -= u - v; r.s += u / v;\n"
         "  r.x *= v + u;\n  return [r.x, r.y, r.s];\n}\np(3, 2);",
         "Array [40,-0.5,a1.5]"},
        {"var r = {x: 'a'};\nfunction w() {\n  var t = r.x + r.y;\n  var u = r.x * 2;\n  return t;\n}\nw();",
         "budget.hx:4: cannot apply * to String and Int"},
        // Locals one, two, three and four scopes out, read and written, before and after a call
        // and a closure's own call have made other scopes current and given them back.
        {"var out = [];\nfunction f2(x) { var y = x; { var z = y + 1; return z + x; } }\nfunction f(a) {\n"
         "  var b = a + 1;\n  { var c = b * 2;\n    { var d = c + a;\n"
         "      if (d > 0) { var e = d + b; a += 1; b += c; out.push([a, b, c, d, e]); }\n"
         "      var g = function(k) { return k + d + c + b + a; };\n      out.push(g(1));\n"
         "      { var h = f2(c); a++; out.push(h + a + b); { var q = a; { b -= q; } } }\n    }\n  }\n"
         "  return b;\n}\n[f(1), out];",
         "Array [3,[[2,6,4,5,7],18,18]]"},
    };
    const auto outcome = [](hscript::Interp::Mode m, const std::string& code, std::uint64_t steps) {
        hscript::Interp interp;
        interp.setMode(m);
        if (steps) interp.setStepBudget(steps);
        try {
            return shown(interp.execute(hscript::Parser().parse(code, "budget.hx")));
        } catch (const hscript::RuntimeError& e) {
            return std::string(e.what());
        }
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.code);
        const std::string whole = outcome(hscript::Interp::Mode::Compiled, p.code, 0);
        EXPECT_EQ(whole, p.expected);
        EXPECT_EQ(outcome(hscript::Interp::Mode::Reference, p.code, 0), whole);
        for (std::uint64_t steps = 1;; ++steps) {
            const std::string compiled = outcome(hscript::Interp::Mode::Compiled, p.code, steps);
            ASSERT_EQ(compiled, outcome(hscript::Interp::Mode::Reference, p.code, steps)) << steps << " steps";
            if (compiled == whole) break;
            ASSERT_LT(steps, 2000u);
        }
    }
}

TEST_P(Interp, EachHostCallIsARunOfItsOwn) {
    const ModeOf mode(GetParam());
    hscript::Interp interp;
    interp.setMode(gMode);
    interp.execute(hscript::Parser().parse(
        "function work(n) { var s = ''; for (i in 0...n) s += 'ab'; return s.length; }\n"
        "function spin() {\n  while (true) {}\n}", "enemy.hx"));
    Dynamic work = interp.variables->get("work");
    // Budgets set after the functions were made still hold for them.
    interp.setStepBudget(2000);
    interp.setMemoryBudget(100000);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(work.call({Dynamic(200)}), Dynamic(400));  // each call starts afresh
    try {
        work.call({Dynamic(5000)});
        ADD_FAILURE() << "no error";
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(e.script(), "enemy.hx");
        EXPECT_EQ(e.line(), 1);
    }
    try {
        interp.variables->get("spin").call({});
        ADD_FAILURE() << "no error";
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "enemy.hx:3: the script ran past its budget of 2000 steps");
    }
    interp.setStepBudget(0);
    interp.setMemoryBudget(0);
    EXPECT_EQ(work.call({Dynamic(5000)}), Dynamic(10000));
}

TEST_P(Interp, FunctionsKeptInTheirOwnScopesAreFreed) {
    const ModeOf mode(GetParam());
    // A function declared or stored in the scope it captures formed a cycle that was never
    // freed: each call of outer() leaked its scope.
    const std::size_t before = hscript::Interp::liveScopes();
    {
        hscript::Interp interp;
        interp.setMode(gMode);
        interp.execute(hscript::Parser().parse(
            "function outer() { function inner() { return 1; } return inner(); }\n"
            "function stored() { var f = function() { return 2; }; var list = [f, {g: f}]; return f(); }\n"
            "function makeCounter() { var n = 0; var c = function() { n++; return n; }; return c; }\n"
            "var counter = makeCounter();\n"
            "var kept = [makeCounter()];\n"
            "var total = 0;\n"
            "for (i in 0...100000) total += outer() + stored();\n"
            "counter(); counter();\n"
            "total + counter() * 1000 + kept[0]() * 100000;", "cycles.hx"));
        EXPECT_LT(hscript::Interp::liveScopes() - before, 20000u);
        // Closures still reachable kept their scopes through every collection.
        hscript::Interp::collectCycles();
        EXPECT_EQ(interp.variables->get("counter").call({}), Dynamic(4));
        EXPECT_EQ(interp.variables->get("kept").asArray()->at(0).call({}), Dynamic(2));
        EXPECT_EQ(interp.variables->get("total"), Dynamic(300000));
    }
    hscript::Interp::collectCycles();
    EXPECT_EQ(hscript::Interp::liveScopes(), before);
}

namespace {

std::string runErrorOf(hscript::Interp& interp, const std::string& text, const std::string& name = "host.hx") {
    try {
        interp.execute(hscript::Parser().parse(text, name));
    } catch (const hscript::RuntimeError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST_P(Interp, HostErrorsInsideAScriptCallNameTheScriptLineAndKeepTheHostsMessage) {
    const ModeOf mode(GetParam());
    // A host function that throws its own kind of exception lost the script and line.
    hscript::Interp interp;
    interp.setMode(gMode);
    interp.variables->set("frame", Dynamic(dynamic::makeFunction("frame", [](dynamic::Args) -> Dynamic {
        throw std::invalid_argument("Frame width and height can't be negative.");
    })));
    interp.variables->set("Probe", Dynamic(probeClass()));
    EXPECT_EQ(runErrorOf(interp, "var a = 1;\nvar b = [frame(-1)];"), "host.hx:2: Frame width and height can't be negative.");
    EXPECT_EQ(runErrorOf(interp, "function f() {\n  return new Probe('x');\n}\nf();").substr(0, 10), "host.hx:2:");

    // A function of one script stored in another's variables (as a script replacing a shared
    // helper does) fails naming its own script; the other's functions still name theirs.
    auto belt = hscript::run("function helper(a) { return a.x; }\nfunction use(a) {\n  return helper(a) + a.y.z;\n}",
                             "belt.hx", nullptr, runOptions());
    interp.variables->set("belt", Dynamic(belt->variables));
    EXPECT_EQ(runErrorOf(interp, "belt.set('helper', function(a) {\n  return a.q.r;\n});\nbelt.get('use')({});", "enemy.hx"),
              "enemy.hx:2: cannot read field \"r\" of null");
    EXPECT_EQ(runErrorOf(interp, "belt.set('helper', function(a) { return 1; });\n\nbelt.get('use')({});", "enemy.hx"),
              "belt.hx:3: cannot read field \"z\" of null");
}

TEST_P(Interp, HostObjectsAndSharedStepsHaveBudgets) {
    const ModeOf mode(GetParam());
    hscript::Interp interp;
    interp.setMode(gMode);
    interp.variables->set("Probe", Dynamic(probeClass()));
    interp.setObjectBudget(100);
    EXPECT_EQ(runErrorOf(interp, "var list = [];\nfor (i in 0...1000)\n  list.push(new Probe(i));"),
              "host.hx:3: the script passed its budget of 100 host objects made");
    EXPECT_EQ(runErrorOf(interp, "for (i in 0...100) new Probe(i);"), "(no error)");  // each run starts afresh

    // Steps shared by two interpreters in one period: each run takes from what is left.
    auto pool = std::make_shared<hscript::StepPool>(1000, "frame");
    hscript::Interp a, b;
    for (hscript::Interp* i : {&a, &b}) {
        i->setMode(gMode);
        i->setStepBudget(800);
        i->setStepPool(pool);
    }
    const std::string work = "var s = 0;\nfor (i in 0...98)\n  s += i;";  // 299 steps
    EXPECT_EQ(runErrorOf(a, work), "(no error)");
    EXPECT_EQ(runErrorOf(b, work), "(no error)");
    EXPECT_EQ(runErrorOf(a, work), "(no error)");
    EXPECT_EQ(runErrorOf(b, work), "host.hx:3: the scripts together ran past their budget of 1000 steps per frame");
    EXPECT_EQ(runErrorOf(a, "1;"), "host.hx:1: the scripts together ran past their budget of 1000 steps per frame");
    pool->refill();
    EXPECT_EQ(runErrorOf(b, work), "(no error)");
    // The interpreter's own budget still holds within the pool.
    EXPECT_EQ(runErrorOf(a, "while (true) {}"), "host.hx:1: the scripts together ran past their budget of 1000 steps per frame");
    pool->refill();
    EXPECT_EQ(runErrorOf(a, "var i = 0;\nwhile (true) i++;"), "host.hx:2: the script ran past its budget of 800 steps");
}

TEST_P(Interp, RunWithDefaultOptionsEndsARunawayScript) {
    const ModeOf mode(GetParam());
    // A program embedding the interpreter with the defaults hung on an endless loop.
    hscript::RunOptions o;
    EXPECT_GT(o.steps, 0u);
    EXPECT_GT(o.memory, 0u);
    o.mode = gMode;
    try {
        hscript::run("var n = 0;\nwhile (true) n++;", "spin.hx", nullptr, o);
        ADD_FAILURE() << "no error";
    } catch (const hscript::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "spin.hx:2: the script ran past its budget of " + std::to_string(o.steps) + " steps");
    }
}

TEST_P(Interp, MathRandomDrawsFromTheHostsGenerator) {
    const ModeOf mode(GetParam());
    const std::string code = "var out = [];\nfor (i in 0...4) out.push(Math.floor(Math.random() * 1000));\nout;";
    auto seeded = [](std::uint64_t seed) {
        auto engine = std::make_shared<std::mt19937_64>(seed);
        return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    };
    std::string runs[3];
    for (int k = 0; k < 3; ++k) {
        hscript::Interp interp;
        interp.setMode(gMode);
        interp.variables->set("Math", Dynamic(hscript::mathClass()));
        interp.setRandom(seeded(k < 2 ? 7 : 8));
        runs[k] = interp.execute(hscript::Parser().parse(code, "random.hx")).toString();
    }
    EXPECT_EQ(runs[0], runs[1]);  // one seed, one run
    EXPECT_NE(runs[0], runs[2]);
    hscript::Interp fixed;
    fixed.setMode(gMode);
    fixed.variables->set("Math", Dynamic(hscript::mathClass()));
    fixed.setRandom([] { return 0.25; });
    EXPECT_EQ(fixed.execute(hscript::Parser().parse("Math.random();", "random.hx")), Dynamic(0.25));
}

namespace {

// Runs fn on a thread of its own whose stack is `bytes` large, and waits for it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

void onStackOf(std::size_t bytes, const std::function<void()>& fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_t thread;
    auto body = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&fn)), 0);
    pthread_attr_destroy(&attr);
    pthread_join(thread, nullptr);
}

}  // namespace

TEST_P(Interp, RecursionReachesItsDepthLimitAndIsRefusedPastIt) {
    const ModeOf mode(GetParam());
    // Recursion deeper than 200 calls was refused. Calls now go to maxCallDepth, and past it,
    // or past what the thread's stack holds, end in a script error before the stack runs out.
    const std::string down = "function down(n) {\n  return n == 0 ? 0 : 1 + down(n - 1);\n}\n";
    const int depth = hscript::Interp::maxCallDepth;
    ASSERT_GE(depth, 5000);
    auto outcome = [&](int n) {
        try {
            return evalScript(down + "down(" + std::to_string(n) + ");").toString();
        } catch (const hscript::RuntimeError& e) {
            return std::string(e.what());
        }
    };
    // A thread stack large enough for the deepest calls in any build (a sanitizer build's
    // frames are several times larger).
    std::string deepest, past, smallStack;
    onStackOf(512u << 20, [&] {
        gMode = GetParam();
        deepest = outcome(depth - 1);  // depth calls in all
        past = outcome(depth);
    });
    EXPECT_EQ(deepest, std::to_string(depth - 1));
    EXPECT_EQ(past, "test.hx:1: calls nested deeper than " + std::to_string(depth) + " (runaway recursion?) in function down");
    // A small stack ends the same recursion with an error, not a crash. (Less than a quarter of
    // the 8 MiB below: a thread may be given a cached stack up to four times the size asked.)
    onStackOf(1u << 20, [&] {
        gMode = GetParam();
        smallStack = outcome(depth - 1);
    });
    EXPECT_EQ(smallStack.substr(0, 9), "test.hx:2") << smallStack;
    EXPECT_NE(smallStack.find("nested too deeply"), std::string::npos) << smallStack;
    // The main thread's default stack holds the deepest calls in both modes; a sanitizer
    // build's larger frames may end them with an error instead, never a crash.
    std::string onMainSize;
    onStackOf(8u << 20, [&] {
        gMode = GetParam();
        onMainSize = outcome(depth - 1);
    });
    if (kSanitized && onMainSize != deepest)
        EXPECT_NE(onMainSize.find("nested too deeply"), std::string::npos) << onMainSize;
    else
        EXPECT_EQ(onMainSize, deepest);
}

TEST_P(Interp, BuildingALongStringIsLinearInItsLength) {
    const ModeOf mode(GetParam());
    // Each `s += ...` copied the whole string, and the memory budget counted every copy: a
    // string of a megabyte, built a character at a time, was charged some 500 GB.
    hscript::Interp interp;
    interp.setMode(gMode);
    interp.setMemoryBudget(8u << 20);
    const Dynamic n = interp.execute(hscript::Parser().parse(
        "function xs(n) { var s = ''; for (i in 0...n) s += 'x'; return s; }\n"
        "function digits(n) { var t = ''; for (i in 0...n) t += i % 10; return t; }\n"
        "var s = xs(1000000);\nvar t = digits(100000);\n[s.length, t.length, s.charAt(999999), t.substr(99997)];",
        "strings.hx"));
    EXPECT_EQ(n.toString(), "[1000000,100000,x,789]");
}

TEST_P(Interp, PassingALongStringSharesItsText) {
    const ModeOf mode(GetParam());
    // A String passed as an argument was copied at every call: a megabyte passed down 500
    // script calls and through 2 000 script and host calls copied some 4 GB. Each call now
    // sees the text the variable holds, at the same address.
    std::vector<const char*> seen;
    auto vars = std::make_shared<dynamic::StringMap>();
    vars->set("seen", Dynamic(dynamic::makeFunction("seen", [&](dynamic::Args a) {
                  seen.push_back(a[0].stringPtr()->data());
                  return a[0];
              })));
    const Dynamic n = evalScript(
        "function down(t, n) { return n == 0 ? seen(t) : down(t, n - 1); }\n"
        "function xs(n) { var s = ''; for (i in 0...n) s += 'x'; return s; }\nvar s = xs(1000000);\n"
        "var r = down(s, 500); var f = function(t) { return t; };\n"
        "for (i in 0...2000) seen(f(s));\n"
        "var u = s; u += 'y';\n"  // the copy changed in place leaves the shared text as it was
        "[r.length, seen(s).length, u.length, s == r];",
        vars);
    EXPECT_EQ(n.toString(), "[1000000,1000000,1000001,true]");
    ASSERT_EQ(seen.size(), 2002u);
    for (const char* at : seen) ASSERT_EQ(at, seen.front());
}

TEST(Parser, AHugeScriptFailsWhileParsingWithinBoundedMemory) {
    // A 10 MB list literal took 1.4 GB to parse. Its elements count against the parser's
    // budget as they are made, so it fails early and small.
    std::string text = "var a = [";
    text.reserve(10u << 20);
    while (text.size() < (10u << 20)) text += "1,";
    text += "1];";
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    try {
        hscript::Parser().parse(text, "huge.hx");
        ADD_FAILURE() << "no error";
    } catch (const hscript::SyntaxError& e) {
        EXPECT_NE(std::string(e.what()).find("huge.hx:1:"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024);  // kilobytes
    // The budget is the parser's to set.
    std::string list = "var a = [0";
    for (int i = 0; i < 300; ++i) list += ",1";
    list += "];";
    EXPECT_NO_THROW(hscript::Parser().parse(list, "t.hx"));
    hscript::Parser tight;
    tight.maxNodes = 100;
    EXPECT_THROW(tight.parse(list, "t.hx"), hscript::SyntaxError);
}

INSTANTIATE_TEST_SUITE_P(Modes, Interp,
                         ::testing::Values(hscript::Interp::Mode::Compiled, hscript::Interp::Mode::Reference),
                         [](const ::testing::TestParamInfo<hscript::Interp::Mode>& p) {
                             return p.param == hscript::Interp::Mode::Compiled ? "Compiled" : "Reference";
                         });
