/*
 * Tests how a generator refills the board. It first checks the arithmetic of a refill alone, then
 * runs a real generator against a pool and a playing session. What is owed stands in
 * destroyCounter, GenerateItems turns a share of it into timed spawns, and the counter falls as
 * balls appear. The later tests cover where a ball is placed between the outline walls, the state
 * it starts in and the trigger zone around the generator.
 */
#include "session/GeneratorItems.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/VisibilityListener.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "session/LevelManager.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"
#include "support/EngineTest.h"

// Inputs and result of one count: the items owed, those already on screen, and the share this
// generator takes.
struct SpawnCountCase {
    const char* name;
    int owed, visible;
    float frac;
    int expected;
};

class SpawnCountTest : public ::testing::TestWithParam<SpawnCountCase> {};

// The room left is 50 minus the visible items, never below zero, and the smaller of room and debt
// is multiplied by the share. With 10 owed and 48 visible, 2 remain.
TEST_P(SpawnCountTest, CapsAtFiftyOnScreenThenTakesTheShareRoundedHalfToEven) {
    const auto& c = GetParam();
    EXPECT_EQ(GeneratorItems::SpawnCount(c.owed, c.visible, c.frac), c.expected);
}

// The halves tell rounding to even from other roundings. 2.5 gives 2 where rounding up would give
// 3, and 3.5 gives 4 where cutting off would give 3.
INSTANTIATE_TEST_SUITE_P(Generators, SpawnCountTest,
                         ::testing::Values(SpawnCountCase{"ScreenNearlyFull", 10, 48, 1.0f, 2},
                                           SpawnCountCase{"HalfOfFiveIsTwo", 5, 0, 0.5f, 2},
                                           SpawnCountCase{"HalfOfSevenIsFour", 7, 0, 0.5f, 4},
                                           SpawnCountCase{"HalfOfOneIsNone", 1, 0, 0.5f, 0},
                                           SpawnCountCase{"HalfOfThreeIsTwo", 3, 0, 0.5f, 2},
                                           SpawnCountCase{"ScreenFull", 10, 50, 1.0f, 0},
                                           SpawnCountCase{"MoreThanFullNeverNegative", 10, 57, 1.0f,
                                                          0},
                                           SpawnCountCase{"OwingNothing", 0, 0, 1.0f, 0},
                                           SpawnCountCase{"NegativeOwed", -3, 0, 1.0f, 0},
                                           SpawnCountCase{"PlentyOfRoom", 12, 10, 1.0f, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

using namespace engine;
using nlohmann::json;

// A board 8 wide between two outline walls, a pool of plain balls and a session that plays.
class GeneratorItemsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A static count that outlives a test; a value left over from another one would shrink
        // every refill here.
        VisibilityListener::visibleItems = 0;
        WriteAsset("Settings/GameSettingsScriptable.json", "{}");
        // The tests ask the pool for "Item", which is this ball's tag and layer but neither its
        // name nor its pool's name.
        WriteAsset("Prefabs/Ball.json", json{{"name", "Ball"},
                                             {"tag", "Item"},
                                             {"layer", "Item"},
                                             {"components",
                                              {{{"type", "Rigidbody2D"}},
                                               {{"type", "CircleCollider2D"}, {"radius", 0.49}},
                                               {{"type", "IPoolableComponent"}}}}}
                                            .dump());
        WriteAsset("Settings/PoolSettings.json", json{{"itemsToPool",
                                                       {{{"objectToPool", "Prefabs/Ball"},
                                                         {"poolName", "Balls"},
                                                         {"amountToPool", 20},
                                                         {"shouldExpand", true}}}}}
                                                     .dump());
        // The assets above must be on disk before these components start, since they read their
        // settings from them.
        session = GameObject::Create("Session")->AddComponent<LevelManager>();
        pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        Frames(1);
        // Set after the first frame, so the manager's own start cannot replace it. Outside Playing
        // the generator spawns nothing.
        session->SetGameStatus(GameState::Playing);
    }

    // Stands for the board's outline: an edge collider on the Border layer. Walls must exist
    // before Generator is called, because the generator looks for them in its first frame.
    static GameObject* Wall(const std::vector<Vector2>& points) {
        auto* wall = GameObject::Create("Outline");
        wall->SetLayer(LayerMask::NameToLayer("Border"));
        wall->AddComponent<EdgeCollider2D>()->SetPoints(points);
        return wall;
    }
    // The share is set before the frame runs, so the generator never lives through a frame with a
    // different one.
    static GeneratorItems* Generator(Vector2 at, float frac = 1.0f) {
        auto* g = GameObject::Create("Generator");
        g->transform().SetPosition(at);
        auto* gen = g->AddComponent<GeneratorItems>();
        gen->fracAmount = frac;
        Frames(1);  // its first frame finds the walls
        return gen;
    }
    // Counts the pool's active objects, so a ball switched off again no longer counts. Empty slots
    // are skipped.
    int Spawned() const {
        int n = 0;
        for (auto& o : pool->pooledObjects)
            n += o && o->activeSelf();
        return n;
    }
    // Rounds to whole frames at 60 per second, so 0.25 s is 15 frames, and a product such as 2.1 *
    // 60 cannot lose a frame to float error.
    static void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

    LevelManager* session = nullptr;
    ObjectPooler* pool = nullptr;
};

// Room for two is left below fifty, so two of the ten are spawned and the other eight stay owed.
TEST_F(GeneratorItemsTest, NearlyFullScreenSpawnsOnlyUpToFifty) {
    auto* gen = Generator({0, 10});
    gen->destroyCounter = 10;
    VisibilityListener::visibleItems = 48;
    gen->GenerateItems(0);
    Seconds(3);
    EXPECT_EQ(Spawned(), 2);
    EXPECT_EQ(gen->destroyCounter, 8);
}

// Half of five is 2.5, which rounds to the even 2. The rest is not dropped but stays in the
// counter for a later refill.
TEST_F(GeneratorItemsTest, HalfShareOfFiveSpawnsTwoAndStillOwesThree) {
    auto* gen = Generator({0, 10}, 0.5f);
    gen->destroyCounter = 5;
    gen->GenerateItems(0);
    Seconds(3);
    EXPECT_EQ(Spawned(), 2);
    EXPECT_EQ(gen->destroyCounter, 3);
}

TEST_F(GeneratorItemsTest, SpawnsOneItemEveryFifthOfASecond) {
    auto* gen = Generator({0, 10});
    gen->destroyCounter = 3;
    gen->GenerateItems(0);
    // 11 frames are 0.18 s, so even the first item waits its fifth of a second. The next steps
    // reach 0.22 s and 0.42 s, each just past a further spawn.
    Frames(11);
    EXPECT_EQ(Spawned(), 0);
    Frames(2);
    EXPECT_EQ(Spawned(), 1);
    Frames(12);
    EXPECT_EQ(Spawned(), 2);
    Seconds(1);
    EXPECT_EQ(Spawned(), 3);
    EXPECT_EQ(gen->destroyCounter, 0);
}

// A request made in another state has no effect on the debt, so the same four can be spawned by a
// new request once play resumes.
TEST_F(GeneratorItemsTest, SpawnsNothingOutsidePlayingAndKeepsWhatIsOwed) {
    auto* gen = Generator({0, 10});
    gen->destroyCounter = 4;
    for (GameState s : {GameState::WaitForPopup, GameState::PreWinAnimations, GameState::Pause}) {
        session->SetGameStatus(s);
        gen->GenerateItems(0);
        Seconds(1);
    }
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(gen->destroyCounter, 4);
    session->SetGameStatus(GameState::Playing);
    gen->GenerateItems(0);
    Seconds(2);
    EXPECT_EQ(Spawned(), 4);
}

TEST_F(GeneratorItemsTest, ARefillAskedForWhileOneRunsAddsToItInsteadOfDoublingIt) {
    auto* gen = Generator({0, 10});
    gen->destroyCounter = 4;
    gen->GenerateItems(0);
    // 15 frames, enough for the first spawn at 0.2 s but not the second, so the next request
    // arrives in the middle of a refill.
    Seconds(0.25f);
    ASSERT_EQ(Spawned(), 1);
    gen->GenerateItems(0);  // nothing new is owed
    Seconds(3);
    EXPECT_EQ(Spawned(), 4);
    EXPECT_EQ(gen->destroyCounter, 0);

    gen->destroyCounter = 2;
    gen->GenerateItems(0);
    Seconds(0.25f);
    // Added rather than assigned, because part of the first two may still be owed. In the end 4 +
    // 2 + 3 = 9 balls are out.
    gen->destroyCounter += 3;  // three more destroyed meanwhile
    gen->GenerateItems(0);
    Seconds(3);
    EXPECT_EQ(Spawned(), 9);
    EXPECT_EQ(gen->destroyCounter, 0);
}

TEST_F(GeneratorItemsTest, AnEmptyPoolLogsTheErrorAndOwesEverythingStill) {
    // Must come before the loop below, which ends only when the pool returns null; a pool that
    // grows would keep handing out balls.
    pool->itemsToPool.front().shouldExpand = false;
    while (pool->GetPooledObject("Item")) {
    }  // every ball is in use

    auto* gen = Generator({0, 10});
    gen->destroyCounter = 3;
    std::string errors;
    Debug::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors += m + "\n";
    });
    gen->GenerateItems(0);
    Seconds(2);
    // The sink holds a reference to the local string, so it is removed before the string goes out
    // of scope.
    Debug::SetSink({});
    EXPECT_NE(errors.find("Make sure you have added Item to the pool OR marked it for editor"),
              std::string::npos)
        << errors;
    // A failed spawn does not reduce the debt, and with nothing left pending a later request can
    // start afresh.
    EXPECT_EQ(gen->destroyCounter, 3);
    EXPECT_EQ(gen->pendingSpawns(), 0);
}

