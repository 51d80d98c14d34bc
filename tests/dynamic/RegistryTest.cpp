// The class registry: members by name with their conversions, statics, creation by name,
// instance-of, enumerations and the errors of each.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dynamic/Access.hpp"
#include "dynamic/ListView.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"

using dynamic::Dynamic;

namespace {

// This interface does not derive from dynamic::Object. A member of type shared_ptr<IKick> can
// therefore be filled from a dynamic object only by a conversion across the two bases, which Ball
// below provides for.
struct IKick {
    virtual ~IKick() = default;
    virtual std::int32_t kick() = 0;
};

// The parent class of the tests. It is registered with neither a constructor nor a factory, so its
// members are inherited by name but creating it by name fails.
struct Walker : dynamic::Object {
    std::int32_t steps = 0;
    std::string name = "walker";
    std::int32_t get_steps2() const { return steps * 2; }
};

// The main subject of the tests, with one member for each kind of conversion. Its fields start
// from known values (hp 3, alive true, empty ease), and the tests do their arithmetic on those, so
// changing a default changes expected results further down.
struct Probe : Walker {
    // These three parameters must match the types listed in the constructor registration, in this
    // order, since creation by name converts its arguments to them.
    Probe(double s, std::string l, std::shared_ptr<Probe> b) : speed(s), label(std::move(l)), buddy(std::move(b)) {}

    std::int32_t hp = 3;
    double speed = 0;
    bool alive = true;
    std::string label;
    std::shared_ptr<Probe> buddy;
    // Registered as lenient: a value of the wrong class stores null here, where the same write to
    // buddy fails.
    std::shared_ptr<Probe> friendOrNull;
    Dynamic anything;
    std::function<double(double)> ease;
    std::shared_ptr<IKick> kickable;
    std::vector<double> samples;
    std::vector<std::string> marks{"a", "b"};
    // Being static, this list outlives the fixture, and SetUp does not clear it.
    static std::vector<std::int32_t> ORDER;

    std::int32_t _layer = 0;
    // The two counters show whether an access went through the accessors or straight to _layer.
    int getterRuns = 0;
    int setterRuns = 0;
    std::int32_t get_layer() {
        ++getterRuns;
        return _layer;
    }
    std::int32_t set_layer(std::int32_t v) {
        ++setterRuns;
        _layer = v;
        return _layer;
    }
    bool get_dead() const { return !alive; }

    double scaled(double k, std::int32_t add) const { return speed * k + add; }
    void hurt(std::int32_t n) { hp -= n; }
    std::string toString() const { return "Probe(" + label + ")"; }

