// Tearing many objects down at once, as leaving a scene does: a pool of ball items made from
// the game's template (switched off under their holder, as the pool keeps them), and a scene of
// empty root objects. Only the teardown is timed; each should cost about what visiting the
// objects costs, growing in step with their number.
//   objects     objects torn down per iteration
//   per_object  nanoseconds per object (compare the rows: flat means linear)
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "shared/GameLayers.h"

using namespace engine;

namespace {

void Install() {
    Application::runMode = RunMode::Headless;
    Debug::SetMinimumLevel(LogLevel::Warning);
    GameLayers::Register();
    PhysicsSystem::Ensure();
    RenderSystem::Install(RunMode::Headless);
}

/// Times ClearScene() and reports it per object.
void TimeTeardown(benchmark::State& state, long objects) {
    const auto start = std::chrono::steady_clock::now();
    World::Get().ClearScene();
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["per_object"] = seconds * 1e9 / static_cast<double>(objects);
}

void BM_PooledItemsTeardown(benchmark::State& state) {
    Install();
    const long n = state.range(0);
    for (auto _ : state) {
        GameObject* holder = GameObject::Create("Pool Items");
        for (long i = 0; i < n; ++i)
            SceneManager::Instantiate("Prefabs/Items/Item", holder)->SetActive(false);
        TimeTeardown(state, n);
    }
    Engine::Shutdown();
}

void BM_EmptyObjectsTeardown(benchmark::State& state) {
    Install();
    const long n = state.range(0);
    for (auto _ : state) {
        for (long i = 0; i < n; ++i)
            GameObject::Create("Empty");
        TimeTeardown(state, n);
    }
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_PooledItemsTeardown)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyObjectsTeardown)
    ->Arg(200000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
