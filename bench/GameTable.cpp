#include "GameTable.h"

#include <box2d/b2_body.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "BareWorld.h"
#include "GeneratedBoard.h"
#include "PlainCopies.h"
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
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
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

// A moment on the wall clock and on the calling thread's CPU clock (which stands still while the
// thread is not running: a frame's CPU time leaves out what the machine's load takes from it).
struct Stamp {
    Clock::time_point wall;
    double cpu = 0;
};

Stamp Now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return {Clock::now(), static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9};
}

double Seconds(const Stamp& a, const Stamp& b) {
    return Seconds(a.wall, b.wall);
}

double CpuSeconds(const Stamp& a, const Stamp& b) {
    return b.cpu - a.cpu;
}

// Marks points of the engine's frame: after the physics systems step, and the start and end of
// the render pass (a mark system runs its hook where it stands among the systems).
class PhaseMark : public EngineSystem {
  public:
    enum Hook { AfterPhysics, RenderPass };
    PhaseMark(Hook hook, Stamp& at) : hook_(hook), at_(at) {}
    void StepPhysics(float) override {
        if (hook_ == AfterPhysics) at_ = Now();
    }
    void Render() override {
        if (hook_ == RenderPass) at_ = Now();
    }

  private:
    Hook hook_;
    Stamp& at_;
};

struct Marks {
    Stamp physicsEnd, renderBegin, renderEnd;
};

// The bot as the table runs it: its own time in a frame (choosing a chain, dragging along it),
// which stands in for a player's thinking, is kept apart from the game's.
class TimedBot : public AutoPlayer {
  public:
    /// Seconds the bot spent since the last Take, on the wall clock and in CPU time.
    static std::pair<double, double> Take() {
        const std::pair<double, double> t{wall_, cpu_};
        wall_ = cpu_ = 0;
        return t;
    }
    void Update() override {
        const Stamp t0 = Now();
        AutoPlayer::Update();
        const Stamp t1 = Now();
        wall_ += Seconds(t0, t1);
        cpu_ += CpuSeconds(t0, t1);
    }

  private:
    static inline double wall_ = 0, cpu_ = 0;
};