    static std::int32_t COUNT;
    // A const static is registered with the same call as COUNT, yet writes to it are refused.
    static const double LIMIT;
    static std::string describe(std::int32_t n) { return "n=" + std::to_string(n); }
};
std::int32_t Probe::COUNT = 0;
std::vector<std::int32_t> Probe::ORDER;
const double Probe::LIMIT = 2.5;

// Shares only the dynamic::Object base with Probe, which makes it the wrong class wherever a Probe
// is expected.
struct Stranger : dynamic::Object {};

// Registered before its parent, with a member that hides the parent's and a back-reference.
struct Runner : Walker {
    // A double that hides the parent's integer of the same name. The differing types and values,
    // 0.25 against 0, show which of the two a lookup reached.
    double steps = 0.25;
    // Does not keep its target alive, so a test that sets it must hold the Probe elsewhere.
    Probe* owner = nullptr;
};
// Not registered at all. It can be stored in a Probe's kickable only because its C++ type
// implements IKick.
struct Ball : dynamic::Object, IKick {
    std::int32_t kick() override { return 7; }
};
// Derived from Probe and left out of the registration, so by-name access has to fall back to the
// registered class above it.
struct UnregisteredProbe : Probe {
    using Probe::Probe;
};

enum class Mood { CALM, ANGRY };

// Fills the one global registry that all these tests share. It has to work when run repeatedly,
// because SetUp calls it before each test and one test calls it again to undo its own change.
void registerTestClasses() {
    auto& r = dynamic::Registry::global();
    // The parent is given by name and is registered only further down, so the link cannot depend
    // on Walker being known at this point on the first run.
    r.klass<Runner>("test.dynamic.Runner")
        .extends("test.dynamic.Walker")
        .field("steps", &Runner::steps)
        .readonlyField("owner", &Runner::owner)
        .method("isOwner", [](Runner& self, dynamic::Args a) -> Dynamic {
            // The argument is converted to Probe* before the comparison. An object of another
            // class therefore raises an error instead of giving false.
            return Dynamic(self.owner == dynamic::fromDynamic<Probe*>(dynamic::arg(a, 0)));
        });
    // Only a name: nothing ties it to the C++ type IKick. Probe implements this name without
    // deriving from IKick, so instanceOf answers from the registration.
    r.interfaceType("test.dynamic.IKickable");
    r.klass<Walker>("test.dynamic.Walker")
        .field("steps", &Walker::steps)
        .field("name", &Walker::name)
        .property("steps2", &Walker::get_steps2);
    // The order of the calls is part of the expected results, since fieldNames lists members as
    // they are declared here. unlisted keeps the member before it reachable but out of that list;
    // instance methods are not listed in any case. A new listed field needs the name lists in the
    // tests extended.
    r.klass<Probe>("test.dynamic.Probe")
        .extends("test.dynamic.Walker")
        .implements("test.dynamic.IKickable")
        .constructor<double, std::string, std::shared_ptr<Probe>>()
        .field("hp", &Probe::hp)
        .field("speed", &Probe::speed)
        .field("alive", &Probe::alive)
        .field("label", &Probe::label)
        .field("buddy", &Probe::buddy)
        .field("friendOrNull", &Probe::friendOrNull, dynamic::nullOnMismatch)
        .field("anything", &Probe::anything)
        .field("ease", &Probe::ease)
        .field("kickable", &Probe::kickable).unlisted()
        .field("samples", &Probe::samples).unlisted()
        .readonlyField("marks", &Probe::marks).unlisted()
        .staticField("ORDER", &Probe::ORDER).unlisted()
        .field("_layer", &Probe::_layer).unlisted()
        .property("layer", &Probe::get_layer, &Probe::set_layer)
        .property("dead", &Probe::get_dead)
        .method("scaled", &Probe::scaled)
        .method("hurt", &Probe::hurt)
        .method("toString", &Probe::toString)
        .property("speedPercent", [](Probe& p) { return p.speed * 100; },
                  [](Probe& p, double v) { p.speed = v / 100; })
        .method("addHp", [](Probe& p, std::int32_t n, bool twice) { p.hp += twice ? 2 * n : n; })
        .method("argCount", [](Probe&, dynamic::Args a) -> Dynamic { return Dynamic(static_cast<std::int32_t>(a.size())); })
        .staticField("COUNT", &Probe::COUNT)
        .staticField("LIMIT", &Probe::LIMIT)
        .staticMethod("describe", &Probe::describe)
        .staticMethod("sum", [](double a, double b) { return a + b; })
        .staticProperty("countText", [] { return std::to_string(Probe::COUNT); },
                        [](std::int32_t v) { Probe::COUNT = v; })
        // Accessors and defaults declared once (kept out of the name lists above).
        .method("get_hp2", [](Probe&) { return 99; })
        .property("hp2", [](Probe& p) { return p.hp * 2; }).unlisted()
        .property("half", [](Probe& p) { return p.speed / 2; }, dynamic::ignoreWrites).unlisted()
        .method("scaledOr", &Probe::scaled, dynamic::defaults(2.0, 1))
        .staticMethod("describeOr", &Probe::describe, dynamic::defaults(7)).unlisted();
    // The factory ignores its arguments. The class has no by-name members of its own, so it serves
    // only as a foreign object.
    r.klass<Stranger>("test.dynamic.Stranger").factory([](dynamic::Args) { return std::make_shared<Stranger>(); });
    // half takes the raw arguments and converts them itself. K is only listed: it appears among
    // the names but has no value behind it.
    r.statics("test.dynamic.Curves")
        .staticMethod("half", [](dynamic::Args a) -> Dynamic { return Dynamic(dynamic::arg(a, 0).toFloat() * 0.5); })
        .listStaticName("K");
    // No numbers are passed here, so the order of the calls is what ties the names to the C++
    // enumerators. Swapping two of them would turn CALM into ANGRY in both directions.
    r.enumType<Mood>("test.dynamic.Mood").value("CALM").value("ANGRY");
    // This enumeration has no C++ type. The number is how many arguments a case takes: two for
    // Raw, three for Aim.
    r.enumType("test.dynamic.Velocity").value("Raw", 2).value("Aim", 3);
}

// The fixture has the same name as the class in dynamic, so the tests must write dynamic::Registry
// in full to reach the real one.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestClasses();  // registering again is harmless
        // A static keeps its value from one test to the next, so it is put back by hand; the Probe
        // itself is made anew.
        Probe::COUNT = 0;
        probe = std::make_shared<Probe>(1.5, "p", nullptr);
        // value shares ownership with probe. The object goes away only once both have let go of
        // it, which the test of the live views relies on.
        value = Dynamic(probe);
    }

    // Runs f and returns the message of the dynamic::Error it raises. An exception of another type
    // is not caught here and fails the test; when nothing is thrown the fixed text makes a
    // comparison with an expected message fail.
    static std::string errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const dynamic::Error& e) {
            return e.what();
        }
        return "(no error)";
    }

    std::shared_ptr<Probe> probe;
    Dynamic value;
};

TEST_F(Registry, FieldsReadAndWriteConvertedToTheMemberType) {
    EXPECT_EQ(dynamic::get(value, "hp"), Dynamic(3));
    EXPECT_TRUE(dynamic::get(value, "hp").isInt());

    // The rows run in order on one object, and each write replaces what an earlier row left in
    // that member.
    const struct {
        const char* member;
        Dynamic written;
        Dynamic read;
    } cases[] = {
        {"hp", Dynamic(3.9), Dynamic(3)},      // an Int member truncates
        {"hp", Dynamic(-3.9), Dynamic(-3)},
        {"hp", Dynamic(), Dynamic(0)},         // a null number counts as 0
        {"hp", Dynamic(true), Dynamic(1)},
        {"speed", Dynamic(2), Dynamic(2.0)},   // a Float member widens
        {"alive", Dynamic(0.5), Dynamic(false)},  // a Bool member takes the truth rule
        {"alive", Dynamic("x"), Dynamic(true)},
        {"label", Dynamic(), Dynamic("")},
        {"anything", Dynamic("kept"), Dynamic("kept")},
        {"steps", Dynamic(7.2), Dynamic(7)},   // inherited from the parent class
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " <- " + c.written.toString());
        dynamic::set(value, c.member, c.written);
        Dynamic got = dynamic::get(value, c.member);
        EXPECT_EQ(got, c.read);
        // Equality alone is too weak here: Int 2 equals Float 2.0, so only the type shows that
        // speed was widened.
        EXPECT_EQ(got.type(), c.read.type());
    }
    EXPECT_TRUE(dynamic::get(value, "speed").isFloat());
    // Read from the C++ member itself, so the last row is known to have reached the object: 7.2
    // was stored as 7.
    EXPECT_EQ(probe->steps, 7);
}

