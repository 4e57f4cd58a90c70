#include "GameTable.h"

#include <box2d/b2_body.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BareWorld.h"
#include "GeneratedBoard.h"
#include "app/AutoPlayer.h"
#include "app/StartupFlow.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "session/LevelManager.h"
#include "shared/GameLayers.h"
#include "shared/MainThreadManager.h"

using namespace engine;

namespace bench {

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 120;  ///< after the level starts: pools and caches fill
constexpr int kCopyEvery = 30;    ///< frames between fresh bare copies of the game's world

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Marks the start and end of the render pass inside the engine's frame.
class RenderMark : public EngineSystem {
  public:
    explicit RenderMark(Clock::time_point& at) : at_(at) {}
    void Render() override { at_ = Clock::now(); }

  private:
    Clock::time_point& at_;
};

struct Marks {
    Clock::time_point renderBegin, renderEnd;
};

// What Game::Run sets up for a headless level run, with the render pass marked.
void StartRun(int level, unsigned long seed, bool bot, const fs::path& assets, Marks& marks) {
    Engine::Shutdown();
    Application::runMode = RunMode::Headless;
    Application::quitRequested = false;
    Application::SetAssetsPath(assets);
    Resources::ClearCache();
    static int runs = 0;
    Application::SetPersistentDataPath(fs::temp_directory_path() /
                                       ("pondlet-bench-" + std::to_string(::getpid())) /
                                       std::to_string(++runs));
    Random::InitState(seed);
    Time::Reset();
    InputSystem::Ensure();
    PhysicsSystem::Ensure();
    AudioSystem::Ensure();
    Engine::AddSystem(std::make_unique<RenderMark>(marks.renderBegin));
    RenderSystem::Install(RunMode::Headless);
    Engine::AddSystem(std::make_unique<RenderMark>(marks.renderEnd));
    EventSystem::Install();
    StartupFlow::nextScene = "level" + std::to_string(level);
    SceneManager::LoadSceneNow("startup");
    if (bot) {
        auto* holder = GameObject::Create("AutoPlayer");
        holder->AddComponent<AutoPlayer>();
        GameObject::DontDestroyOnLoad(holder);
    }
}

void EndRun() {
    Application::NotifyQuit();
    Core::Storage::MainThreadManager::Drain();
    Engine::Shutdown();
}

bool Playing() {
    LevelManager* lm = LevelManager::Instance;
    return lm && SceneManager::activeSceneName().starts_with("level") &&
           lm->gameStatus() == GameState::Playing;
}

bool Decided() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return false;
    const GameState s = lm->gameStatus();
    return s == GameState::Win || s == GameState::PreFailed || s == GameState::GameOver;
}

// Runs frames until the level plays, then the warm-up; false when it never started.
bool WarmUp() {
    for (int i = 0; i < 600 && !Playing(); ++i)
        Engine::Frame(Time::fixedDeltaTime);
    if (!Playing()) return false;
    Engine::RunFrames(kWarmFrames);
    return true;
}

struct Row {
    std::string scene;
    int balls = 0;
    bool bot = false;
    std::vector<double> play;  ///< seconds per frame, render pass excluded
    double playTotal = 0, bareTotal = 0, renderTotal = 0;
    std::uint64_t allocations = 0, worstAllocations = 0;
    int restarts = 0;
};

int DynamicBodies(const b2World& w) {
    int n = 0;
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody;
    return n;
}

