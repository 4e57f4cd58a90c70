// The cost of building one frame's draw list (no drawing) for N ball sprites over a board fill,
// and the heap allocations it makes once warm. The time per iteration is one build; the counter
// allocs_per_build is the heap allocations per build after the first 100 builds.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

void BM_DrawListBuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Application::runMode = RunMode::Headless;
    RenderSystem* render = RenderSystem::Install(RunMode::Headless);
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 8;
    for (int i = 0; i < n; ++i) {
        auto* ball = GameObject::Create("Ball");
        ball->transform().SetLocalPosition(
            {static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8) * 0.9f - 7.0f, 0});
        auto* r = ball->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Load("Sprites/ball_" + std::to_string(i % 6)));
    }
    for (int i = 0; i < 100; ++i)
        render->BuildDrawList();
    std::uint64_t before = bench::AllocationCounter::count();
    std::int64_t builds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(render->BuildDrawList());
        ++builds;
    }
    std::uint64_t allocs = bench::AllocationCounter::count() - before;
    state.counters["allocs_per_build"] =
        builds ? static_cast<double>(allocs) / static_cast<double>(builds) : 0.0;
    World::Get().ClearAll();
}

}  // namespace

BENCHMARK(BM_DrawListBuild)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