TEST_F(Registry, WritesOfTheWrongKindFailAndChangeNothing) {
    // Text is not parsed as a number, even when it consists of digits.
    EXPECT_EQ(errorOf([&] { dynamic::set(value, "hp", Dynamic("12")); }),
              "Cannot write \"hp\" of test.dynamic.Probe: expected Int, got String");
    EXPECT_EQ(errorOf([&] { dynamic::set(value, "label", Dynamic(4)); }),
              "Cannot write \"label\" of test.dynamic.Probe: expected String, got Int");
    auto stranger = std::make_shared<Stranger>();
    EXPECT_EQ(errorOf([&] { dynamic::set(value, "buddy", Dynamic(stranger)); }),
              "Cannot write \"buddy\" of test.dynamic.Probe: expected an object of test.dynamic.Probe, "
              "got an object of test.dynamic.Stranger");
    // The values from SetUp must still be there, so a conversion has to fail before anything is
    // stored.
    EXPECT_EQ(probe->hp, 3);
    EXPECT_EQ(probe->label, "p");
    EXPECT_EQ(probe->buddy, nullptr);

    // An object of a derived class is accepted; the lenient member stores null for a stranger.
    auto other = std::make_shared<UnregisteredProbe>(0.0, "u", nullptr);
    dynamic::set(value, "buddy", Dynamic(other));
    EXPECT_EQ(probe->buddy, other);
    // A member typed by an interface takes any object implementing it.
    auto ball = std::make_shared<Ball>();
    dynamic::set(value, "kickable", Dynamic(ball));
    EXPECT_EQ(probe->kickable->kick(), 7);
    // Reading the interface member gives back the same object that was written, not a copy or a
    // wrapper.
    EXPECT_EQ(dynamic::get(value, "kickable").asObject(), ball);
    EXPECT_NE(errorOf([&] { dynamic::set(value, "kickable", Dynamic(stranger)); }), "(no error)");
    // After the refused write the member still holds the Ball.
    EXPECT_EQ(probe->kickable->kick(), 7);
    // Set to an object first; otherwise the null below would prove nothing, as the member starts
    // out null.
    probe->friendOrNull = other;
    dynamic::set(value, "friendOrNull", Dynamic(stranger));
    EXPECT_EQ(probe->friendOrNull, nullptr);
}

TEST_F(Registry, PropertiesGoThroughTheirAccessors) {
    // The value is converted to the setter's integer parameter before the call, so set_layer
    // receives 4.
    dynamic::set(value, "layer", Dynamic(4.7));
    EXPECT_EQ(probe->setterRuns, 1);
    EXPECT_EQ(probe->_layer, 4);
    EXPECT_EQ(dynamic::get(value, "layer"), Dynamic(4));
    // Still one after a write and a read, so writing the property did not run the getter.
    EXPECT_EQ(probe->getterRuns, 1);
    // The stored field is reachable directly and does not run the accessors.
    EXPECT_EQ(dynamic::get(value, "_layer"), Dynamic(4));
    EXPECT_EQ(probe->getterRuns, 1);

    EXPECT_EQ(dynamic::get(value, "dead"), Dynamic(false));
    // The property was registered with a getter alone, so a write is an error; it is not silently
    // dropped.
    EXPECT_EQ(errorOf([&] { dynamic::set(value, "dead", Dynamic(true)); }),
              "Member \"dead\" of test.dynamic.Probe cannot be written");
    probe->steps = 5;
    EXPECT_EQ(dynamic::get(value, "steps2"), Dynamic(10));
}

TEST_F(Registry, APropertyMakesItsAccessorsReachable) {
    // set_ runs the setter once and returns what the property reads afterwards.
    EXPECT_EQ(dynamic::call(value, "set_layer", {Dynamic(6.5)}), Dynamic(6));
    EXPECT_EQ(probe->setterRuns, 1);
    EXPECT_EQ(probe->_layer, 6);
    EXPECT_EQ(dynamic::call(value, "get_layer", {}), Dynamic(6));
    // An accessor reads as a function bound to the object.
    Dynamic getter = dynamic::get(value, "get_layer");
    ASSERT_TRUE(getter.isFunction());
    // Changed after the function was taken: it has to read the object when it is called, not a
    // value kept from when it was bound.
    probe->_layer = 8;
    EXPECT_EQ(getter.call({}), Dynamic(8));
    // Inherited from the parent's property; a read-only property has no setter method.
    probe->steps = 4;
    EXPECT_EQ(dynamic::call(value, "get_steps2", {}), Dynamic(8));
    EXPECT_EQ(dynamic::call(value, "get_dead", {}), Dynamic(false));
    EXPECT_FALSE(dynamic::has(value, "set_dead"));
    EXPECT_FALSE(dynamic::has(value, "set_steps2"));
    // A method registered under the accessor's name first keeps it.
    EXPECT_EQ(dynamic::call(value, "get_hp2", {}), Dynamic(99));
    // The property keeps its own getter, 3 * 2 = 6, even though calling get_hp2 reaches the method
    // that returns 99.
    EXPECT_EQ(dynamic::get(value, "hp2"), Dynamic(6));
    // A write to an ignoring property is accepted and changes nothing; it has no set_.
    dynamic::set(value, "half", Dynamic(100));
    // speed is still 1.5, so the property reads 0.75 after the write of 100.
    EXPECT_EQ(dynamic::get(value, "half"), Dynamic(0.75));
    EXPECT_EQ(dynamic::call(value, "get_half", {}), Dynamic(0.75));
    EXPECT_FALSE(dynamic::has(value, "set_half"));
    // The accessors are not listed as fields.
    for (const auto& n : dynamic::fieldNames(value)) EXPECT_NE(n.rfind("get_", 0), 0u) << n;
    // Statics too.
    Dynamic klass(dynamic::Registry::global().findClass("test.dynamic.Probe"));
    // The setter takes an integer and the getter returns text, so the result "3" shows that the
    // call answers with what the getter reads, not with the argument.
    EXPECT_EQ(dynamic::call(klass, "set_countText", {Dynamic(3)}), Dynamic("3"));
    EXPECT_EQ(Probe::COUNT, 3);
    EXPECT_EQ(dynamic::call(klass, "get_countText", {}), Dynamic("3"));
}