// Walls at -4 and 4 leave the range -3.5 to 3.5, so a ball of radius 0.49 placed on the limit
// still clears the wall.
TEST_F(GeneratorItemsTest, SpawnsStayHalfAUnitInsideTheOutlineWalls) {
    Wall({{-4, -20}, {-4, 20}});
    Wall({{4, -20}, {4, 20}});
    // A wall that is not the outline does not limit the spawns.
    auto* box = GameObject::Create("Block");
    // It shares the outline's layer and lies half a unit from the generator at the same height, so
    // only its kind of collider tells it apart.
    box->SetLayer(LayerMask::NameToLayer("Border"));
    box->transform().SetPosition({2, 10});
    box->AddComponent<BoxCollider2D>();
    auto* gen = Generator({2.5f, 10});
    EXPECT_FLOAT_EQ(gen->x_limit[0], -3.5f);
    EXPECT_FLOAT_EQ(gen->x_limit[1], 3.5f);

    bool onTheLimit = false;
    // The position is random, so many draws are needed for the range checks to mean something and
    // for one draw to hit the limit.
    for (int i = 0; i < 40; ++i) {
        GameObject* ball = gen->GenObject("Item");
        ASSERT_NE(ball, nullptr);
        float x = ball->transform().position().x;
        EXPECT_GE(x, gen->x_limit[0]);
        EXPECT_LE(x, gen->x_limit[1]);
        EXPECT_FLOAT_EQ(ball->transform().position().y, 10.0f);
        // Exact equality works because a point past the wall is moved onto the limit itself. Only
        // the right side is tested: the spread runs from -0.5 to 5.5 and never reaches the left
        // limit.
        onTheLimit = onTheLimit || x == gen->x_limit[1];
        ball->SetActive(false);
    }
    EXPECT_TRUE(onTheLimit);  // 2.5 + 3 * a point of the unit circle often lies past the wall
}

