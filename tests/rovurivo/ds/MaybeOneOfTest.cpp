// Maybe (a value that may be absent) and OneOf (exactly one of two alternatives).

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rovurivo/ds/Maybe.hpp"
#include "rovurivo/ds/OneOf.hpp"

using rovurivo::ds::Maybe;
using rovurivo::ds::OneOf;

TEST(Maybe, PresenceDefaultsAndEnsure) {
    // Presence does not depend on the value: 0 and false are held like other contents, and absence
    // comes from the default constructor.
    EXPECT_TRUE(Maybe<int>(0).exists());
    EXPECT_TRUE(Maybe<bool>(false).exists());
    EXPECT_TRUE(Maybe<std::string>("").exists());
    EXPECT_FALSE(Maybe<int>().exists());

    EXPECT_EQ(Maybe<int>().or_(5), 5);
    EXPECT_EQ(Maybe<int>(3).or_(5), 3);
    EXPECT_EQ(Maybe<int>(3).ensure(), 3);
    // The message is compared as well as the type, so the exception is caught by hand; FAIL()
    // reports an ensure() that returns.
    try {
        Maybe<int>().ensure();
        FAIL() << "ensure on an absent value must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No value");
    }

    // Copy-initialisation needs an implicit conversion from Maybe to std::optional; an explicit
    // one would not compile here.
    std::optional<int> round = Maybe<int>(std::optional<int>(9));
    EXPECT_EQ(round, 9);
}

TEST(Maybe, CallbacksRunOnlyForPresentValues) {
    int calls = 0;
    // The three callbacks share one counter, so a single zero at the end shows that none of them
    // ran.
    Maybe<int>().may([&](int) { ++calls; });
    EXPECT_EQ(Maybe<int>().map([&](int v) { ++calls; return v * 2; }, -1), -1);
    EXPECT_FALSE(Maybe<int>().mapMaybe([&](int v) { ++calls; return Maybe<int>(v); }).exists());
    EXPECT_EQ(calls, 0);

    Maybe<int>(4).may([&](int v) { calls += v; });
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(Maybe<int>(4).map([](int v) { return v * 2; }, -1), 8);
    EXPECT_EQ(Maybe<int>(4).mapMaybe([](int v) { return Maybe<std::string>(std::to_string(v)); }).ensure(), "4");
    // A present input does not make the result present: mapMaybe hands on the absent Maybe its
    // callback returns.
    EXPECT_FALSE(Maybe<int>(4).mapMaybe([](int) { return Maybe<int>(); }).exists());
}

TEST(OneOf, HoldsExactlyOneAlternative) {
    using Types = OneOf<std::string, std::vector<std::string>>;
    auto l = Types::fromL("solid");
    EXPECT_TRUE(l.isL());
    EXPECT_EQ(l.toL().ensure(), "solid");
    EXPECT_FALSE(l.toR().exists());

    auto r = Types::fromR({});  // an empty list is still the second alternative
    EXPECT_EQ(r.which(), Types::Which::Right);
    EXPECT_TRUE(r.toR().exists());
    EXPECT_FALSE(r.toL().exists());

    // With the same type on both sides, the held value cannot tell which side it is on. The choice
    // has to come from the factory used, so fromR(3) leaves toL() absent.
    auto same = OneOf<int, int>::fromR(3);
    EXPECT_FALSE(same.toL().exists());
    EXPECT_EQ(same.toR().ensure(), 3);
}