Row Measure(const std::string& scene, int level, bool bot, const fs::path& assets, int frames) {
    Row row;
    row.scene = scene;
    row.bot = bot;
    Marks marks;
    const bool trace = std::getenv("PONDLET_BENCH_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "-- row %s %s\n", scene.c_str(), bot ? "bot" : "idle");
    unsigned long seed = 1;
    StartRun(level, seed, bot, assets, marks);
    if (!WarmUp()) {
        std::fprintf(stderr, "bench: %s never started playing\n", scene.c_str());
        EndRun();
        return row;
    }
    BareWorld bare;
    int sinceCopy = kCopyEvery;
    row.balls = DynamicBodies(PhysicsSystem::Instance()->world());
    while (static_cast<int>(row.play.size()) < frames) {
        if (Decided()) {
            StartRun(level, ++seed, bot, assets, marks);
            ++row.restarts;
            if (!WarmUp()) break;
            sinceCopy = kCopyEvery;
        }
        b2World& world = PhysicsSystem::Instance()->world();
        if (sinceCopy >= kCopyEvery) {
            bare.CopyFrom(world);
            bare.Step(Time::fixedDeltaTime, Physics2D::velocityIterations(),
                      Physics2D::positionIterations());
            sinceCopy = 0;
        }
        const bool counted = Playing();
        const long steps = Time::physicsStepCount;
        const std::uint64_t before = AllocationCounter::count();
        AllocationCounter::SetTrace(trace && counted);
        const auto t0 = Clock::now();
        Engine::Frame(Time::fixedDeltaTime);
        const auto t1 = Clock::now();
        AllocationCounter::SetTrace(false);
        const std::uint64_t allocations = AllocationCounter::count() - before;
        double bareSeconds = 0;
        if (Time::physicsStepCount != steps) {
            const auto b0 = Clock::now();
            bare.Step(std::min(Time::deltaTime, Physics2D::maxStepTime()),
                      Physics2D::velocityIterations(), Physics2D::positionIterations());
            bareSeconds = Seconds(b0, Clock::now());
        }
        ++sinceCopy;
        if (!counted) continue;
        const double render = Seconds(marks.renderBegin, marks.renderEnd);
        const double play = Seconds(t0, t1) - render;
        row.play.push_back(play);
        row.playTotal += play;
        row.renderTotal += render;
        row.bareTotal += bareSeconds;
        row.allocations += allocations;
        row.worstAllocations = std::max(row.worstAllocations, allocations);
    }
    EndRun();
    return row;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

void PrintRow(const Row& r) {
    const double n = std::max<double>(1, static_cast<double>(r.play.size()));
    const double p50 = Percentile(r.play, 0.5), p99 = Percentile(r.play, 0.99);
    std::printf(
        "| %-10s | %5d | %-5s | %8.1f | %8.1f | %6.2f | %8.1f | %8.1f | %5.2f | %8.2f | %5llu |\n",
        r.scene.c_str(), r.balls, r.bot ? "bot" : "idle", p50 * 1e6, p99 * 1e6,
        p50 > 0 ? p99 / p50 : 0.0, r.bareTotal / n * 1e6, r.renderTotal / n * 1e6,
        r.bareTotal > 0 ? r.playTotal / r.bareTotal : 0.0, static_cast<double>(r.allocations) / n,
        static_cast<unsigned long long>(r.worstAllocations));
}

// Start of the program's work to the end of the first frame of level 1, as a run starts.
double StartUpSeconds(const fs::path& assets) {
    Marks marks;
    const auto t0 = Clock::now();
    StartRun(1, 1, false, assets, marks);
    for (int i = 0; i < 600 && !SceneManager::activeSceneName().starts_with("level"); ++i)
        Engine::Frame(Time::fixedDeltaTime);
    Engine::Frame(Time::fixedDeltaTime);
    const double s = Seconds(t0, Clock::now());
    EndRun();
    return s;
}

// Live heap after the first and after the last of `cycles` cycles of one run; a cycle plays each
// shipped level a while with the bot and moves on to the next, as the game loads levels.
std::pair<std::size_t, std::size_t> HeapOverCycles(const fs::path& assets, int cycles) {
    int levels = 0;
    while (Resources::Exists("Levels/level" + std::to_string(levels + 1)))
        ++levels;
    std::size_t first = 0, last = 0;
    Marks marks;
    StartRun(1, 1, true, assets, marks);
    for (int c = 0; c < cycles; ++c) {
        for (int level = 1; level <= levels; ++level) {
            if (c > 0 || level > 1) {
                SceneManager::LoadScene("level" + std::to_string(level));
                Engine::Frame(Time::fixedDeltaTime);
            }
            Engine::RunFrames(300);
        }
        (c == 0 ? first : last) = AllocationCounter::liveBytes();
    }
    EndRun();
    return {first, last};
}
}  // namespace

void RunGameTable(const GameTableOptions& options) {
    Debug::SetMinimumLevel(LogLevel::Error);
    GameLayers::Register();
    const fs::path assets = Application::assetsPath();
    const double startUp = StartUpSeconds(assets);

    std::vector<Row> rows;
    for (int level = 1; Resources::Exists("Levels/level" + std::to_string(level)); ++level)
        rows.push_back(
            Measure("level" + std::to_string(level), level, true, assets, options.frames));
    for (int balls : {100, 200, 300, 400}) {
        GeneratedBoard board(balls);
        for (bool bot : {false, true})
            rows.push_back(
                Measure("board" + std::to_string(balls), 1, bot, board.assets(), options.frames));
        Application::SetAssetsPath(assets);
        Resources::ClearCache();
    }
    const auto [heapFirst, heapLast] = HeapOverCycles(assets, options.cycles);
    Application::SetAssetsPath(assets);
    Resources::ClearCache();

    std::printf(
        "\nPlay frame (physics, contacts, components, routines; render pass apart) against a bare "
        "Box2D copy\nof the same world stepped in the same run; %d measured frames a row, "
        "times in microseconds.\n\n",
        options.frames);
    std::printf(
        "| scene      | balls | play  |  p50 us  |  p99 us  | p99/50 |  bare us | render us "
        "| ratio | allocs/f | worst |\n");
    std::printf(
        "|------------|-------|-------|----------|----------|--------|----------|-----------"
        "|-------|----------|-------|\n");
    for (const Row& r : rows)
        PrintRow(r);
    std::printf("\nstart-up to the first level frame: %.3f s\n", startUp);
    std::printf("heap after %d level cycles / after 1: %.3f (%.1f MB / %.1f MB)\n", options.cycles,
                heapFirst ? static_cast<double>(heapLast) / static_cast<double>(heapFirst) : 0.0,
                static_cast<double>(heapLast) / 1e6, static_cast<double>(heapFirst) / 1e6);
    std::fflush(stdout);
}

}  // namespace bench
