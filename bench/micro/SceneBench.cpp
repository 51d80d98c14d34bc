// A scene's update over N entities and an entity's collision query against N entities of one
// type. Every allocation in the process is counted by the replaced operator new; each benchmark
// reports the allocations made per call ("allocs_per_call"), which steady state keeps at 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "dynamic/Registry.hpp"
#include "rovurivo/Entity.hpp"
#include "rovurivo/Scene.hpp"
#include "rovurivo/SolidType.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/input/Input.hpp"

#include "support/AllocationCounter.hpp"
#include "rovurivo/EngineSetup.hpp"

namespace {

using rovurivo::Entity;
using rovurivo::Scene;

// An entity walking to and fro across a 1280-pixel strip, as a typical game object does.
class Walker : public Entity {
public:
    Walker(double x, double y, double vx) : Entity(x, y), _vx(vx) {
        width = 26;
        height = 37;
    }
    void update() override {
        double x = get_x() + _vx;
        if (x < 0 || x > 1254) _vx = -_vx, x = get_x() + _vx;
        set_x(x);
    }

private:
    double _vx;
};

void startEngineState() {
    rovurivo::ZAZ::reset();
    rovurivo::input::Input::init();
    static bool registered = false;
    if (!registered) rovurivo::registerEngineClasses(dynamic::Registry::global());
    registered = true;
}

void report(benchmark::State& state, long long before, long long perCall) {
    const long long made = benchsupport::allocations() - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * perCall);
}

void BM_SceneUpdate(benchmark::State& state) {
    startEngineState();
    const long n = static_cast<long>(state.range(0));
    auto scene = std::make_shared<Scene>();
    for (long i = 0; i < n; ++i)
        scene->add(std::make_shared<Walker>(static_cast<double>((i * 37) % 1254), static_cast<double>((i * 53) % 683),
                                            1 + static_cast<double>(i % 3)));
    scene->updateLists();
    scene->update();
    const long long before = benchsupport::allocations();
    for (auto _ : state) scene->update();
    report(state, before, n);
}
BENCHMARK(BM_SceneUpdate)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The probe sits clear of every entity of the type, so each query tests all N of them.
void collideBench(benchmark::State& state, const rovurivo::SolidType& types) {
    startEngineState();
    const long n = static_cast<long>(state.range(0));
    auto scene = std::make_shared<Scene>();
    for (long i = 0; i < n; ++i) {
        auto e = std::make_shared<Walker>(static_cast<double>((i * 37) % 1254), static_cast<double>((i * 53) % 683), 1);
        e->set_type("enemy");
        scene->add(e);
    }
    auto probe = std::make_shared<Walker>(0, 0, 1);
    probe->set_type("player");
    scene->add(probe);
    scene->updateLists();
    benchmark::DoNotOptimize(probe->collideTypes(types, 5000, 5000));
    const long long before = benchsupport::allocations();
    for (auto _ : state) benchmark::DoNotOptimize(probe->collideTypes(types, 5000, 5000));
    report(state, before, n);
}

void BM_CollideTypesOne(benchmark::State& state) { collideBench(state, rovurivo::SolidType("enemy")); }
BENCHMARK(BM_CollideTypesOne)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A list whose first type has no entities: the walk over "enemy" comes after one empty lookup.
void BM_CollideTypesList(benchmark::State& state) {
    collideBench(state, rovurivo::SolidType({"level", "enemy"}));
}
BENCHMARK(BM_CollideTypesList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
