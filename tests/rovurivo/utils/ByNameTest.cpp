// The utilities by name: the easing functions, log levels and their formatter, and the three
// library-info fields.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/utils/Ease.hpp"
#include "rovurivo/utils/LibraryInfo.hpp"
#include "rovurivo/utils/LogLevel.hpp"

using dynamic::Dynamic;
using rovurivo::utils::Ease;
using rovurivo::utils::LibraryInfo;
using rovurivo::utils::LogLevel;

namespace {
Dynamic classValue(const char* name) {
    // Each call registers all three classes before the lookup, so every test can run alone and in
    // any order.
    auto& r = dynamic::Registry::global();
    Ease::registerClass(r);
    LogLevel::registerClass(r);
    LibraryInfo::registerClass(r);
    const dynamic::ClassInfo* c = r.findClass(name);
    // The non-fatal check is needed because the ASSERT macros return without a value and so cannot
    // be used in a function that returns one.
    EXPECT_NE(c, nullptr) << name;
    return Dynamic(c);
}
}  // namespace

TEST(EaseByName, FunctionsConvertTheirArgumentAndConstantsReadNull) {
    const Dynamic ease = classValue("rovurivo.utils.Ease");
    // A null argument counts as 0, which gives 2^-10 = 0.0009765625. In the same way true counts
    // as 1 further down.
    EXPECT_EQ(dynamic::call(ease, "expoIn", {Dynamic()}).toFloat(), 0.0009765625);
    EXPECT_EQ(dynamic::call(ease, "backIn", {Dynamic(1)}).toFloat(), 0.9999999999999998);
    EXPECT_EQ(dynamic::call(ease, "quadOut", {Dynamic(0.25)}).toFloat(), 0.4375);
    EXPECT_EQ(dynamic::call(ease, "linear", {Dynamic(true)}).toFloat(), 1);
    // The constants appear among the field names but read as null, just like a name that does not
    // exist. A null read therefore does not tell the two apart.
    EXPECT_TRUE(dynamic::get(ease, "PI").isNull());
    EXPECT_TRUE(dynamic::get(ease, "B1").isNull());
    EXPECT_TRUE(dynamic::get(ease, "nothing").isNull());
    EXPECT_FALSE(dynamic::get(ease, "sineIn").isNull());

    const auto names = dynamic::fieldNames(ease);
    // The functions take indices 0 to 27 and PI follows at 28, which leaves nine names up to B6 at
    // index 36. Adding a function moves all of these positions.
    ASSERT_EQ(names.size(), 37u);
    EXPECT_EQ(names.front(), "linear");
    EXPECT_EQ(names[27], "backInOut");
    EXPECT_EQ(names[28], "PI");
    EXPECT_EQ(names.back(), "B6");
}

TEST(LogLevelByName, TextsAndFormatter) {
    const Dynamic level = classValue("rovurivo.utils.LogLevel");
    EXPECT_EQ(dynamic::call(level, "toString", {Dynamic(50)}).toString(), "!!!");
    // 35 is not one of the named levels, and such values get the debug text.
    EXPECT_EQ(dynamic::call(level, "toString", {Dynamic(35)}).toString(), "DBG");
    EXPECT_EQ(dynamic::get(level, "Warning").toInt(), 30);

    Dynamic pos = Dynamic::record();
    dynamic::set(pos, "fileName", Dynamic("Main.hx"));
    dynamic::set(pos, "lineNumber", Dynamic(7));
    const std::string line = dynamic::call(level, "format", {Dynamic(20), Dynamic("hi"), Dynamic(false), pos}).toString();
    // The first 19 characters are the date and time from the real clock, so the comparison starts
    // after them. The 7 characters of the file name are filled to 20 with 13 spaces, and the line
    // number to 4.
    EXPECT_EQ(line.substr(19), " " + std::string(13, ' ') + "Main.hx:   7:  INF: hi");
    EXPECT_THROW(dynamic::call(level, "format", {Dynamic(20), Dynamic("hi")}), dynamic::Error);
    LogLevel::reset();
}

TEST(LibraryInfoByName, OnlyThreeFieldsAreReachable) {
    const Dynamic info = classValue("rovurivo.utils.LibraryInfo");
    // The version can be read from C++ but gives null by name, so scripts reach only the fields
    // tested below.
    EXPECT_TRUE(dynamic::get(info, "version").isNull());
    EXPECT_TRUE(dynamic::get(info, "name").isNull());
    EXPECT_EQ(dynamic::get(info, "tags").toString(), "[engine,2d,desktop,opengl]");
    dynamic::set(info, "contributors", Dynamic::array({Dynamic("someone")}));
    // The write by name replaces the static C++ list, which outlives the test, hence the reset at
    // the end.
    EXPECT_EQ(LibraryInfo::contributors, std::vector<std::string>{"someone"});
    EXPECT_EQ(dynamic::get(dynamic::get(info, "install"), "requires").toString(), "");
    LibraryInfo::reset();
}
