// A frame of the engine (physics step, contact delivery, component updates; no drawing) against
// bare Box2D stepping the same bodies with the same settings, measured side by side in one run.
//
// N balls (one unit across, mass 1) are dropped in a tall walled box and stepped for 3000 frames
// of 1/60 s. Each frame times one engine frame and one bare step. Counters:
//   engine_us, bare_us   mean cost per frame over the whole run
//   ratio                engine_us / bare_us
//   allocs_per_frame     heap allocations per engine frame over the last 2000 frames
//   awake                bodies still awake at the end (the pile settles and sleeps)
//   settled_engine/bare  frame at which every ball slept in each world (-1: never); the two
//                        piles are the same bodies but diverge chaotically, so they settle at
//                        different times and the sleeping variant's ratio varies with that
// The "Awake" variant turns sleeping off, so every contact keeps being solved and delivered.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr int kFrames = 3000;
constexpr int kSteadyFrom = 1000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kHalfWidth = 5.0f;
constexpr float kHeight = 80.0f;
constexpr float kFriction = 0.4f;
constexpr float kAngularDamping = 0.05f;            // Rigidbody2D's default angular drag
constexpr float kDensity = 1.0f / (b2_pi * 0.25f);  // mass 1

// What a game component on a ball does every frame: read its body, count its landings.
class BallProbe : public Component {
  public:
    int hits = 0;
    float speed = 0;
    void Awake() override { rb_ = GetComponent<Rigidbody2D>(); }
    void Update() override { speed = rb_->velocity().magnitude(); }
    void OnCollisionEnter2D(const Collision2D& c) override { hits += c.contactCount(); }

  private:
    Rigidbody2D* rb_ = nullptr;
};

std::vector<Vector2> Layout(int n) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
    std::vector<Vector2> out;
    const int perRow = 8;
    for (int i = 0; i < n; ++i)
        out.push_back({-3.85f + 1.1f * static_cast<float>(i % perRow) + jitter(rng),
                       1.0f + 1.1f * static_cast<float>(i / perRow)});
    return out;
}

const std::vector<Vector2> kWalls{
    {-kHalfWidth, kHeight}, {-kHalfWidth, 0}, {kHalfWidth, 0}, {kHalfWidth, kHeight}};

void BuildEngineScene(int n, bool sleep) {
    Application::runMode = RunMode::Headless;
    Time::Reset();
    Physics2D::ResetForTests();
    PhysicsSystem::Ensure();
    GameObject* box = GameObject::Create("box");
    box->AddComponent<EdgeCollider2D>()->SetPoints(kWalls);
    Physics2D::SyncTransforms();  // walls first, as in the bare world: the same Box2D order
    for (Vector2 p : Layout(n)) {
        GameObject* ball = GameObject::Create("ball");
        ball->transform().SetPosition(p);
        auto* rb = ball->AddComponent<Rigidbody2D>();
        if (!sleep) rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
        // Mass from density, computed as Box2D does in the bare world: the same numbers.
        rb->SetUseAutoMass(true);
        auto* collider = ball->AddComponent<CircleCollider2D>();
        collider->SetFriction(kFriction);
        collider->SetDensity(kDensity);
        ball->AddComponent<BallProbe>();
    }
}

std::unique_ptr<b2World> BuildBareWorld(int n, bool sleep) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef wallDef;
    b2Body* walls = world->CreateBody(&wallDef);
    for (size_t i = 0; i + 1 < kWalls.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided({kWalls[i].x, kWalls[i].y}, {kWalls[i + 1].x, kWalls[i + 1].y});
        b2FixtureDef fd;
        fd.shape = &edge;
        fd.friction = kFriction;
        walls->CreateFixture(&fd);
    }
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    for (Vector2 p : Layout(n)) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(p.x, p.y);
        bd.angularDamping = kAngularDamping;
        bd.allowSleep = sleep;
        b2Body* body = world->CreateBody(&bd);
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = kDensity;
        fd.friction = kFriction;
        body->CreateFixture(&fd);
    }
    return world;
}

int AwakeBodies(const b2World& world) {
    int n = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody && b->IsAwake();
    return n;
}

void RunFrames(benchmark::State& state, bool sleep) {
    const int n = static_cast<int>(state.range(0));
    BuildEngineScene(n, sleep);
    auto bare = BuildBareWorld(n, sleep);
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, bareSeconds = 0;
    std::uint64_t steadyAllocations = 0;
    int frame = 0, engineSettled = -1, bareSettled = -1;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCounter::count();
        const auto t0 = Clock::now();
        Engine::Frame(kDt);
        const auto t1 = Clock::now();
        const std::uint64_t allocations = bench::AllocationCounter::count() - before;
        bare->Step(kDt, 8, 3);
        const auto t2 = Clock::now();
        const double engineFrame = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += engineFrame;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        if (frame >= kSteadyFrom) steadyAllocations += allocations;
        state.SetIterationTime(engineFrame);
        if (sleep && frame % 10 == 0) {
            if (engineSettled < 0 && AwakeBodies(PhysicsSystem::Instance()->world()) == 0)
                engineSettled = frame;
            if (bareSettled < 0 && AwakeBodies(*bare) == 0) bareSettled = frame;
        }
        ++frame;
    }
    state.counters["engine_us"] = engineSeconds / frame * 1e6;
    state.counters["bare_us"] = bareSeconds / frame * 1e6;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.counters["allocs_per_frame"] =
        static_cast<double>(steadyAllocations) / std::max(1, frame - kSteadyFrom);
    state.counters["awake"] = AwakeBodies(PhysicsSystem::Instance()->world());
    if (sleep) {
        state.counters["settled_engine"] = engineSettled;
        state.counters["settled_bare"] = bareSettled;
    }
    Engine::Shutdown();
}

void BM_PhysicsFrame(benchmark::State& state) {
    RunFrames(state, true);
}

void BM_PhysicsFrameAwake(benchmark::State& state) {
    RunFrames(state, false);
}

// What the chain selection pays per cast: a line cast and a circle overlap over a settled pile,
// with the caller's vectors reused, and with or without syncing moved transforms first.
void BM_Queries(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool autoSync = state.range(1) != 0;
    BuildEngineScene(n, true);
    for (int i = 0; i < 600; ++i)
        Engine::Frame(kDt);
    Physics2D::SetAutoSyncTransforms(autoSync);
    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> overlaps;
    const std::uint64_t before = bench::AllocationCounter::count();
    for (auto _ : state) {
        Physics2D::LinecastAll({-4, 1}, {4, 6}, hits);
        Physics2D::OverlapCircleAll({0, 3}, 1.2f, overlaps);
        benchmark::DoNotOptimize(hits.data());
        benchmark::DoNotOptimize(overlaps.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size() + overlaps.size());
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCounter::count() - before) /
                           static_cast<double>(state.iterations()));
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_Queries)
    ->Args({400, 0})
    ->Args({400, 1})
    ->ArgNames({"balls", "autoSync"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsFrame)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsFrameAwake)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