TEST_F(Registry, DefaultsFillMissingOrNullTrailingArguments) {
    // A null counts as not given, also in first place, so a caller can keep the default for k and
    // still pass add. A given 0 is not null and is used as it stands: 1.5 * 2 + 0 = 3.
    const struct {
        std::vector<Dynamic> args;
        double result;  // speed 1.5 * k + add
    } cases[] = {
        {{}, 4.0},                         // k 2, add 1
        {{Dynamic(3)}, 5.5},               // add 1
        {{Dynamic(3), Dynamic()}, 5.5},    // null takes the default
        {{Dynamic(), Dynamic(0)}, 3.0},    // k 2, add 0 given
        {{Dynamic(3), Dynamic(5)}, 9.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size());
        // Args is made from the row's own vector, so the row has to stay alive during the call.
        EXPECT_EQ(dynamic::call(value, "scaledOr", dynamic::Args(c.args)), Dynamic(c.result));
    }
    Dynamic klass(dynamic::Registry::global().findClass("test.dynamic.Probe"));
    EXPECT_EQ(dynamic::call(klass, "describeOr", {}), Dynamic("n=7"));
    EXPECT_EQ(dynamic::call(klass, "describeOr", {Dynamic(2)}), Dynamic("n=2"));
    // A wrong kind still fails, naming the argument.
    EXPECT_EQ(errorOf([&] { dynamic::call(value, "scaledOr", {Dynamic("x")}); }),
              "Argument 1 of test.dynamic.Probe.scaledOr: expected Float, got String");
}

TEST_F(Registry, MethodsAreCalledByNameAndReadAsBoundFunctions) {
    EXPECT_EQ(dynamic::call(value, "scaled", {Dynamic(2), Dynamic(1)}), Dynamic(4.0));
    // A missing argument counts as null.
    EXPECT_EQ(dynamic::call(value, "scaled", {Dynamic(2)}), Dynamic(3.0));
    // A method returning void gives null. The calls on hurt take hp from 3 to 2 here and then to 0
    // through the bound function.
    EXPECT_TRUE(dynamic::call(value, "hurt", {Dynamic(1)}).isNull());
    EXPECT_EQ(probe->hp, 2);

    Dynamic bound = dynamic::get(value, "hurt");
    ASSERT_TRUE(bound.isFunction());
    bound.call({Dynamic(2)});
    EXPECT_EQ(probe->hp, 0);
    // The same method of the same object reads as equal functions; of another object, not.
    EXPECT_EQ(bound, dynamic::get(value, "hurt"));
    EXPECT_NE(bound, dynamic::get(value, "scaled"));
    // Same class and same method name, but another object, so the bound functions differ.
    EXPECT_NE(bound, dynamic::get(Dynamic(std::make_shared<Probe>(0.0, "", nullptr)), "hurt"));
    // Callables with typed parameters get their arguments converted.
    probe->hp = 0;
    // 2.9 truncates to 2 and 1 becomes true, so hp grows from 0 by 2 * 2.
    dynamic::call(value, "addHp", {Dynamic(2.9), Dynamic(1)});
    EXPECT_EQ(probe->hp, 4);
    dynamic::set(value, "speedPercent", Dynamic(50));
    EXPECT_EQ(probe->speed, 0.5);
    EXPECT_EQ(errorOf([&] { dynamic::set(value, "speedPercent", Dynamic("x")); }),
              "Cannot write \"speedPercent\" of test.dynamic.Probe: expected Float, got String");
    // A callable that takes the argument list itself gets all the arguments as passed, with no
    // fixed count.
    EXPECT_EQ(dynamic::call(value, "argCount", {Dynamic(1), Dynamic(2), Dynamic(3)}), Dynamic(3));

    EXPECT_EQ(errorOf([&] { dynamic::call(value, "scaled", {Dynamic("x")}); }),
              "Argument 1 of test.dynamic.Probe.scaled: expected Float, got String");
    EXPECT_EQ(errorOf([&] { dynamic::set(value, "hurt", Dynamic(1)); }),
              "Member \"hurt\" of test.dynamic.Probe is a method and cannot be written");
    // Calling a member that exists but holds no function names its kind; this differs from the
    // error for an unknown name.
    EXPECT_EQ(errorOf([&] { dynamic::call(value, "hp", {}); }),
              "Member \"hp\" of test.dynamic.Probe is not a function (it is Int)");
    // The text of the value comes from Probe's own toString.
    EXPECT_EQ(value.toString(), "Probe(p)");
}

