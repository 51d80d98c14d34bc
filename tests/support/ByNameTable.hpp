#pragma once
// A class's by-name members as a table, checked through the by-name access:
// - RW: reads; a value different from the one read (given, or made from it: a flag negated,
//   a number moved, a text extended) is written and read back;
// - RO: reads; a write fails with an error naming the class and the member;
// - WO: a read fails;
// - IGNORED: a write is accepted and the member reads as before;
// - CHECKED: a link the engine keeps: writing the value it holds is accepted, a different one
//   (given) fails naming the class and the member, and the member still reads as before;
// - CALL: reads as a function.
// Every name must be reachable (has()).

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "dynamic/Access.hpp"
#include "dynamic/Dynamic.hpp"
#include "dynamic/Function.hpp"
#include "dynamic/ListView.hpp"
#include "dynamic/Registry.hpp"
#include "support/ErrorOf.hpp"

namespace testsupport {

enum class Reach { RW, RO, WO, IGNORED, CHECKED, CALL };

struct Member {
    const char* name;
    Reach reach;
    dynamic::Dynamic value = {};  // the value to write (RW: optional; CHECKED: required)
    // RW: how the read after the write is judged, when not by sameValue (views and signals
    // read as fresh objects).
    std::function<bool(const dynamic::Dynamic&)> readsBack = {};
};

// Objects by identity, numbers by value, a record written against what reads its fields,
// arrays and host lists element by element.
inline bool sameValue(const dynamic::Dynamic& a, const dynamic::Dynamic& b) {
    if (b.isRecord() && !a.isRecord()) return sameValue(b, a);
    if (a.isRecord() && !b.isNull()) {
        for (const auto& name : dynamic::fieldNames(a))
            if (!sameValue(dynamic::get(a, name), dynamic::get(b, name))) return false;
        return true;
    }
    // A host's list reads as a view of it: compared element by element with an array.
    std::vector<dynamic::Dynamic> as, bs;
    if (dynamic::listItems(a, as) && dynamic::listItems(b, bs)) {
        if (as.size() != bs.size()) return false;
        for (std::size_t i = 0; i < as.size(); ++i)
            if (!sameValue(as[i], bs[i])) return false;
        return true;
    }
    if (a.isObject() || b.isObject()) return a.objectPtr() == b.objectPtr();
    if (a.isNumber() && b.isNumber()) return a.toFloat() == b.toFloat();
    return a == b;
}

// A value of the same kind as v that differs from it; null when none can be made.
inline dynamic::Dynamic differentFrom(const dynamic::Dynamic& v) {
    if (v.isBool()) return dynamic::Dynamic(!v.toBool());
    if (v.isInt()) return dynamic::Dynamic(v.toInt() + 3);
    if (v.isFloat()) return dynamic::Dynamic(v.toFloat() + 2.5);
    if (v.isString()) return dynamic::Dynamic(v.toString() + "-new");
    return {};
}

// owner: the class name the errors must name.
inline void checkMembers(const dynamic::Dynamic& target, const std::string& owner, const std::vector<Member>& members) {
    for (const auto& m : members) {
        SCOPED_TRACE(owner + "." + m.name);
        ASSERT_TRUE(dynamic::has(target, m.name));
        const std::string named = "\"" + std::string(m.name) + "\" of " + owner;
        switch (m.reach) {
            case Reach::RW: {
                dynamic::Dynamic before;
                ASSERT_EQ(errorOf([&] { before = dynamic::get(target, m.name); }), "");
                // A host's list is a live view: what it held is kept as an array, to put back.
                std::vector<dynamic::Dynamic> held;
                if (!before.isArray() && dynamic::listItems(before, held)) before = dynamic::Dynamic::array(held);
                const dynamic::Dynamic written = m.value.isNull() ? differentFrom(before) : m.value;
                ASSERT_FALSE(written.isNull() && !before.isNull()) << "give a value to write";
                EXPECT_FALSE(sameValue(written, before)) << "the value written must differ from the one read";
                ASSERT_EQ(errorOf([&] { dynamic::set(target, m.name, written); }), "");
                const dynamic::Dynamic after = dynamic::get(target, m.name);
                EXPECT_TRUE(m.readsBack ? m.readsBack(after) : sameValue(after, written));
                // Put the value back, so that later rows see the object as it was.
                if (!before.isNull() && !m.readsBack) {
                    EXPECT_EQ(errorOf([&] { dynamic::set(target, m.name, before); }), "");
                }
                break;
            }
            case Reach::IGNORED: {
                const dynamic::Dynamic before = dynamic::get(target, m.name);
                EXPECT_EQ(errorOf([&] { dynamic::set(target, m.name, differentFrom(before)); }), "");
                EXPECT_TRUE(sameValue(dynamic::get(target, m.name), before));
                break;
            }
            case Reach::RO: {
                dynamic::Dynamic before;
                ASSERT_EQ(errorOf([&] { before = dynamic::get(target, m.name); }), "");
                const std::string error = errorOf([&] { dynamic::set(target, m.name, before); });
                EXPECT_NE(error.find(named), std::string::npos) << error;
                break;
            }
            case Reach::WO: EXPECT_NE(errorOf([&] { dynamic::get(target, m.name); }), ""); break;
            case Reach::CHECKED: {
                const dynamic::Dynamic before = dynamic::get(target, m.name);
                EXPECT_EQ(errorOf([&] { dynamic::set(target, m.name, before); }), "");
                const std::string error = errorOf([&] { dynamic::set(target, m.name, m.value); });
                EXPECT_NE(error.find("Cannot write " + named), std::string::npos) << error;
                EXPECT_TRUE(sameValue(dynamic::get(target, m.name), before));
                break;
            }
            case Reach::CALL: EXPECT_TRUE(dynamic::get(target, m.name).isFunction()); break;
        }
    }
}

// The elements a list member reads (an array or a host list's view).
inline std::vector<dynamic::Dynamic> itemsOf(const dynamic::Dynamic& list) {
    std::vector<dynamic::Dynamic> items;
    EXPECT_TRUE(dynamic::listItems(list, items)) << list;
    return items;
}

// A list member read by name is the host's own: a push, an index write and a pop on what was
// read land on it (hostSize counts the host's list; a new read sees the element pushed), and
// an element the list cannot hold (wrong) is refused naming the class and the member, leaving
// the list as it was.
inline void checkLiveList(const dynamic::Dynamic& target, const std::string& owner, const char* member,
                          const dynamic::Dynamic& element, const dynamic::Dynamic& wrong,
                          const std::function<std::size_t()>& hostSize) {
    SCOPED_TRACE(owner + "." + member);
    const dynamic::Dynamic list = dynamic::get(target, member);
    dynamic::ListView* view = dynamic::ListView::of(list);
    ASSERT_TRUE(view) << list;
    const std::size_t n = hostSize();
    ASSERT_EQ(view->size(), n);
    EXPECT_EQ(dynamic::call(list, "push", {element}), dynamic::Dynamic(static_cast<std::int32_t>(n + 1)));
    EXPECT_EQ(hostSize(), n + 1);
    EXPECT_TRUE(sameValue(dynamic::ListView::of(dynamic::get(target, member))->at(n), element));
    EXPECT_EQ(errorOf([&] { view->set(n, element); }), "");
    const std::string error = errorOf([&] { dynamic::call(list, "push", {wrong}); });
    EXPECT_NE(error.find("Cannot write \"" + std::string(member) + "\" of " + owner + ": "), std::string::npos) << error;
    EXPECT_EQ(hostSize(), n + 1);
    EXPECT_TRUE(sameValue(dynamic::call(list, "pop", {}), element));
    EXPECT_EQ(hostSize(), n);
}

// A read-only list member: what it reads refuses every change, naming the class and member.
inline void checkReadOnlyList(const dynamic::Dynamic& target, const std::string& owner, const char* member) {
    SCOPED_TRACE(owner + "." + member);
    const dynamic::Dynamic list = dynamic::get(target, member);
    ASSERT_TRUE(dynamic::ListView::of(list)) << list;
    const std::size_t n = dynamic::ListView::of(list)->size();
    const std::string refused = "Cannot write \"" + std::string(member) + "\" of " + owner + ": the list is read-only";
    EXPECT_EQ(errorOf([&] { dynamic::call(list, "push", {dynamic::Dynamic(1)}); }), refused);
    EXPECT_EQ(errorOf([&] { dynamic::call(list, "pop", {}); }), refused);
    EXPECT_EQ(dynamic::ListView::of(dynamic::get(target, member))->size(), n);
}

// Helpers for the tables: a registered class as a value, an object made by name, and the row of
// a signal member (written with a signal holding one callback, it then holds that callback).
inline dynamic::Dynamic classValue(const char* name) {
    const dynamic::ClassInfo* cls = dynamic::Registry::global().findClass(name);
    EXPECT_NE(cls, nullptr) << name;
    return dynamic::Dynamic(cls);
}

inline dynamic::Dynamic make(const char* cls) { return dynamic::create(cls, {}); }

// A parameterless signal made by name with one callback, and the check that a signal member
// written with it holds that callback.
inline dynamic::Dynamic signalWithOne() {
    const dynamic::Dynamic s = make("rovurivo.Signal0");
    dynamic::call(s, "bind",
                  {dynamic::Dynamic(dynamic::makeFunction("one", [](dynamic::Args) { return dynamic::Dynamic(); }))});
    return s;
}
inline bool holdsOne(const dynamic::Dynamic& read) { return dynamic::get(read, "count") == dynamic::Dynamic(1); }

inline Member signalRow(const char* name) { return {name, Reach::RW, signalWithOne(), holdsOne}; }

inline void addCalls(std::vector<Member>& members, std::initializer_list<const char*> names) {
    for (const char* n : names) members.push_back({n, Reach::CALL});
}

}  // namespace testsupport
