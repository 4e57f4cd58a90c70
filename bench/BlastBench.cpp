// Heap allocations per frame of steady play while specials fire, on the shipped level 1 played
// headless: every kBlastEvery frames a visible ball is turned into a striped ball (row, column,
// cross and star in turn, every fifth time a spiral bomb) and hit where it lies, and the
// generators refill the board as after a move, so that line blasts, push waves, pops, chain
// reactions and refills run most of the time. The first
// kWarmBlasts blasts let the pools and scratch lists grow; the counters cover the frames after:
//   allocs_per_frame        heap allocations per engine frame (the frame only: the trigger
//                           that makes and hits the special is outside it)
//   blast_frames            frames measured
//   blasts                  specials fired while measured (chain reactions included)
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/Item.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "session/LevelManager.h"
#include "shared/GameLayers.h"
#include "specials/SpecialFired.h"
#include "specials/Striped.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBlastEvery = 150;  // the refill (a ball every 0.2 s) keeps up
constexpr int kWarmBlasts = 12;
constexpr int kMeasuredBlasts = 20;

/// A visible plain ball near the middle of the view, or null.
Item* BallToTurn() {
    if (!Camera2DFollow::Instance) return nullptr;
    Item* best = nullptr;
    float bestDistance = 1e9f;
    const Vector2 centre = Camera2DFollow::Instance->transform().position();
    for (IColorableComponent* c : Camera2DFollow::Instance->GetVisibleItems()) {
        auto* item = c->GetComponent<Item>();
        if (!item || c->gameObject()->tag() != "Item" || c->destroyable->destroyed) continue;
        const float d = Vector2::Distance(c->transform().position(), centre);
        if (d < bestDistance) {
            bestDistance = d;
            best = item;
        }
    }
    return best;
}

void Fire(int n) {
    // What the end of every move does: the generators drop what the board owes them.
    if (Camera2DFollow::Instance) Camera2DFollow::Instance->GenerateItems();
    Item* ball = BallToTurn();
    if (!ball) return;
    const bool spiral = n % 5 == 4;
    GameObject* special =
        ball->ChangeType(spiral ? "spiral_bomb" : "striped", static_cast<StripeKind>(n % 4));
    if (!special) return;
    if (auto* d = special->GetComponent<IDestroyableComponent>())
        d->Hit(special->transform().position(), true, true);
}

void BM_BlastFrames(benchmark::State& state) {
    Application::runMode = RunMode::Headless;
    GameLayers::Register();
    Random::InitState(1);
    InputSystem::Ensure();
    PhysicsSystem::Ensure();
    RenderSystem::Install(RunMode::Headless);
    SceneManager::LoadSceneNow("level1");
    for (int i = 0; i < 900 && (!LevelManager::Instance ||
                                LevelManager::Instance->gameStatus() != GameState::Playing);
         ++i)
        Engine::Frame(kDt);
    // The blasts bring every diamond down: the level must go on being played, not won.
    if (LevelManager::Instance) LevelManager::Instance->SetTotalCollect(1000);
    int fired = 0;
    const EventToken token = SpecialFired::OnFired.Subscribe([&fired] { ++fired; });
    for (int b = 0; b < kWarmBlasts; ++b) {
        Fire(b);
        for (int f = 0; f < kBlastEvery; ++f)
            Engine::Frame(kDt);
    }
    std::uint64_t allocations = 0;
    int frames = 0, blast = kWarmBlasts;
    const int firedBefore = fired;
    for (auto _ : state) {
        if (frames % kBlastEvery == 0) Fire(blast++);
        const std::uint64_t before = bench::AllocationCounter::count();
        Engine::Frame(kDt);
        allocations += bench::AllocationCounter::count() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["blast_frames"] = frames;
    state.counters["blasts"] = fired - firedBefore;
    SpecialFired::OnFired.Unsubscribe(token);
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_BlastFrames)->Iterations(kBlastEvery* kMeasuredBlasts)->Unit(benchmark::kMicrosecond);
