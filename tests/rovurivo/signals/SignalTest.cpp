// Signals: binding order, equality of callbacks, and callbacks that remove themselves, bind
// others or clear the signal mid-walk; named sets of signals.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rovurivo/Signal.hpp"
#include "rovurivo/Signals.hpp"

using rovurivo::Signal0;
using rovurivo::Signal1;
using rovurivo::Signal2;
using rovurivo::Signals;

namespace {

std::vector<std::string>* g_log = nullptr;
void freeA() { g_log->push_back("free"); }

struct Listener {
    std::vector<std::string>* log;
    int hits = 0;
    void onFire() { log->push_back("method"); ++hits; }
};

}  // namespace

TEST(Signal, EmptySignalDoesNothing) {
    Signal0 s;
    s.invoke();
    Signal0::Callback cb = [] {};
    EXPECT_FALSE(s.exists(cb));
    s.remove(cb);
    s.clear();
    EXPECT_TRUE(s.callbacks.empty());
}

TEST(Signal, CallsInBindingOrderWithArguments) {
    std::vector<std::string> log;
    Signal2<int, std::string> s;
    s.bind([&](int n, std::string t) { log.push_back("A" + std::to_string(n) + t); });
    s.bind([&](int n, std::string t) { log.push_back("B" + std::to_string(n) + t); });
    s.bind([&](int n, std::string t) { log.push_back("C" + std::to_string(n) + t); });
    s.invoke(7, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"A7x", "B7x", "C7x"}));

    Signal1<double> one;
    double got = 0;
    one.bind([&](double v) { got = v; });
    one.invoke(2.5);
    EXPECT_EQ(got, 2.5);
}

TEST(Signal, EqualityOfFunctionsMethodsAndClosures) {
    std::vector<std::string> log;
    g_log = &log;
    Listener l{&log};
    Signal0 s;

    // Bound twice, called twice; one remove leaves one.
    auto a = s.bind([&] { log.push_back("A"); });
    s.bind(a);
    s.invoke();
    EXPECT_EQ(log.size(), 2u);
    s.remove(a);
    EXPECT_TRUE(s.exists(a));
    s.remove(a);
    EXPECT_FALSE(s.exists(a));

    // A separately made closure with the same code is a different callback.
    auto make = [&] { return Signal0::Callback([&] { log.push_back("A"); }); };
    s.bind(make());
    EXPECT_FALSE(s.exists(make()));
    s.clear();

    // A method bound once and removed through a second binding of the same method and object.
    s.bind(Signal0::method(&l, &Listener::onFire));
    EXPECT_TRUE(s.exists(Signal0::method(&l, &Listener::onFire)));
    Listener other{&log};
    EXPECT_FALSE(s.exists(Signal0::method(&other, &Listener::onFire)));
    s.remove(Signal0::method(&l, &Listener::onFire));
    EXPECT_TRUE(s.callbacks.empty());

    // A free function compares by the function.
    s.bind(&freeA);
    EXPECT_TRUE(s.exists(&freeA));
    s.remove(&freeA);
    EXPECT_TRUE(s.callbacks.empty());
}

TEST(Signal, SelfRemovalSkipsTheFollowingCallbackThisWalk) {
    std::vector<std::string> log;
    Signal0 s;
    Signal0::Callback a;
    a = [&] {
        log.push_back("A");
        s.remove(a);
    };
    s.bind(a);
    s.bind([&] { log.push_back("B"); });
    s.bind([&] { log.push_back("C"); });
    s.invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
    log.clear();
    s.invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "C"}));
}

TEST(Signal, BindDuringInvokeRunsLastInTheSameWalk) {
    std::vector<std::string> log;
    Signal0 s;
    bool bound = false;
    s.bind([&] {
        log.push_back("A");
        if (!bound) {
            bound = true;
            // Grow the list far enough to force reallocation of its storage.
            for (int i = 0; i < 64; ++i) s.bind([] {});
            s.bind([&] { log.push_back("D"); });
        }
    });
    s.bind([&] { log.push_back("B"); });
    s.invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "D"}));
}

// The running callable owns state; removing or clearing it mid-call must not destroy it while it
// runs (under the sanitizers a use-after-free would abort here).
TEST(Signal, CallbackThatClearsTheSignalSurvivesItsOwnCall) {
    Signal0 s;
    std::vector<std::string> log;
    auto owned = std::make_shared<std::string>("still alive");
    s.bind([&s, &log, owned] {
        s.clear();
        log.push_back(*owned);
    });
    s.bind([&] { log.push_back("never"); });
    owned.reset();
    s.invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"still alive"}));
    EXPECT_TRUE(s.callbacks.empty());
}

TEST(Signal, NullCallbackAndThrowingCallbackStopTheWalk) {
    Signal0 s;
    int after = 0;
    s.bind(nullptr);
    s.bind([&] { ++after; });
    EXPECT_THROW(s.invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);

    Signal0 t;
    t.bind([] { throw std::logic_error("boom"); });
    t.bind([&] { ++after; });
    EXPECT_THROW(t.invoke(), std::logic_error);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(t.callbacks.size(), 2u);
}

TEST(Signals, ResolveExistsAndInvoke) {
    Signals set;
    set.invoke("jump");
    EXPECT_FALSE(set.exists("jump"));

    Signal0& first = set.resolve("jump");
    EXPECT_TRUE(set.exists("jump"));
    EXPECT_EQ(&first, &set.resolve("jump"));

    int calls = 0;
    first.bind([&] { ++calls; });
    set.resolve("other");  // a new name must not move the first signal
    set.invoke("jump");
    EXPECT_EQ(calls, 1);
}
