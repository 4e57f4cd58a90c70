// Heap allocations per frame of steady play while specials fire, on the shipped level 1 played
// headless: every kBlastEvery frames a visible ball is turned into a striped ball (row, column,
// cross and star in turn, every fifth time a spiral bomb) and hit where it lies, and the
// generators refill the board as after a move, so that line blasts, push waves, pops, chain
// reactions and refills run most of the time (the tutorial page level 1 opens with is closed
// first). The first kWarmBlasts blasts let the pools and scratch lists grow; the counters cover
// the frames after (PONDLET_BENCH_TRACE=1 prints the call stack of each allocation in them):
//   allocs_per_frame        heap allocations per engine frame (the frame only: the trigger
//                           that makes and hits the special is outside it)
//   render_allocs_per_frame those of them made in the render pass (laying out texts never shown
//                           before, such as each new score)
//   blast_frames            frames measured
//   blasts                  specials fired while measured (chain reactions included)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/Item.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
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

// Reads the allocation count where it runs among the systems (before and after the render).
class AllocationMark : public EngineSystem {
  public:
    explicit AllocationMark(std::uint64_t& at) : at_(at) {}
    void Render() override { at_ = bench::AllocationCounter::count(); }

  private:
    std::uint64_t& at_;
};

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

/// Steps frames until the level plays; a level that opens on a tutorial page has it closed with
/// its OK button, as a player would.
void PlayPastTutorial() {
    for (int i = 0; i < 900; ++i) {
        LevelManager* lm = LevelManager::Instance;
        if (lm && lm->gameStatus() == GameState::Playing) return;
        if (lm && lm->gameStatus() == GameState::Tutorial) {
            GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
            GameObject* ok = global ? global->Find("Tutorial/Image/BtnOk") : nullptr;
            if (auto* button = ok && ok->activeInHierarchy() ? ok->GetComponent<Button>() : nullptr)
                button->onClick.Invoke();
        }
        Engine::Frame(kDt);
    }
}

void BM_BlastFrames(benchmark::State& state) {
    Application::runMode = RunMode::Headless;
    // As the game runs: information lines only with --dev.
    Debug::SetMinimumLevel(LogLevel::Warning);
    GameLayers::Register();
    Random::InitState(1);
    InputSystem::Ensure();
    PhysicsSystem::Ensure();
    std::uint64_t renderBegin = 0, renderEnd = 0;
    Engine::AddSystem(std::make_unique<AllocationMark>(renderBegin));
    RenderSystem::Install(RunMode::Headless);
    Engine::AddSystem(std::make_unique<AllocationMark>(renderEnd));
    SceneManager::LoadSceneNow("level1");
    PlayPastTutorial();
    // The blasts bring every diamond down: the level must go on being played, not won.
    if (LevelManager::Instance) LevelManager::Instance->SetTotalCollect(1000);
    int fired = 0;
    const EventToken token = SpecialFired::OnFired.Subscribe([&fired] { ++fired; });
    for (int b = 0; b < kWarmBlasts; ++b) {
        Fire(b);
        for (int f = 0; f < kBlastEvery; ++f)
            Engine::Frame(kDt);
    }
    std::uint64_t allocations = 0, renderAllocations = 0;
    int frames = 0, blast = kWarmBlasts;
    const int firedBefore = fired;
    const bool trace = std::getenv("PONDLET_BENCH_TRACE") != nullptr;
    for (auto _ : state) {
        if (frames % kBlastEvery == 0) Fire(blast++);
        const std::uint64_t before = bench::AllocationCounter::count();
        bench::AllocationCounter::SetTrace(trace);
        Engine::Frame(kDt);
        bench::AllocationCounter::SetTrace(false);
        allocations += bench::AllocationCounter::count() - before;
        renderAllocations += renderEnd - renderBegin;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["render_allocs_per_frame"] = static_cast<double>(renderAllocations) / frames;
    state.counters["blast_frames"] = frames;
    state.counters["blasts"] = fired - firedBefore;
    SpecialFired::OnFired.Unsubscribe(token);
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_BlastFrames)->Iterations(kBlastEvery* kMeasuredBlasts)->Unit(benchmark::kMicrosecond);
