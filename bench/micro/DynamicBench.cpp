// By-name member reads through the class registry. Every allocation in the process is counted
// by the replaced operator new; each benchmark reports the allocations made per read
// ("allocs_per_read"), which is 0 for fields and properties of the inline kinds.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "dynamic/Access.hpp"
#include "dynamic/Record.hpp"
#include "dynamic/Registry.hpp"

#include "support/AllocationCounter.hpp"

namespace {

struct Body : dynamic::Object {
    double x = 1.5;
    std::int32_t _layer = 3;
    std::int32_t get_layer() const { return _layer; }
    std::int32_t set_layer(std::int32_t v) { return _layer = v; }
};

// Reads on a Player cover both cases: "hp" is its own, while "x" and "layer" are registered on the
// parent class.
struct Player : Body {
    std::int32_t hp = 9;
};

// Runs at the start of every measure() call, so the same two names are registered again each time
// the library re-enters a benchmark.
void registerClasses() {
    auto& r = dynamic::Registry::global();
    r.klass<Body>("bench.Body").field("x", &Body::x).property("layer", &Body::get_layer, &Body::set_layer);
    r.klass<Player>("bench.Player").extends("bench.Body").field("hp", &Player::hp);
}

// Read is a template parameter, so the lambda is called directly, with no std::function in the
// timed loop; it must return something a Dynamic can be made from.
template <class Read>
void measure(benchmark::State& state, Read read) {
    registerClasses();
    auto player = std::make_shared<Player>();
    dynamic::Dynamic target(player);
    read(target);  // the first read resolves the object's class
    // Taken after the setup and the first read, so that their allocations stay out of the figure.
    const long long before = benchsupport::allocations();
    for (auto _ : state) {
        dynamic::Dynamic v = read(target);
        benchmark::DoNotOptimize(v);
    }
    const long long made = benchsupport::allocations() - before;
    // 2000 allocations over 1000 iterations report 2.
    state.counters["allocs_per_read"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

void BM_ReadOwnField(benchmark::State& state) {
    measure(state, [](const dynamic::Dynamic& t) { return dynamic::get(t, "hp"); });
}
void BM_ReadInheritedField(benchmark::State& state) {
    measure(state, [](const dynamic::Dynamic& t) { return dynamic::get(t, "x"); });
}
void BM_ReadPropertyThroughGetter(benchmark::State& state) {
    measure(state, [](const dynamic::Dynamic& t) { return dynamic::get(t, "layer"); });
}
// The double 4.5 goes to a setter taking an int32, so a numeric conversion is part of the timed
// write. The empty Dynamic only satisfies measure(), and "allocs_per_read" here means per write.
void BM_WriteProperty(benchmark::State& state) {
    measure(state, [](const dynamic::Dynamic& t) {
        dynamic::set(t, "layer", dynamic::Dynamic(4.5));
        return dynamic::Dynamic();
    });
}
// The record is built once, outside the loop, and captured; the Player that measure() passes in is
// ignored.
void BM_ReadRecordField(benchmark::State& state) {
    dynamic::Dynamic rec = dynamic::Dynamic::record();
    rec.asRecord()->set("a", dynamic::Dynamic(1));
    rec.asRecord()->set("frameWidth", dynamic::Dynamic(64));
    measure(state, [rec](const dynamic::Dynamic&) { return dynamic::get(rec, "frameWidth"); });
}

}  // namespace

BENCHMARK(BM_ReadOwnField);
BENCHMARK(BM_ReadInheritedField);
BENCHMARK(BM_ReadPropertyThroughGetter);
BENCHMARK(BM_WriteProperty);
BENCHMARK(BM_ReadRecordField);