TEST_F(Registry, FunctionMembersHoldCallables) {
    // The untyped function is stored in a std::function<double(double)>, so the number and the
    // result are converted on each call from C++.
    dynamic::set(value, "ease", Dynamic(dynamic::makeFunction("sq", [](dynamic::Args a) {
                     double t = dynamic::arg(a, 0).toFloat();
                     return Dynamic(t * t);
                 })));
    ASSERT_TRUE(probe->ease);
    EXPECT_EQ(probe->ease(3.0), 9.0);
    // A field holding a function is called by name like a method.
    EXPECT_EQ(dynamic::call(value, "ease", {Dynamic(2)}), Dynamic(4.0));
    dynamic::set(value, "ease", Dynamic());
    // Writing null empties the std::function, and C++ code has to test it before calling.
    EXPECT_FALSE(probe->ease);
}

TEST_F(Registry, ListMembersConvertElementByElement) {
    // The null element converts as a null number does, to 0.
    dynamic::set(value, "samples", Dynamic::array({Dynamic(1), Dynamic(2.5), Dynamic()}));
    EXPECT_EQ(probe->samples, (std::vector<double>{1.0, 2.5, 0.0}));
    Dynamic read = dynamic::get(value, "samples");
    // The member does not read as a separate array: the value is a view on the vector in the
    // object.
    ASSERT_TRUE(dynamic::ListView::of(read));
    EXPECT_EQ(read.toString(), "[1,2.5,0]");
    EXPECT_EQ(errorOf([&] { dynamic::set(value, "samples", Dynamic::array({Dynamic("a")})); }),
              "Cannot write \"samples\" of test.dynamic.Probe: expected Float, got String");
    EXPECT_EQ(errorOf([&] { dynamic::set(value, "samples", Dynamic(3)); }),
              "Cannot write \"samples\" of test.dynamic.Probe: expected Array, got Int");
    // The elements from the first write are still there, so a list that fails on an element does
    // not leave a partly filled member.
    EXPECT_EQ(probe->samples.size(), 3u);
}

// A list member reads as a view of the object's own list: every change lands on it, each
// element converted and checked as a write of the member is.
TEST_F(Registry, ListMembersReadAsLiveViewsOfTheObjectsList) {
    probe->samples = {1.0, 2.0};
    const Dynamic list = dynamic::get(value, "samples");
    // view refers to what list holds, so list has to live as long as view is used.
    dynamic::ListView& view = *dynamic::ListView::of(list);
    // push returns the new length. The 3 is an integer and lands in the vector as 3.0.
    EXPECT_EQ(dynamic::call(list, "push", {Dynamic(3)}), Dynamic(3));
    view.set(0, Dynamic(9));
    // A negative position counts back from the end: -1 puts the 7 before the last element, turning
    // 9, 2, 3 into 9, 2, 7, 3.
    dynamic::call(list, "insert", {Dynamic(-1), Dynamic(7)});
    EXPECT_EQ(probe->samples, (std::vector<double>{9.0, 2.0, 7.0, 3.0}));
    EXPECT_EQ(dynamic::get(list, "length"), Dynamic(4));
    EXPECT_EQ(dynamic::call(list, "indexOf", {Dynamic(7)}), Dynamic(2));
    EXPECT_EQ(dynamic::call(list, "pop", {}), Dynamic(3.0));
    EXPECT_EQ(dynamic::call(list, "shift", {}), Dynamic(9.0));
    // remove takes a value, not an index, and tells whether it was found. After pop and shift the
    // list is 2, 7, so this leaves only the 7.
    EXPECT_EQ(dynamic::call(list, "remove", {Dynamic(2)}), Dynamic(true));
    EXPECT_EQ(dynamic::call(list, "join", {Dynamic("-")}), Dynamic("7"));
    EXPECT_EQ(probe->samples, (std::vector<double>{7.0}));
    // The host's own change is seen through the view.
    probe->samples.push_back(8.0);
    EXPECT_EQ(view.at(1), Dynamic(8.0));
    // Reading past the end gives null, while writing there is refused below.
    EXPECT_TRUE(view.at(5).isNull());
    // The member written with a view (its own included) takes its elements.
    dynamic::set(value, "samples", list);
    EXPECT_EQ(probe->samples, (std::vector<double>{7.0, 8.0}));

    // Refused changes name the class and the member and change nothing.
    const struct {
        // Each change runs only when errorOf calls it. The lambdas hold references to list, view
        // and value, which must still be alive then.
        std::function<void()> change;
        const char* error;
    } refused[] = {
        {[&] { dynamic::call(list, "push", {Dynamic("x")}); },
         "Cannot write \"samples\" of test.dynamic.Probe: expected Float, got String"},
        {[&] { view.set(5, Dynamic(1)); },
         "Cannot write \"samples\" of test.dynamic.Probe: index 5 is beyond the end of the list (length 2)"},
        {[&] { dynamic::call(dynamic::get(value, "marks"), "push", {Dynamic("c")}); },
         "Cannot write \"marks\" of test.dynamic.Probe: the list is read-only"},
        {[&] { dynamic::call(dynamic::get(value, "marks"), "pop", {}); },
         "Cannot write \"marks\" of test.dynamic.Probe: the list is read-only"},
    };
    for (const auto& r : refused) EXPECT_EQ(errorOf(r.change), r.error);
    // Neither the bad element nor the index past the end altered the list; nothing was padded to
    // reach index 5.
    EXPECT_EQ(probe->samples, (std::vector<double>{7.0, 8.0}));
    // A read-only member protects the contents of the list as well as the member itself.
    EXPECT_EQ(probe->marks, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dynamic::get(value, "marks").toString(), "[a,b]");

    // A class's list.
    Probe::ORDER.clear();
    // The class value stands in place of an object here, and its list reads as a live view in the
    // same way.
    dynamic::call(dynamic::get(Dynamic(dynamic::Registry::global().findClass("test.dynamic.Probe")), "ORDER"), "push",
                  {Dynamic(4)});
    EXPECT_EQ(Probe::ORDER, (std::vector<std::int32_t>{4}));

    // A view outlives its object without reaching freed memory.
    probe.reset();
    // This drops the last owner, although list still exists: a view does not keep its object
    // alive.
    value = Dynamic();
    EXPECT_EQ(errorOf([&] { view.size(); }),
              "The list \"samples\" of test.dynamic.Probe is gone: the object that held it no longer exists");
    EXPECT_EQ(errorOf([&] { dynamic::call(list, "push", {Dynamic(1)}); }),
              "The list \"samples\" of test.dynamic.Probe is gone: the object that held it no longer exists");
}

