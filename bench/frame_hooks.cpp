// The cost of the every-frame hook through the runtime, beside a plain loop that calls the same
// virtual function on the same components. The runtime's overhead should stay within 2x.
#include <benchmark/benchmark.h>

#include <vector>

#include "Figures.h"
#include "engine/core/Runtime.h"

namespace {

class Ticker : public engine::Component {
public:
    void update() override { benchmark::DoNotOptimize(++ticks); }
    long ticks = 0;
};

struct World {
    engine::Runtime runtime;
    std::vector<engine::Component*> components;
    explicit World(int count) {
        // Ten components an object, as a busy scene would have.
        for (int i = 0; i < count; i += 10) {
            engine::Object& object = runtime.createObject("Object");
            for (int j = 0; j < 10 && i + j < count; ++j) {
                components.push_back(&object.addComponent<Ticker>());
            }
        }
        runtime.step(1.0f / 60);  // first frame: start hooks
    }
};

void RuntimeFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.runtime.step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PlainLoop(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (engine::Component* c : world.components) c->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(RuntimeFrame)->Arg(1000)->Arg(100000);
BENCHMARK(PlainLoop)->Arg(1000)->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
