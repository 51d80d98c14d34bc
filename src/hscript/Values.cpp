// Values: the binary operators' rules, and the built-in members of arrays, strings and maps.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "dynamic/Access.hpp"
#include "dynamic/Convert.hpp"
#include "dynamic/ListView.hpp"
#include "hscript/Runner.hpp"
#include "num/Numbers.hpp"

namespace hscript::detail {

namespace {

std::string_view opText(Op op) {
    switch (op) {
        case Op::Add: return "+";
        case Op::Sub: return "-";
        case Op::Mul: return "*";
        case Op::Div: return "/";
        case Op::Mod: return "%";
        case Op::Eq: return "==";
        case Op::Ne: return "!=";
        case Op::Lt: return "<";
        case Op::Le: return "<=";
        case Op::Gt: return ">";
        case Op::Ge: return ">=";
        case Op::BitAnd: return "&";
        case Op::BitOr: return "|";
        case Op::BitXor: return "^";
        case Op::Shl: return "<<";
        case Op::Shr: return ">>";
        case Op::UShr: return ">>>";
        default: return "?";
    }
}

}  // namespace

std::string textWithinBudget(const Dynamic& v) {
    Run* run = tRun;
    if (!(v.isArray() || v.isRecord() || v.isMap()) || !run) return v.toString();
    // Each element written is a step; the text may take what is left of the memory budget.
    constexpr std::uint64_t kNone = std::numeric_limits<std::size_t>::max();
    const std::uint64_t bytesLeft =
        run->memoryBudget == 0 ? kNone : run->memoryBudget - std::min(run->memory, run->memoryBudget);
    const std::uint64_t stepsLeft =
        run->stepBudget == 0 ? kNone : run->stepBudget - std::min(run->steps, run->stepBudget);
    const dynamic::TextLimit limit(static_cast<std::size_t>(bytesLeft), static_cast<std::size_t>(stepsLeft));
    std::string text;
    try {
        text = v.toString();
    } catch (const dynamic::TextTooLong& e) {
        if (e.walkedTooMany()) chargeSteps(stepsLeft + 1);
        outOfMemoryBudget(run->memoryBudget);
    }
    chargeSteps(limit.elements());
    return text;
}

void Runner::cannotApply(const Node& n, Op op, const Dynamic& a, const Dynamic& b) const {
    fail(n, "cannot apply " + std::string(opText(op)) + " to " + std::string(a.typeName()) + " and " +
                std::string(b.typeName()));
}

Dynamic Runner::binop(const Node& n, Op op, const Dynamic& a, const Dynamic& b) {
    // The common case first: two Ints.
    const std::int32_t* ai = a.intPtr();
    const std::int32_t* bi = b.intPtr();
    if (ai && bi) {
        const std::int32_t x = *ai, y = *bi;
        const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
        switch (op) {
            case Op::Add: return Dynamic(num::add(x, y));
            case Op::Sub: return Dynamic(num::sub(x, y));
            case Op::Mul: return Dynamic(num::mul(x, y));
            case Op::Div: return Dynamic(static_cast<double>(x) / static_cast<double>(y));
            case Op::Mod: return Dynamic(num::mod(x, y));
            case Op::Eq: return Dynamic(x == y);
            case Op::Ne: return Dynamic(x != y);
            case Op::Lt: return Dynamic(x < y);
            case Op::Le: return Dynamic(x <= y);
            case Op::Gt: return Dynamic(x > y);
            case Op::Ge: return Dynamic(x >= y);
            case Op::BitAnd: return Dynamic(static_cast<std::int32_t>(ux & uy));
            case Op::BitOr: return Dynamic(static_cast<std::int32_t>(ux | uy));
            case Op::BitXor: return Dynamic(static_cast<std::int32_t>(ux ^ uy));
            case Op::Shl: return Dynamic(static_cast<std::int32_t>(ux << (uy & 31)));
            case Op::Shr: return Dynamic(static_cast<std::int32_t>(x >> (uy & 31)));
            case Op::UShr: return Dynamic(static_cast<std::int32_t>(ux >> (uy & 31)));
            default: fail(n, "unknown operator " + n.name);
        }
    }
    // Then two Floats in arithmetic.
    const double* af = a.floatPtr();
    const double* bf = b.floatPtr();
    if (af && bf) {
        switch (op) {
            case Op::Add: return Dynamic(*af + *bf);
            case Op::Sub: return Dynamic(*af - *bf);
            case Op::Mul: return Dynamic(*af * *bf);
            case Op::Div: return Dynamic(*af / *bf);
            default: break;
        }
    }
    // Comparing two texts walks them: a step for each 64 characters, as a comparison of two
    // 16 MiB texts takes a few milliseconds (a loop of them held the game for half an hour).
    const bool comparison =
        op == Op::Eq || op == Op::Ne || op == Op::Lt || op == Op::Le || op == Op::Gt || op == Op::Ge;
    if (comparison) chargeComparison(a, b);
    if (op == Op::Eq) return Dynamic(a == b);
    if (op == Op::Ne) return Dynamic(!(a == b));
    if (op == Op::Add && (a.isString() || b.isString())) {
        std::string left = textWithinBudget(a);
        std::string right = textWithinBudget(b);
        chargeMemory(left.size() + right.size());
        return Dynamic(std::move(left) + right);
    }
    if (op == Op::Lt || op == Op::Le || op == Op::Gt || op == Op::Ge) {
        int c;
        if (a.isNumber() && b.isNumber()) {
            double x = a.toFloat(), y = b.toFloat();
            if (std::isnan(x) || std::isnan(y)) return Dynamic(false);
            c = x < y ? -1 : x > y ? 1 : 0;
        } else if (a.isString() && b.isString()) {
            c = a.stringPtr()->compare(*b.stringPtr());
        } else {
            fail(n, "cannot compare " + std::string(a.typeName()) + " and " + std::string(b.typeName()));
        }
        if (op == Op::Lt) return Dynamic(c < 0);
        if (op == Op::Le) return Dynamic(c <= 0);
        if (op == Op::Gt) return Dynamic(c > 0);
        return Dynamic(c >= 0);
    }
    if (!a.isNumber() || !b.isNumber()) cannotApply(n, op, a, b);
    // At least one Float.
    const double x = a.toFloat(), y = b.toFloat();
    switch (op) {
        case Op::Div: return Dynamic(x / y);
        case Op::Add: return Dynamic(x + y);
        case Op::Sub: return Dynamic(x - y);
        case Op::Mul: return Dynamic(x * y);
        case Op::Mod: return Dynamic(num::fmod(x, y));
        default: cannotApply(n, op, a, b);
    }
}

namespace {

// Looking through elements for `v` takes a step for each, and the comparisons of a long text
// with the Strings among them the steps of comparing two texts: a search for a 1 MiB text in
// an array holding another of that length 100 000 times took three seconds.
std::uint64_t searchSteps(const dynamic::Array& a, const Dynamic& v) {
    std::uint64_t n = a.size();
    const std::string* s = v.stringPtr();
    if (s && s->size() >= 64)
        for (const Dynamic& e : a)
            if (const std::string* t = e.stringPtr()) n += std::min(s->size(), t->size()) / 64;
    return n;
}

std::int32_t intArg(Args args, std::size_t i, const char* fn) {
    const Dynamic& v = dynamic::arg(args, i);
    if (!v.isNumber()) throw dynamic::Error(std::string(fn) + " expects an Int, got " + std::string(v.typeName()));
    return v.toInt();
}

const std::string& stringArg(Args args, std::size_t i, const char* fn) {
    const Dynamic& v = dynamic::arg(args, i);
    if (!v.isString()) throw dynamic::Error(std::string(fn) + " expects a String, got " + std::string(v.typeName()));
    return *v.stringPtr();
}

}  // namespace

bool isArrayMethod(std::string_view n) {
    return n == "push" || n == "pop" || n == "shift" || n == "unshift" || n == "insert" || n == "remove" ||
           n == "indexOf" || n == "copy" || n == "concat" || n == "join";
}
bool isStringMethod(std::string_view n) {
    return n == "charAt" || n == "charCodeAt" || n == "indexOf" || n == "substr" || n == "substring";
}
bool isMapMethod(std::string_view n) {
    return n == "get" || n == "set" || n == "exists" || n == "remove" || n == "keys";
}

Dynamic arrayMethod(const dynamic::ArrayPtr& arr, std::string_view name, Args args) {
    dynamic::Array& a = *arr;
    if (name == "push" || name == "unshift" || name == "insert") chargeMemory(sizeof(Dynamic));
    if (name == "copy") chargeMemory(a.size() * sizeof(Dynamic));
    // Moving the elements after the front or a position, looking through them, and writing each
    // out take a step per element.
    if (name == "shift" || name == "unshift" || name == "insert" || name == "join") chargeSteps(a.size());
    if (name == "remove" || name == "indexOf") chargeSteps(searchSteps(a, dynamic::arg(args, 0)));
    if (name == "push") {
        a.push_back(dynamic::arg(args, 0));
        return Dynamic(static_cast<std::int32_t>(a.size()));
    }
    if (name == "pop") {
        if (a.empty()) return {};
        Dynamic v = std::move(a.back());
        a.pop_back();
        return v;
    }
    if (name == "shift") {
        if (a.empty()) return {};
        Dynamic v = std::move(a.front());
        a.erase(a.begin());
        return v;
    }
    if (name == "unshift") {
        a.insert(a.begin(), dynamic::arg(args, 0));
        return {};
    }
    if (name == "insert") {
        std::int64_t pos = intArg(args, 0, "Array.insert");
        auto size = static_cast<std::int64_t>(a.size());
        if (pos < 0) pos = std::max<std::int64_t>(0, size + pos);
        pos = std::min(pos, size);
        a.insert(a.begin() + pos, dynamic::arg(args, 1));
        return {};
    }
    if (name == "remove") {
        auto it = std::find(a.begin(), a.end(), dynamic::arg(args, 0));
        if (it == a.end()) return Dynamic(false);
        a.erase(it);
        return Dynamic(true);
    }
    if (name == "indexOf") {
        auto it = std::find(a.begin(), a.end(), dynamic::arg(args, 0));
        return Dynamic(it == a.end() ? -1 : static_cast<std::int32_t>(it - a.begin()));
    }
    if (name == "copy") return Dynamic::array(a);
    if (name == "concat") {
        // The other may be an array or a host's list.
        std::vector<Dynamic> other;
        if (!dynamic::listItems(dynamic::arg(args, 0), other))
            throw dynamic::Error("Array.concat expects an Array, got " + std::string(dynamic::arg(args, 0).typeName()));
        chargeMemory((a.size() + other.size()) * sizeof(Dynamic));
        std::vector<Dynamic> out = a;
        out.insert(out.end(), other.begin(), other.end());
        return Dynamic::array(std::move(out));
    }
    // join
    std::string sep = dynamic::arg(args, 0).isNull() ? std::string(",") : stringArg(args, 0, "Array.join");
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::string piece = textWithinBudget(a[i]);
        chargeMemory(sep.size() + piece.size());
        out += (i ? sep : std::string()) + piece;
    }
    return Dynamic(std::move(out));
}