TEST_F(Registry, MissingMembers) {
    // Reading an unknown name gives null without an error, so has is what tells it from a member
    // holding null. Writing and calling do raise.
    EXPECT_TRUE(dynamic::get(value, "nope").isNull());
    EXPECT_FALSE(dynamic::has(value, "nope"));
    // steps belongs to Walker, so has looks through the parents too.
    EXPECT_TRUE(dynamic::has(value, "steps"));
    EXPECT_EQ(errorOf([&] { dynamic::set(value, "nope", Dynamic(1)); }),
              "test.dynamic.Probe has no member \"nope\"");
    EXPECT_EQ(errorOf([&] { dynamic::call(value, "nope", {}); }),
              "test.dynamic.Probe has no member \"nope\"");
    // null reads as an object without members; writing or calling on it fails.
    EXPECT_TRUE(dynamic::get(Dynamic(), "x").isNull());
    EXPECT_EQ(errorOf([&] { dynamic::set(Dynamic(), "x", Dynamic(1)); }), "Cannot write \"x\" of null");
    EXPECT_EQ(errorOf([&] { dynamic::call(Dynamic(), "x", {}); }), "Cannot call \"x\" on null");
}

TEST_F(Registry, ChildRegisteredBeforeItsParentHidesTheParentsMember) {
    auto runner = std::make_shared<Runner>();
    Dynamic r(runner);
    EXPECT_EQ(dynamic::get(r, "steps"), Dynamic(0.25));  // the child's own member
    EXPECT_EQ(dynamic::get(r, "name"), Dynamic("walker"));  // the parent's
    EXPECT_TRUE(dynamic::instanceOf(r, "test.dynamic.Walker"));
    // The list does not merge equal names: steps appears once for the child and once for the
    // parent, although by-name access reaches only the child's.
    EXPECT_EQ(dynamic::fieldNames(r), (std::vector<std::string>{"steps", "owner", "steps", "name", "steps2"}));

    // A plain back-reference reads as the object; as an argument it converts from one.
    EXPECT_TRUE(dynamic::get(r, "owner").isNull());
    runner->owner = probe.get();
    // The member is a plain pointer, yet the value read shares ownership with probe, because the
    // object is already held by a shared_ptr.
    EXPECT_EQ(dynamic::get(r, "owner").asObject(), probe);
    EXPECT_EQ(dynamic::call(r, "isOwner", {value}), Dynamic(true));
    // A Runner is not a Probe, so the conversion of the argument fails before the pointers are
    // compared.
    EXPECT_NE(errorOf([&] { dynamic::call(r, "isOwner", {Dynamic(runner)}); }), "(no error)");
}

TEST_F(Registry, RegisteringAMemberAgainReplacesItInPlace) {
    auto& reg = dynamic::Registry::global();
    // Opening the class again adds to what is there: only steps is replaced, and name and steps2
    // stay. The change is global, so it would reach later code if the registration below did not
    // restore it.
    reg.klass<Walker>("test.dynamic.Walker").readonlyField("steps", &Walker::steps);
    auto w = std::make_shared<Walker>();
    EXPECT_NE(errorOf([&] { dynamic::set(Dynamic(w), "steps", Dynamic(1)); }), "(no error)");
    // The replaced member is still first, so registering again does not move it to the end.
    EXPECT_EQ(dynamic::fieldNames(Dynamic(w)), (std::vector<std::string>{"steps", "name", "steps2"}));
    registerTestClasses();
    // Shows that the full registration has made the field writable again.
    dynamic::set(Dynamic(w), "steps", Dynamic(1));
    EXPECT_EQ(w->steps, 1);
}

TEST_F(Registry, FieldNamesAreOwnInDeclarationOrderThenTheParents) {
    // Own members come first, then the parent's steps, name and steps2. Fields and properties
    // share one order, and the members marked unlisted are missing.
    EXPECT_EQ(dynamic::fieldNames(value),
              (std::vector<std::string>{"hp", "speed", "alive", "label", "buddy", "friendOrNull", "anything",
                                        "ease", "layer", "dead", "speedPercent", "steps", "name", "steps2"}));
}