// With no wall found the generator's own x of 2 plays no part, and every ball gets x = 0 exactly.
TEST_F(GeneratorItemsTest, WithoutWallsEverySpawnLandsAtZero) {
    auto* gen = Generator({2, 10});
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gen->GenObject("Item")->transform().position().x, 0.0f);
}

TEST_F(GeneratorItemsTest, TheSpawnIsPlacedAsNewAndPushedDown) {
    auto* gen = Generator({0, 10});
    GameObject* ball = gen->GenObject("Item");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    // No frame has run since the spawn, so this speed is the generator's push and not gravity.
    EXPECT_LT(body->velocity().y, -1.0f);
    EXPECT_TRUE(ball->GetComponent<IPoolableComponent>()->justPooled());
    // The mark of a fresh ball is temporary and must be gone after 126 frames.
    Seconds(2.1f);
    EXPECT_FALSE(ball->GetComponent<IPoolableComponent>()->justPooled());
}

// Builds the generator by hand instead of through the helper, which runs a frame, because the zone
// must exist as soon as the component is added.
TEST_F(GeneratorItemsTest, TheZoneIsATriggerBoxCentredOnTheGenerator) {
    auto* g = GameObject::Create("Generator");
    g->transform().SetPosition({1, 12});
    auto* gen = g->AddComponent<GeneratorItems>();
    auto* box = g->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), gen->size);
    EXPECT_EQ(box->offset(), Vector2(0, 0));
    // The rectangle is kept by its lower corner, so half the size is taken off the generator's
    // position on both axes.
    EXPECT_FLOAT_EQ(gen->worldRect.x, 1 - gen->size.x / 2);
    EXPECT_FLOAT_EQ(gen->worldRect.y, 12 - gen->size.y / 2);
    EXPECT_FLOAT_EQ(gen->worldRect.width, gen->size.x);
}

}  // namespace