// What Game::Run sets up for a headless level run, with the render pass marked. `mode` Offscreen
// draws every frame into a picture in memory (texts are rasterised), as a screenshot run does.
void StartRun(int level, unsigned long seed, bool bot, const fs::path& assets, Marks& marks,
              RunMode mode = RunMode::Headless) {
    Engine::Shutdown();
    Application::runMode = mode;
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
    Engine::AddSystem(std::make_unique<PhaseMark>(PhaseMark::AfterPhysics, marks.physicsEnd));
    AudioSystem::Ensure();
    Engine::AddSystem(std::make_unique<PhaseMark>(PhaseMark::RenderPass, marks.renderBegin));
    RenderSystem::Install(mode);
    Engine::AddSystem(std::make_unique<PhaseMark>(PhaseMark::RenderPass, marks.renderEnd));
    EventSystem::Install();
    StartupFlow::nextScene = "level" + std::to_string(level);
    SceneManager::LoadSceneNow("startup");
    if (bot) {
        auto* holder = GameObject::Create("AutoPlayer");
        holder->AddComponent<TimedBot>();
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

/// Where one measured frame's play time went, seconds of the main thread's CPU.
struct FrameSplit {
    double play = 0;     ///< the whole frame but the render pass
    double physics = 0;  ///< input, main-thread queue and the physics step
    double scripts = 0;  ///< routines, updates, tweens, late updates
    double after = 0;    ///< end-of-frame routines, destroys, scene loads, audio
    double bot = 0;      ///< the bot's own part of `scripts`
    double step = 0;     ///< Box2D's step of the game's world, by its own (wall) timer
    double bare = 0;     ///< the bare copy's step after this frame (wall)
    std::uint64_t allocations = 0;
};

struct Row {
    std::string scene;
    int balls = 0;
    bool bot = false;
    std::vector<double> play;           ///< seconds per frame, render pass excluded
    std::vector<double> cpu;            ///< the same in CPU seconds of the main thread
    std::vector<double> cpuWithoutBot;  ///< `cpu` less the bot's own CPU time
    std::vector<double> bare;           ///< the bare copy's step beside each frame that stepped
    std::vector<FrameSplit> splits;
    double playTotal = 0, bareTotal = 0, renderTotal = 0, botTotal = 0;
    std::uint64_t stateHash = 1469598103934665603ull;
    std::uint64_t allocations = 0, worstAllocations = 0;
    int restarts = 0;
};

int DynamicBodies(const b2World& w) {
    int n = 0;
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody;
    return n;
}

// Folds every body's pose and velocity into `hash` (FNV-1a over their bits): two builds that play
// alike end a row with the same hash (PONDLET_BENCH_HASH).
void HashWorld(const b2World& w, std::uint64_t& hash) {
    auto fold = [&hash](float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        for (float f : {p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity()})
            fold(f);
    }
}

// PONDLET_BENCH_ONLY=NAME measures only the rows of that scene (profiling one row).
bool Wanted(const std::string& scene) {
    const char* only = std::getenv("PONDLET_BENCH_ONLY");
    return !only || scene == only;
}

Row Measure(const std::string& scene, int level, bool bot, const fs::path& assets, int frames) {
    Row row;
    row.scene = scene;
    row.bot = bot;
    if (!Wanted(scene)) return row;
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
    const bool hash = std::getenv("PONDLET_BENCH_HASH") != nullptr;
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
        TimedBot::Take();
        const Stamp t0 = Now();
        Engine::Frame(Time::fixedDeltaTime);
        const Stamp t1 = Now();
        AllocationCounter::SetTrace(false);
        const auto [botWall, botCpu] = TimedBot::Take();
        const std::uint64_t allocations = AllocationCounter::count() - before;
        const bool stepped = Time::physicsStepCount != steps;
        double bareSeconds = 0;
        if (stepped) {
            const auto b0 = Clock::now();
            bare.Step(std::min(Time::deltaTime, Physics2D::maxStepTime()),
                      Physics2D::velocityIterations(), Physics2D::positionIterations());
            bareSeconds = Seconds(b0, Clock::now());
        }
        ++sinceCopy;
        if (hash) HashWorld(PhysicsSystem::Instance()->world(), row.stateHash);
        if (!counted) continue;
        const double render = Seconds(marks.renderBegin, marks.renderEnd);
        const double play = Seconds(t0, t1) - render;
        row.play.push_back(play);
        const double cpu = CpuSeconds(t0, t1) - CpuSeconds(marks.renderBegin, marks.renderEnd);
        row.cpu.push_back(cpu);
        // PONDLET_BENCH_SLOW_US=N: the monotonic clock span of every frame over N CPU us, to pick
        // a profiler's samples of those frames (perf record -k CLOCK_MONOTONIC).
        static const char* slowEnv = std::getenv("PONDLET_BENCH_SLOW_US");
        if (slowEnv && cpu * 1e6 > std::atof(slowEnv))
            std::fprintf(stderr, "slow-frame %lld %lld %.1f\n",
                         static_cast<long long>(t0.wall.time_since_epoch().count()),
                         static_cast<long long>(t1.wall.time_since_epoch().count()), cpu * 1e6);
        const double step =
            stepped ? PhysicsSystem::Instance()->world().GetProfile().step * 1e-3 : 0.0;
        row.splits.push_back(
            {cpu, CpuSeconds(t0, marks.physicsEnd), CpuSeconds(marks.physicsEnd, marks.renderBegin),
             CpuSeconds(marks.renderEnd, t1), botCpu, step, bareSeconds, allocations});
        row.cpuWithoutBot.push_back(cpu - botCpu);
        if (stepped) row.bare.push_back(bareSeconds);
        row.botTotal += botWall;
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

/// p99 over p50 of `v` (0 when empty).
double Spread(const std::vector<double>& v) {
    const double p50 = Percentile(v, 0.5);
    return p50 > 0 ? Percentile(v, 0.99) / p50 : 0.0;
}

// The worst frames of a row and where their time went (PONDLET_BENCH_WORST=N), beside the
// medians of the same parts over the row.
void PrintWorst(const Row& r, int n) {
    if (!Wanted(r.scene)) return;
    std::vector<FrameSplit> worst = r.splits;
    std::sort(worst.begin(), worst.end(),
              [](const FrameSplit& a, const FrameSplit& b) { return a.play > b.play; });
    if (static_cast<int>(worst.size()) > n) worst.resize(static_cast<std::size_t>(n));
    auto median = [&r](double FrameSplit::*part) {
        std::vector<double> v;
        for (const FrameSplit& f : r.splits)
            v.push_back(f.*part);
        return Percentile(v, 0.5) * 1e6;
    };
    std::fprintf(stderr,
                 "-- worst frames of %s %s, us: play = physics + scripts + after (CPU time); the "
                 "bot's part of scripts (CPU); Box2D's step of the game's world and the bare "
                 "copy's step (wall)\n",
                 r.scene.c_str(), r.bot ? "bot" : "idle");
    std::fprintf(stderr,
                 "   %8.1f = %8.1f + %8.1f + %8.1f   bot %7.1f   box2d %7.1f   bare %7.1f   "
                 "(medians)\n",
                 median(&FrameSplit::play), median(&FrameSplit::physics),
                 median(&FrameSplit::scripts), median(&FrameSplit::after), median(&FrameSplit::bot),
                 median(&FrameSplit::step), median(&FrameSplit::bare));
    for (const FrameSplit& f : worst)
        std::fprintf(stderr,
                     "   %8.1f = %8.1f + %8.1f + %8.1f   bot %7.1f   box2d %7.1f   bare %7.1f   "
                     "%llu allocations\n",
                     f.play * 1e6, f.physics * 1e6, f.scripts * 1e6, f.after * 1e6, f.bot * 1e6,
                     f.step * 1e6, f.bare * 1e6, static_cast<unsigned long long>(f.allocations));
}

void PrintRow(const Row& r) {
    if (!Wanted(r.scene)) return;
    const double n = std::max<double>(1, static_cast<double>(r.play.size()));
    const double p50 = Percentile(r.play, 0.5), p99 = Percentile(r.play, 0.99);
    auto ratio = [&r](double play) { return r.bareTotal > 0 ? play / r.bareTotal : 0.0; };
    std::printf(
        "| %-10s | %5d | %-5s | %8.1f | %8.1f | %6.2f | %9.2f | %10.2f | %6.1f | %8.1f | %10.2f | "
        "%9.1f | %5.2f | %10.2f | %8.2f | %5llu |\n",
        r.scene.c_str(), r.balls, r.bot ? "bot" : "idle", p50 * 1e6, p99 * 1e6,
        p50 > 0 ? p99 / p50 : 0.0, Spread(r.cpu), Spread(r.cpuWithoutBot), r.botTotal / n * 1e6,
        r.bareTotal / n * 1e6, Spread(r.bare), r.renderTotal / n * 1e6, ratio(r.playTotal),
        ratio(r.playTotal - r.botTotal), static_cast<double>(r.allocations) / n,
        static_cast<unsigned long long>(r.worstAllocations));
    if (std::getenv("PONDLET_BENCH_HASH"))
        std::fprintf(stderr, "-- state of %s %s: %016llx\n", r.scene.c_str(),
                     r.bot ? "bot" : "idle", static_cast<unsigned long long>(r.stateHash));
}

// Start of the program's work to the end of the first frame of level 1, as a run starts; and to
// the moment every sound loaded by then has its samples (they are made on worker threads).
std::pair<double, double> StartUpSeconds(const fs::path& assets) {
    Marks marks;
    const auto t0 = Clock::now();
    StartRun(1, 1, false, assets, marks);
    for (int i = 0; i < 600 && !SceneManager::activeSceneName().starts_with("level"); ++i)
        Engine::Frame(Time::fixedDeltaTime);
    Engine::Frame(Time::fixedDeltaTime);
    const double s = Seconds(t0, Clock::now());
    AudioClip::WaitForAll();
    const double sounds = Seconds(t0, Clock::now());
    EndRun();
    return {s, sounds};
}

// Live heap after the first and after the last of `cycles` cycles of one run; a cycle plays each
// shipped level a while with the bot and moves on to the next, as the game loads levels.
// With `mode` Offscreen every frame is drawn, so texts are rasterised and uploaded as in a window.
std::pair<std::size_t, std::size_t> HeapOverCycles(const fs::path& assets, int cycles, RunMode mode,
                                                   int framesPerLevel) {
    int levels = 0;
    while (Resources::Exists("Levels/level" + std::to_string(levels + 1)))
        ++levels;
    std::size_t first = 0, last = 0;
    Marks marks;
    StartRun(1, 1, true, assets, marks, mode);
    for (int c = 0; c < cycles; ++c) {
        for (int level = 1; level <= levels; ++level) {
            if (c > 0 || level > 1) {
                SceneManager::LoadScene("level" + std::to_string(level));
                Engine::Frame(Time::fixedDeltaTime);
            }
            Engine::RunFrames(framesPerLevel);
        }
        (c == 0 ? first : last) = AllocationCounter::liveBytes();
        if (std::getenv("PONDLET_BENCH_CYCLES"))
            std::fprintf(
                stderr, "-- cycle %d: heap %.2f MB, %zu texts (%.2f MB of pixels), %zu faces\n",
                c + 1, static_cast<double>(AllocationCounter::liveBytes()) / 1e6, TextCache::size(),
                static_cast<double>(TextCache::rasterBytes()) / 1e6, Font::openFaces());
    }
    EndRun();
    return {first, last};
}

struct RenderRow {
    int balls = 0, frames = 0;
    double game = 0, plain = 0;  ///< seconds per frame
};

// The render pass of the game drawing offscreen (draw list built and drawn), against plain
// copies of the same sprites (PlainCopies) drawn from the same list, frame by frame.
RenderRow MeasureRender(const fs::path& assets, int frames) {
    RenderRow row;
    Marks marks;
    StartRun(1, 1, true, assets, marks, RunMode::Offscreen);
    if (!WarmUp()) {
        EndRun();
        return row;
    }
    row.balls = DynamicBodies(PhysicsSystem::Instance()->world());
    PlainCopies plain(RenderSystem::instance()->width(), RenderSystem::instance()->height());
    for (int i = 0; i < frames; ++i) {
        Engine::Frame(Time::fixedDeltaTime);
        const DrawList& list = RenderSystem::lastDrawList();
        plain.Upload(list);
        const Stamp p0 = Now();
        plain.Draw(list);
        row.plain += Seconds(p0, Now());
        row.game += Seconds(marks.renderBegin, marks.renderEnd);
        ++row.frames;
    }
    EndRun();
    if (row.frames > 0) {
        row.game /= row.frames;
        row.plain /= row.frames;
    }
    return row;
}
}  // namespace

void RunGameTable(const GameTableOptions& options) {
    Debug::SetMinimumLevel(LogLevel::Error);
    GameLayers::Register();
    const fs::path assets = Application::assetsPath();
    const auto [startUp, soundsReady] = StartUpSeconds(assets);
    const char* worstEnv = std::getenv("PONDLET_BENCH_WORST");
    const int worst = worstEnv ? std::atoi(worstEnv) : 0;

    std::vector<Row> rows;
    for (int level = 1; Resources::Exists("Levels/level" + std::to_string(level)); ++level)
        rows.push_back(
            Measure("level" + std::to_string(level), level, true, assets, options.frames));
    RenderRow render;
    for (int balls : {100, 200, 300, 400}) {
        GeneratedBoard board(balls);
        for (bool bot : {false, true})
            rows.push_back(
                Measure("board" + std::to_string(balls), 1, bot, board.assets(), options.frames));
        if (balls == 300 && Wanted("render"))
            render = MeasureRender(board.assets(), options.renderFrames);
        Application::SetAssetsPath(assets);
        Resources::ClearCache();
    }
    if (worst > 0)
        for (const Row& r : rows)
            PrintWorst(r, worst);
    const bool heap = Wanted("heap");
    const auto [heapFirst, heapLast] =
        heap ? HeapOverCycles(assets, options.cycles, RunMode::Headless, 300)
             : std::pair<std::size_t, std::size_t>{0, 0};
    Application::SetAssetsPath(assets);
    Resources::ClearCache();
    const auto [drawnFirst, drawnLast] =
        heap && options.drawnCycles > 0
            ? HeapOverCycles(assets, options.drawnCycles, RunMode::Offscreen,
                             options.drawnFramesPerLevel)
            : std::pair<std::size_t, std::size_t>{0, 0};
    Application::SetAssetsPath(assets);
    Resources::ClearCache();

    std::printf(
        "\nPlay frame (physics, contacts, components, routines; render pass apart) against a bare "
        "Box2D copy\nof the same world stepped in the same run; %d measured frames a row, "
        "times in microseconds.\n\n",
        options.frames);
    std::printf(
        "| scene      | balls | play  |  p50 us  |  p99 us  | p99/50 | cpu 99/50 | 99/50 -bot "
        "| bot us |  bare us | bare 99/50 | render us | ratio | ratio -bot | allocs/f | worst "
        "|\n");
    std::printf(
        "|------------|-------|-------|----------|----------|--------|-----------|------------"
        "|--------|----------|------------|-----------|-------|------------|----------|-------"
        "|\n");
    for (const Row& r : rows)
        PrintRow(r);
    std::printf(
        "\nrender pass drawn offscreen, %d balls, bot, %d frames: %.1f us a frame; plain copies "
        "of the same sprites %.1f us; ratio %.2f\n",
        render.balls, render.frames, render.game * 1e6, render.plain * 1e6,
        render.plain > 0 ? render.game / render.plain : 0.0);
    std::printf("\nstart-up to the first level frame: %.3f s (every sound synthesised: %.3f s)\n",
                startUp, soundsReady);
    auto heapLine = [](const char* what, int cycles, std::size_t first, std::size_t last) {
        std::printf("heap after %d level cycles / after 1, %s: %.3f (%.1f MB / %.1f MB)\n", cycles,
                    what, first ? static_cast<double>(last) / static_cast<double>(first) : 0.0,
                    static_cast<double>(last) / 1e6, static_cast<double>(first) / 1e6);
    };
    heapLine("headless", options.cycles, heapFirst, heapLast);
    if (options.drawnCycles > 0)
        heapLine("drawn offscreen (texts rasterised)", options.drawnCycles, drawnFirst, drawnLast);
    std::fflush(stdout);
}

}  // namespace bench