TEST_F(Registry, Statics) {
    const dynamic::ClassInfo* cls = dynamic::Registry::global().findClass("test.dynamic.Probe");
    ASSERT_NE(cls, nullptr);
    Dynamic klass(cls);
    // Statics convert as instance members do: 9.9 is cut to 9.
    dynamic::set(klass, "COUNT", Dynamic(9.9));
    EXPECT_EQ(Probe::COUNT, 9);
    EXPECT_EQ(dynamic::get(klass, "COUNT"), Dynamic(9));
    EXPECT_EQ(dynamic::get(klass, "LIMIT"), Dynamic(2.5));
    EXPECT_EQ(errorOf([&] { dynamic::set(klass, "LIMIT", Dynamic(1)); }),
              "Member \"LIMIT\" of test.dynamic.Probe cannot be written");
    EXPECT_EQ(dynamic::call(klass, "describe", {Dynamic(4)}), Dynamic("n=4"));
    // A static function reads as the same function value every time.
    EXPECT_EQ(dynamic::get(klass, "describe"), dynamic::get(klass, "describe"));
    EXPECT_EQ(dynamic::call(klass, "sum", {Dynamic(1), Dynamic(0.5)}), Dynamic(1.5));
    // 12.5 reaches the setter as the integer 12, which the getter then turns into text.
    dynamic::set(klass, "countText", Dynamic(12.5));
    EXPECT_EQ(dynamic::get(klass, "countText"), Dynamic("12"));
    // Static functions are listed, unlike instance methods; ORDER and describeOr are missing
    // because they are unlisted.
    EXPECT_EQ(dynamic::fieldNames(klass),
              (std::vector<std::string>{"COUNT", "LIMIT", "describe", "sum", "countText"}));
    // Statics are not instance members.
    EXPECT_TRUE(dynamic::get(value, "COUNT").isNull());

    // A statics-only class: a listed name that is not reachable reads as null.
    const dynamic::ClassInfo* curves = dynamic::Registry::global().findClass("test.dynamic.Curves");
    ASSERT_NE(curves, nullptr);
    Dynamic half = dynamic::get(Dynamic(curves), "half");
    // half uses toFloat, where null counts as 0.
    EXPECT_EQ(half.call({Dynamic()}), Dynamic(0.0));
    EXPECT_EQ(half.call({Dynamic(3)}), Dynamic(1.5));
    EXPECT_TRUE(dynamic::get(Dynamic(curves), "K").isNull());
    EXPECT_EQ(dynamic::fieldNames(Dynamic(curves)), (std::vector<std::string>{"half", "K"}));
}

TEST_F(Registry, CreationByName) {
    // Only the first constructor argument is given; the other two are converted from null, as a
    // null written to those members would be.
    Dynamic made = dynamic::create("test.dynamic.Probe", {Dynamic(2)});
    auto p = made.asObject<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->speed, 2.0);
    EXPECT_EQ(p->label, "");       // missing: null
    EXPECT_EQ(p->buddy, nullptr);  // missing: null
    EXPECT_EQ(p->dynamicClass()->name(), "test.dynamic.Probe");
    // self and weakSelf work because creation by name puts the object under a shared_ptr, and they
    // share that same ownership.
    EXPECT_EQ(p->self<Probe>(), p);
    EXPECT_EQ(p->weakSelf<Probe>().lock(), p);

    EXPECT_EQ(errorOf([] { dynamic::create("test.dynamic.Nope", {}); }),
              "No class named \"test.dynamic.Nope\" is registered");
    // A class can be registered and still not be creatable: Walker has neither constructor nor
    // factory, and the error differs from the one for an unknown name.
    EXPECT_EQ(errorOf([] { dynamic::create("test.dynamic.Walker", {}); }),
              "Class test.dynamic.Walker cannot be created by name");
    EXPECT_EQ(errorOf([] { dynamic::create("test.dynamic.Probe", {Dynamic("fast")}); }),
              "Argument 1 of new test.dynamic.Probe: expected Float, got String");
    EXPECT_NE(dynamic::create("test.dynamic.Stranger", {}).asObject<Stranger>(), nullptr);
}

TEST_F(Registry, InstanceOfFollowsParentsAndInterfaces) {
    EXPECT_TRUE(dynamic::instanceOf(value, "test.dynamic.Probe"));
    EXPECT_TRUE(dynamic::instanceOf(value, "test.dynamic.Walker"));
    EXPECT_TRUE(dynamic::instanceOf(value, "test.dynamic.IKickable"));
    EXPECT_FALSE(dynamic::instanceOf(value, "test.dynamic.Stranger"));
    // An unknown class name answers false here, whereas create raises an error for it.
    EXPECT_FALSE(dynamic::instanceOf(value, "test.dynamic.Nope"));
    EXPECT_FALSE(dynamic::instanceOf(Dynamic(3), "test.dynamic.Probe"));
    EXPECT_FALSE(dynamic::instanceOf(Dynamic(std::make_shared<Walker>()), "test.dynamic.Probe"));

    // A C++ subclass nobody registered is reached as its nearest registered class.
    Dynamic sub(std::make_shared<UnregisteredProbe>(1.0, "s", nullptr));
    // The class found is the parent's, so members registered for Probe are reachable on the
    // subclass.
    EXPECT_EQ(sub.objectPtr()->dynamicClass()->name(), "test.dynamic.Probe");
    EXPECT_EQ(dynamic::get(sub, "label"), Dynamic("s"));
}