Dynamic stringMethod(const std::string& s, std::string_view name, Args args) {
    auto size = static_cast<std::int64_t>(s.size());
    if (name == "charAt" || name == "charCodeAt") {
        std::int64_t i = intArg(args, 0, name == "charAt" ? "String.charAt" : "String.charCodeAt");
        bool in = i >= 0 && i < size;
        if (name == "charAt") return Dynamic(in ? s.substr(static_cast<std::size_t>(i), 1) : std::string());
        return in ? Dynamic(static_cast<std::int32_t>(static_cast<unsigned char>(s[static_cast<std::size_t>(i)]))) : Dynamic();
    }
    if (name == "indexOf") {
        std::int64_t from = dynamic::arg(args, 1).isNull() ? 0 : intArg(args, 1, "String.indexOf");
        if (from < 0) from = 0;
        if (from > size) return Dynamic(-1);
        chargeSteps(static_cast<std::uint64_t>(size - from));
        const std::string& needle = stringArg(args, 0, "String.indexOf");
        // Looked for place by place, each comparison that a place's first character starts is
        // counted too: a long needle that nearly matches everywhere compares far more than the
        // text's length (a plain find of 128 Ki characters in 512 Ki took over a second).
        if (needle.empty()) return Dynamic(static_cast<std::int32_t>(from));
        const std::size_t n = s.size(), m = needle.size();
        for (std::size_t at = static_cast<std::size_t>(from); m <= n && at <= n - m; ++at) {
            const void* hit = std::memchr(s.data() + at, needle[0], n - m + 1 - at);
            if (!hit) break;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - s.data());
            const auto same = std::mismatch(needle.begin() + 1, needle.end(), s.begin() + static_cast<std::ptrdiff_t>(at) + 1);
            chargeSteps(static_cast<std::uint64_t>(same.first - needle.begin()));
            if (same.first == needle.end()) return Dynamic(static_cast<std::int32_t>(at));
        }
        return Dynamic(-1);
    }
    if (name == "substr") {
        std::int64_t pos = intArg(args, 0, "String.substr");
        if (pos < 0) pos = std::max<std::int64_t>(0, size + pos);
        pos = std::min(pos, size);
        std::int64_t len = dynamic::arg(args, 1).isNull() ? size - pos : intArg(args, 1, "String.substr");
        if (len < 0) len = std::max<std::int64_t>(0, size - pos + len);
        len = std::min(len, size - pos);
        chargeMemory(static_cast<std::uint64_t>(len));
        return Dynamic(s.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(len)));
    }
    // substring
    std::int64_t a = std::clamp<std::int64_t>(intArg(args, 0, "String.substring"), 0, size);
    std::int64_t b = dynamic::arg(args, 1).isNull() ? size
                                                     : std::clamp<std::int64_t>(intArg(args, 1, "String.substring"), 0, size);
    if (a > b) std::swap(a, b);
    chargeMemory(static_cast<std::uint64_t>(b - a));
    return Dynamic(s.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
}

