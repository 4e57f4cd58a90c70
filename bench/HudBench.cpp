// Heap allocations per frame of the HUD and the wallet boxes in steady play: the counters, the
// star bar and a hearts box counting down toward the next heart, with the records loaded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "AllocationCounter.h"
#include "economy/currency/DialogCoinsBox.h"
#include "economy/inventory/DialogHeartBox.h"
#include "economy/storage/DataManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "session/LevelManager.h"
#include "session/MinimalHud.h"
#include "shared/MainThreadManager.h"
#include "shared/ServiceSettings.h"

using namespace engine;

namespace {

// Frames run before counting starts, so that one-time allocations of the first frames stay out of
// the steady figure.
constexpr int kWarmUpFrames = 120;

void BM_HudFrame(benchmark::State& state) {
    Application::runMode = RunMode::Headless;
    const auto data = std::filesystem::temp_directory_path() / "pondlet-hud-bench";
    // Emptied first, so records left by an earlier run cannot change what is measured.
    std::filesystem::remove_all(data);
    Application::SetPersistentDataPath(data);
    Core::Config::ServiceSettings::Set({});
    Time::Reset();
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<Core::Storage::MainThreadManager>();
    auto* records = managers->AddComponent<Core::Storage::DataManager>();
    SceneManager::LoadSceneNow("level1");
    // Loading the records may take some frames. The wait ends after five even if they are still
    // not loaded.
    for (int i = 0; i < 5 && !records->IsLoaded(); ++i)
        Engine::Frame(Time::fixedDeltaTime);
    // With one heart spent, the hearts box has a next heart to count down to.
    if (auto* r = Core::Storage::DataManager::Instance) r->UserInventory.SpendHeart();
    // Only the run with argument 1 builds the boxes, so the difference between the two rows is
    // their cost.
    if (state.range(0) > 0) {
        GameObject* global = GameObject::Create("Wallet");
        global->AddComponent<Canvas>();
        GameObject::Create("Coins", global)->AddComponent<Core::Currency::DialogCoinsBox>();
        GameObject::Create("Hearts", global)->AddComponent<Core::Inventory::DialogHeartBox>();
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        Engine::Frame(Time::fixedDeltaTime);
    std::uint64_t allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        // The counter is read right around the frame, which leaves the benchmark loop's own
        // allocations out of the sum.
        const std::uint64_t before = bench::AllocationCounter::count();
        Engine::Frame(Time::fixedDeltaTime);
        allocations += bench::AllocationCounter::count() - before;
        ++frames;
    }
    // A mean over the measured frames: 900 allocations in 600 frames give 1.5. The lower bound of
    // 1 avoids dividing by zero when no frame ran.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / std::max(1, frames);
    Engine::Shutdown();
    std::filesystem::remove_all(data);
}

}  // namespace

// 0: the level's HUD alone; 1: with the coins and hearts boxes.
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);