TEST_F(Registry, EnumsByName) {
    Dynamic angry = dynamic::createEnum("test.dynamic.Mood", "ANGRY");
    // The text uses the last part of the enumeration's name, without the test.dynamic prefix.
    EXPECT_EQ(angry.toString(), "Mood.ANGRY");
    EXPECT_EQ(angry, dynamic::createEnum("test.dynamic.Mood", "ANGRY"));  // one shared case
    EXPECT_NE(angry, dynamic::createEnum("test.dynamic.Mood", "CALM"));
    // The two conversions must agree with each other and with the case created by name, so that
    // C++ code and by-name code see the same value.
    EXPECT_EQ(dynamic::fromDynamic<Mood>(angry), Mood::ANGRY);
    EXPECT_EQ(dynamic::toDynamic(Mood::ANGRY), angry);

    // Read from the enumeration value, as a script sees it.
    const dynamic::EnumInfo* mood = dynamic::Registry::global().findEnum("test.dynamic.Mood");
    ASSERT_NE(mood, nullptr);
    EXPECT_EQ(dynamic::get(Dynamic(mood), "CALM"), dynamic::toDynamic(Mood::CALM));
    EXPECT_EQ(dynamic::fieldNames(Dynamic(mood)), (std::vector<std::string>{"CALM", "ANGRY"}));

    Dynamic raw = dynamic::createEnum("test.dynamic.Velocity", "Raw", std::vector<Dynamic>{Dynamic(1), Dynamic(2.5)});
    EXPECT_EQ(raw.toString(), "Velocity.Raw(1,2.5)");
    // The index is the case's position in the registration, counted from 0.
    EXPECT_EQ(raw.asEnum()->index, 0);
    const dynamic::EnumInfo* vel = dynamic::Registry::global().findEnum("test.dynamic.Velocity");
    // A case with arguments is called like a method of the enumeration value, which is another way
    // to make what createEnum makes.
    Dynamic aim = dynamic::call(Dynamic(vel), "Aim", {Dynamic(1), Dynamic(2), Dynamic(3)});
    EXPECT_EQ(aim.asEnum()->args.size(), 3u);
    // A case taken from a value as a reader of one enumeration takes it: its arguments as
    // numbers (0 past the last), anything else refused naming the enumeration.
    EXPECT_EQ(dynamic::caseOf(aim, "test.dynamic.Velocity")->numberArg(2), 3.0);
    EXPECT_EQ(dynamic::caseOf(raw, "test.dynamic.Velocity")->numberArg(2), 0.0);
    EXPECT_EQ(errorOf([&] { dynamic::caseOf(aim, "test.dynamic.Mood"); }),
              "Expected a test.dynamic.Mood, got Velocity.Aim(1,2,3)");
    EXPECT_EQ(errorOf([] { dynamic::caseOf(Dynamic(1), "test.dynamic.Mood"); }), "Expected a test.dynamic.Mood, got 1");

    // Both too many and too few arguments are refused, and the message gives the declared count,
    // which is 0 for CALM.
    const struct {
        const char* enumName;
        const char* caseName;
        std::vector<Dynamic> args;
        const char* error;
    } errors[] = {
        {"test.dynamic.Mood", "SAD", {}, "test.dynamic.Mood has no case named \"SAD\""},
        {"test.dynamic.Mood", "CALM", {Dynamic(1)}, "Mood.CALM takes 0 arguments, 1 given"},
        {"test.dynamic.Velocity", "Raw", {Dynamic(1)}, "Velocity.Raw takes 2 arguments, 1 given"},
        {"test.dynamic.Nope", "A", {}, "No enum named \"test.dynamic.Nope\" is registered"},
    };
    for (const auto& e : errors)
        EXPECT_EQ(errorOf([&] { dynamic::createEnum(e.enumName, e.caseName, e.args); }), e.error);
    // A bare conversion names no member or argument. The same wording follows the place of the
    // failure in messages such as "Cannot write" and "Argument 1 of".
    EXPECT_EQ(errorOf([] { dynamic::fromDynamic<Mood>(Dynamic(1)); }),
              "expected test.dynamic.Mood, got Int");
}

TEST_F(Registry, RecordsAnswerByNameAccess) {
    Dynamic r = Dynamic::record({{"y", Dynamic(1)}, {"x", Dynamic(2)}});
    // A record takes a new name on a write and lists it last, where a registered object refuses an
    // unknown one.
    dynamic::set(r, "w", Dynamic(3));
    EXPECT_EQ(dynamic::get(r, "x"), Dynamic(2));
    EXPECT_EQ(dynamic::fieldNames(r), (std::vector<std::string>{"y", "x", "w"}));
    // A record counts as an object; a number and an enumeration case do not.
    EXPECT_TRUE(dynamic::isObject(r));
    EXPECT_FALSE(dynamic::isObject(Dynamic(1)));
    EXPECT_FALSE(dynamic::isObject(dynamic::createEnum("test.dynamic.Mood", "CALM")));
}

TEST_F(Registry, SelfOfAnObjectNotOwnedBySharedPtrFails) {
    // No shared_ptr owns this object, so there is no ownership for self to share. weakSelf answers
    // with an expired pointer, while self raises an error.
    Stranger onStack;
    EXPECT_TRUE(onStack.weakSelf<Stranger>().expired());
    EXPECT_EQ(errorOf([&] { onStack.self(); }),
              "self() on an object of test.dynamic.Stranger that is not owned by a shared_ptr (make it with "
              "std::make_shared)");
}

}  // namespace