Dynamic mapMethod(const dynamic::MapPtr& m, std::string_view name, Args args) {
    if (name == "keys") {
        // The keys are gathered, sorted and made an array: a step and a value each.
        chargeSteps(m->size());
        chargeMemory(m->size() * sizeof(Dynamic));
        auto keys = m->keys();
        std::sort(keys.begin(), keys.end());
        std::vector<Dynamic> out(keys.begin(), keys.end());
        return Dynamic::array(std::move(out));
    }
    const std::string& key = stringArg(args, 0, "Map key:");
    chargeKey(key);
    if (name == "get") return m->get(key);
    if (name == "exists") return Dynamic(m->exists(key));
    if (name == "remove") return Dynamic(m->remove(key));
    chargeMemory(key.size() + sizeof(Dynamic));
    m->set(key, dynamic::arg(args, 1));
    return {};
}

void chargeListUse(const dynamic::ListView& list) {
    // 20 000 points of a polygon took 6 ms to read: a loop of `length` held the game for the
    // better part of an hour within its step budget.
    if (dynamic_cast<const dynamic::AccessorList*>(&list)) chargeSteps(list.size());
}

void chargeListElement(const Dynamic& v) {
    // The host keeps its own copy of a text: 3000 pushes of one 1 MiB text took 3 GiB.
    const std::string* s = v.stringPtr();
    chargeMemory(sizeof(Dynamic) + (s ? s->size() : 0));
}

Dynamic listMethod(dynamic::ListView& list, std::string_view name, Args args) {
    chargeListUse(list);
    // The methods that only read the list work on its elements as an array's do, with the
    // same steps and memory (a loop of searches of a long list held the game for minutes).
    if (name == "indexOf" || name == "copy" || name == "concat" || name == "join")
        return arrayMethod(std::make_shared<dynamic::Array>(list.items()), name, args);
    if (name == "toString") return Dynamic(textWithinBudget(Dynamic::array(list.items())));
    if (name == "push" || name == "unshift" || name == "insert")
        chargeListElement(dynamic::arg(args, name == "insert" ? 1 : 0));
    if (name == "shift" || name == "unshift" || name == "insert") chargeSteps(list.size());
    if (name == "remove") chargeSteps(searchSteps(list.items(), dynamic::arg(args, 0)));
    return dynamic::call(list, name, args);
}

}  // namespace hscript::detail
