// Box2D's solver asks the engine for what its fixed stack cannot hold (an island of a few hundred
// touching balls, at every step): once the first steps have been taken, stepping allocates
// nothing, not even while another world is built and torn down beside it (the benchmark's bare
// copy), and the blocks go back to the heap with the last world. The solver's part is checked
// through the engine's own counts in every build, and at malloc where the build counts.
#include "engine/physics/Box2DMemory.h"

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cstdint>
#include <memory>

#include "AllocationCounter.h"

using engine::Box2DMemory::stats;

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kSettle = 120;  ///< steps for the pile to come to rest: its contacts stop growing

/// `balls` balls one unit across, packed in rows of 15 into an open box, never sleeping: one
/// island of them all, touching.
std::unique_ptr<b2World> Pile(int balls) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world->SetAllowSleeping(false);
    b2BodyDef ground;
    b2Body* box = world->CreateBody(&ground);
    b2EdgeShape side;
    side.SetTwoSided({-8, 0}, {8, 0});
    box->CreateFixture(&side, 0);
    side.SetTwoSided({-8, 0}, {-8, 40});
    box->CreateFixture(&side, 0);
    side.SetTwoSided({8, 0}, {8, 40});
    box->CreateFixture(&side, 0);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    for (int i = 0; i < balls; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(-7.0f + static_cast<float>(i % 15), 0.5f + static_cast<float>(i / 15));
        world->CreateBody(&bd)->CreateFixture(&circle, 1.0f);
    }
    return world;
}

void Step(b2World& world, int steps) {
    for (int i = 0; i < steps; ++i)
        world.Step(kDt, 8, 3);
}

TEST(Box2DMemoryTest, TheSolverOfABigIslandAllocatesNothingOnceWarm) {
    const int liveBefore = stats().live;
    {
        auto world = Pile(300);
        ASSERT_GT(stats().live, liveBefore) << "Box2D does not take its blocks from the engine";
        Step(*world, kSettle);
        const auto warm = stats();
        const std::uint64_t mallocs = bench::AllocationCounter::count();
        Step(*world, 300);
        const std::uint64_t made = bench::AllocationCounter::count() - mallocs;
        EXPECT_EQ(stats().fromMalloc, warm.fromMalloc);
        EXPECT_GT(stats().reused, warm.reused) << "the island fitted the solver's own stack";
        if (bench::AllocationCounter::available()) {
            EXPECT_EQ(made, 0u);
        }
    }
    EXPECT_EQ(stats().live, liveBefore);
    if (liveBefore == 0) {
        EXPECT_EQ(stats().kept, 0) << "the last world kept blocks after it";
    }
}

// A world torn down frees its many small blocks at once: they do not push out the solver's.
TEST(Box2DMemoryTest, AWorldTornDownBesideKeepsTheSolversBlocks) {
    auto world = Pile(300);
    Step(*world, kSettle);
    for (int copy = 0; copy < 3; ++copy) {
        auto beside = Pile(400);
        Step(*beside, 2);
    }
    const auto warm = stats();
    Step(*world, 60);
    EXPECT_EQ(stats().fromMalloc, warm.fromMalloc);
    EXPECT_GT(stats().reused, warm.reused);
}

}  // namespace
