/*
 * Covers the camera that shows a level's board, first its rules and then its behaviour in play.
 * The static rules for scrolling, visibility, limits, paths and smoothing are checked with plain
 * numbers. The fixture then builds a small scene with a session, a camera and a board outline.
 * Raising OnEnterGame picks the target and places the camera; stepping frames afterwards runs the
 * intro, starts play and moves the view. Fake targets carry just a rank or a collected flag, so
 * the choice of target can be tested without real game pieces.
 */
#include "board/Camera2DFollow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/ICameraTarget.h"
#include "board/ICollectable.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/input/Screen.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "session/GeneratorItems.h"
#include "session/LevelManager.h"
#include "support/EngineTest.h"
#include "support/RowName.h"
#include "utility/CameraUtils.h"

using namespace engine;

namespace {

// A view 10 wide and 20 high: its usable part (3 cut below, 6 above) is 10 x 11.
constexpr Rect kView{-5.0f, -10.0f, 10.0f, 20.0f};

struct ScrollCase {
    const char* name;
    Rect bounds;
    bool scrolls;
};

class ScrollDecisionTest : public ::testing::TestWithParam<ScrollCase> {};

// The usable 10 x 11 has a diagonal of about 14.866. A board of 11 x 10 has the same one and does
// not scroll, while 10 x 11.01 reaches about 14.874 and does. The board's position plays no part.
TEST_P(ScrollDecisionTest, ScrollsOnlyWhenTheBoardsDiagonalIsLonger) {
    EXPECT_EQ(Camera2DFollow::ScrollNeeded(GetParam().bounds, kView), GetParam().scrolls);
}

INSTANTIATE_TEST_SUITE_P(Camera, ScrollDecisionTest,
                         ::testing::Values(ScrollCase{"ExactlyTheDiagonal", {0, 0, 10, 11}, false},
                                           ScrollCase{
                                               "SameDiagonalOtherShape", {3, 7, 11, 10}, false},
                                           ScrollCase{"JustTaller", {0, 0, 10, 11.01f}, true},
                                           ScrollCase{"TallerThanTheFullView", {0, 0, 9, 40}, true},
                                           ScrollCase{"Smaller", {0, 0, 8, 9}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VisibleCase {
    const char* name;
    Vector2 offset;  ///< from the view's lower-left corner
    bool visible;
};

class VisibleInTest : public ::testing::TestWithParam<VisibleCase> {};

// The left edge belongs to the view, but the right and top edges do not. At the bottom a strip is
// left out whose limit lies above 2.6 and no higher than 2.65.
TEST_P(VisibleInTest, TheLowestStripAndTheFarEdgesAreOutside) {
    Vector2 p{kView.x + GetParam().offset.x, kView.y + GetParam().offset.y};
    EXPECT_EQ(Camera2DFollow::VisibleIn(kView, p), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Camera, VisibleInTest,
                         ::testing::Values(VisibleCase{"At2_6AboveTheBottom", {5, 2.6f}, false},
                                           VisibleCase{"At2_65AboveTheBottom", {5, 2.65f}, true},
                                           VisibleCase{"LeftEdge", {0, 5}, true},
                                           VisibleCase{"RightEdge", {10, 5}, false},
                                           VisibleCase{"TopEdge", {5, 20}, false},
                                           VisibleCase{"JustBelowTheTop", {5, 19.99f}, true},
                                           VisibleCase{"LeftOfTheView", {-0.01f, 5}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The board spans -20 to 60, so with a margin of 4 the view must stay within -24 to 64. With half
// a height of 10.05 the camera's y is held between -13.95 and 53.95, however far away the wish is.
TEST(ApplyBoundsRule, NeverShowsMoreThanFourUnitsPastATallBoard) {
    const Rect board{-5, -20, 10, 80};
    const float h = 10.05f;
    for (float y = -200.0f; y <= 200.0f; y += 0.5f) {
        Vector3 goal = Camera2DFollow::ClampToBounds({1.5f, y, -10}, board, h);
        EXPECT_GE(goal.y - h, board.y - Camera2DFollow::BoundsMargin - 1e-4f) << y;
        EXPECT_LE(goal.y + h, board.yMax() + Camera2DFollow::BoundsMargin + 1e-4f) << y;
        EXPECT_EQ(goal.x, 1.5f);
        EXPECT_EQ(goal.z, -10.0f);
        // Wishes that already respect both limits must come back exactly equal, without rounding
        // or drift.
        if (y - h >= board.y - 4 && y + h <= board.yMax() + 4) {
            EXPECT_EQ(goal.y, y);  // inside the limits nothing moves
        }
    }
}

TEST(ApplyBoundsRule, OnABoardLowerThanTheViewTheTopLimitWins) {
    const Rect board{0, 0, 10, 6};
    // The two limits contradict each other here: the bottom one asks for y of at least 0 - 4 + 10
    // = 6, the top one for at most 6 + 4 - 10 = 0. The result is 0, so the top limit has to be
    // applied last.
    Vector3 goal = Camera2DFollow::ClampToBounds({0, -50, 0}, board, 10);
    EXPECT_FLOAT_EQ(goal.y, 6 + 4 - 10);
}

TEST(PathRules, StartsAtTheHighestPointUpToTenAboveTheFirst) {
    std::vector<Vector2> path{{0, 0}, {1, 5}, {2, 10}, {3, 15}, {4, 20}};
    // The first point is at height 0, so points up to 10 qualify; those at 15 and 20 are too high.
    EXPECT_EQ(Camera2DFollow::StartPoint(path), Vector2(2, 10));
    // Ties go to the first such point.
    EXPECT_EQ(Camera2DFollow::StartPoint({{0, 0}, {1, 5}, {2, 5}, {3, 30}}), Vector2(1, 5));
    // A path going down: the first point is the highest allowed.
    EXPECT_EQ(Camera2DFollow::StartPoint({{7, 3}, {1, -5}}), Vector2(7, 3));
}

TEST(PathRules, FollowsTheXOfThePointNearestInHeight) {
    std::vector<Vector2> path{{-1, 0}, {2, 5}, {3, 10}};
    // Height 6 is 1 away from the point at 5 and 4 away from the one at 10, so the x is 2. Heights
    // past the end take the last point, and an empty path gives 0.
    EXPECT_EQ(Camera2DFollow::PathXNear(path, 6.0f), 2.0f);
    EXPECT_EQ(Camera2DFollow::PathXNear(path, 100.0f), 3.0f);
    EXPECT_EQ(Camera2DFollow::PathXNear(path, 2.5f), -1.0f);  // tie: the first
    EXPECT_EQ(Camera2DFollow::PathXNear({}, 4.0f), 0.0f);
}

TEST(Smoothing, NoSmoothingTimeArrivesAtOnce) {
    Vector3 v{3, 3, 3};
    EXPECT_EQ(Camera2DFollow::SmoothDamp({0, 0, 0}, {5, -2, 1}, v, 0.0f, 1.0f / 60),
              Vector3(5, -2, 1));
    // The old velocity is cleared as well; otherwise it would carry over into the next smoothed
    // move.
    EXPECT_EQ(v, Vector3());
}

TEST(Smoothing, OneSecondApproachesWithoutOvershooting) {
    Vector3 v, p;
    const Vector3 goal{0, 10, 0};
    float last = 0;
    for (int frame = 0; frame < 600; ++frame) {
        // The velocity is passed by reference and carried from frame to frame, so one variable
        // must serve the whole movement.
        p = Camera2DFollow::SmoothDamp(p, goal, v, 1.0f, 1.0f / 60);
        EXPECT_GE(p.y, last);
        EXPECT_LE(p.y, goal.y);
        last = p.y;
        // Frame 59 is the sixtieth step, which is one second of movement at 1/60 s each.
        if (frame == 59) {
            EXPECT_GT(p.y, 4.0f);  // most of the way after about the smoothing time
            EXPECT_LT(p.y, 9.0f);
        }
    }
    EXPECT_NEAR(p.y, 10.0f, 1e-3f);
}

}  // namespace

namespace {

// Something the camera follows, as a diamond is: collectable, falling once play has begun.
class FakeDiamond : public Component, public ICameraTarget, public ICollectable {
  public:
    int CameraTargetRank() const override { return DiamondRank; }
    // Counts calls instead of setting a flag, so a test can tell one start from repeated ones.
    void StartFall() override { ++falls; }
    bool IsCollected() override { return collected; }
    void Collect() override { collected = true; }
    int falls = 0;
    bool collected = false;
};

/// A box or a key holder as the camera sees it: only its rank.
class FakeTarget : public Component, public ICameraTarget {
  public:
    int CameraTargetRank() const override { return rank; }
    int rank = BigNestedRank;
};

// A level scene reduced to what the intro needs: the session, the main camera with its
// controller and a board outline.
class PlayCameraTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen size fixes the shape of the view: with half a height of 10 it is 20 high and
        // 20 x 1080 / 1920 = 11.25 wide.
        Screen::SetSize(1080, 1920);
        WriteAsset("Settings/GameSettingsScriptable.json", "{}");
        session = GameObject::Create("Session")->AddComponent<LevelManager>();
        auto* camObject = GameObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetPosition({0, 0, -10});
        cam = camObject->AddComponent<Camera>();
        cam->orthographicSize = 10;
        follow = camObject->AddComponent<Camera2DFollow>();
        // Lets the new components live through one frame before a test raises any event.
        Frames(1);
    }

    // Draws the board's edge as a closed line on the Border layer; the first corner is repeated as
    // the fifth point to close it. It is the only thing in these scenes that tells the camera how
    // large the board is.
    static GameObject* Outline(Rect r) {
        auto* outline = GameObject::Create("Border");
        outline->SetLayer(LayerMask::NameToLayer("Border"));
        outline->AddComponent<EdgeCollider2D>()->SetPoints(
            {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}});
        return outline;
    }
    static FakeDiamond* Diamond(Vector2 at) {
        auto* g = GameObject::Create("Diamond");
        g->transform().SetPosition(at);
        return g->AddComponent<FakeDiamond>();
    }
    // Computed anew on each call, because the camera moves between frames.
    Rect View() const { return Utility::CameraUtils::GetCameraWorldRect(*cam); }

    LevelManager* session = nullptr;
    Camera* cam = nullptr;
    Camera2DFollow* follow = nullptr;
};

// Follows the intro's timeline: the level is loaded after about 60 frames, and play begins about
// 120 frames later, near frame 180. Of the 300 frames stepped, some 120 are left for the ball to
// fall.
TEST_F(PlayCameraTest, WithoutTargetsPhysicsStepsFromWaitForPopupAndTutorialFollows2sLater) {
    Outline({-5, -6, 10, 10});
    auto* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 3});
    ball->AddComponent<Rigidbody2D>();

    // Starting from -1 makes an event that never fires fail the distance checks further down.
    long loadedAt = -1, playAt = -1;
    auto loaded = LevelManager::OnLevelLoaded.Subscribe([&] {
        loadedAt = Time::frameCount;
        EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::Script);
    });
    auto play = LevelManager::OnStartPlay.Subscribe([&] { playAt = Time::frameCount; });
    const long start = Time::frameCount;
    LevelManager::OnEnterGame.Invoke();

    EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::Script);
    // The 10 x 10 board has a diagonal of about 14.1, shorter than the roughly 15.7 of the usable
    // 11.25 x 11 view.
    EXPECT_FALSE(follow->needToScroll);
    // Stays short of the 60 frames before loading, so any movement of the ball would mean that
    // physics ran too early.
    Frames(50);
    EXPECT_EQ(ball->transform().position().y, 3.0f);  // the board is frozen during the intro
    Frames(250);
    // Both handlers refer to local variables, so they are removed before the test returns; a later
    // event would otherwise write to dead stack memory.
    LevelManager::OnLevelLoaded.Unsubscribe(loaded);
    LevelManager::OnStartPlay.Unsubscribe(play);

    EXPECT_NEAR(loadedAt - start, 60, 1);  // 1 s after the intro began
    EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::Update);
    EXPECT_NEAR(playAt - loadedAt, 120, 1);  // Tutorial, then Playing, 2 s later
    EXPECT_EQ(session->gameStatus(), GameState::Playing);
    EXPECT_TRUE(follow->TargetReached);
    EXPECT_LT(ball->transform().position().y, 2.0f);  // and then it falls
    // A board smaller than the view: the camera sits at its centre and stays there.
    EXPECT_FLOAT_EQ(follow->transform().position().x, 0.0f);
    // The board runs from -6 to 4, which puts its centre at -1. The depth stays at the -10 set by
    // the fixture.
    EXPECT_FLOAT_EQ(follow->transform().position().y, -1.0f);
    EXPECT_FLOAT_EQ(follow->transform().position().z, -10.0f);
}

// The board reaches from -10 to 80. The camera may therefore rise to 80 + 4 - 10 = 74, which stops
// it short of the diamond at 78.
TEST_F(PlayCameraTest, ATallBoardIsFollowedUpToItsDiamondNeverShowingMoreThan4PastIt) {
    const Rect board{-5, -10, 10, 90};
    Outline(board);
    auto* low = Diamond({1, 20});
    auto* high = Diamond({-1, 78});
    LevelManager::OnEnterGame.Invoke();
    ASSERT_TRUE(follow->needToScroll);
    // Right side up, the higher of the two diamonds is taken, although the lower one was created
    // first.
    EXPECT_EQ(follow->target, high->gameObject());
    // The board has no centre path: the intro starts from the middle of the board.
    EXPECT_EQ(follow->transform().position(), Vector3(0, 35, -10));

    float lastY = follow->transform().position().y;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 300) {
            EXPECT_EQ(session->gameStatus(), GameState::Playing);
        }
        Frames(1);
        Rect view = View();
        // The view is checked after each frame, not just at the end, so a brief overshoot would
        // also be caught. The small tolerance allows for float rounding.
        EXPECT_GE(view.y, board.y - Camera2DFollow::BoundsMargin - 1e-3f) << frame;
        EXPECT_LE(view.yMax(), board.yMax() + Camera2DFollow::BoundsMargin + 1e-3f) << frame;
        EXPECT_GE(follow->transform().position().y, lastY - 1e-4f) << frame;  // only upwards
        lastY = follow->transform().position().y;
    }
    // Not up to the diamond at 78 but to the limit: the board's top plus 4, less half the view.
    EXPECT_NEAR(follow->transform().position().y, board.yMax() + 4 - cam->orthographicSize, 0.05f);
    // The ten seconds stepped leave plenty of time for repeated calls, yet the followed diamond is
    // told to fall once and the other one not at all.
    EXPECT_EQ(high->falls, 1);  // 2 s after play began
    EXPECT_EQ(low->falls, 0);

    // Collected, the followed diamond is let go and the next one is taken.
    high->Collect();
    // The change of target happens during a frame, not inside Collect.
    Frames(1);
    EXPECT_EQ(follow->target, low->gameObject());
}

TEST_F(PlayCameraTest, InstanceIsClearedWhenTheCameraIsDestroyed) {
    EXPECT_EQ(Camera2DFollow::Instance, follow);
    GameObject::Destroy(follow->gameObject());
    // The object is gone only after a frame has been stepped. Without the clearing, the static
    // pointer would refer to a destroyed component.
    Frames(1);
    EXPECT_EQ(Camera2DFollow::Instance, nullptr);
}

TEST_F(PlayCameraTest, UpsideDownTheLowestDiamondIsFollowed) {
    Outline({-5, -10, 10, 90});
    auto* low = Diamond({1, 20});
    Diamond({-1, 70});
    // Must be set before OnEnterGame, since the target is chosen during that event. It reverses
    // the height order, so 20 is preferred to 70.
    Camera2DFollow::direction = -1.0f;
    LevelManager::OnEnterGame.Invoke();
    EXPECT_EQ(follow->target, low->gameObject());
}

TEST_F(PlayCameraTest, VisibilityLeavesOutTheLowest2_65Units) {
    Outline({-5, -6, 10, 10});
    LevelManager::OnEnterGame.Invoke();
    // Read after the intro has begun, because entering the game places the camera and so moves the
    // view.
    Rect view = View();
    EXPECT_FALSE(follow->IsObjectVisible({0, view.y + 2.6f}));
    EXPECT_TRUE(follow->IsObjectVisible({0, view.y + 2.65f}));

    auto* shown = GameObject::Create("Shown");
    shown->transform().SetPosition({0, view.y + 5});
    auto* low = GameObject::Create("Low");
    low->transform().SetPosition({0, view.y + 1});
    // The scene holds other objects too, so the test looks for its own two instead of checking the
    // size of the list. The one at height 1 falls in the strip that is left out.
    auto visible = follow->GetVisibleObjects();
    EXPECT_NE(std::find(visible.begin(), visible.end(), shown), visible.end());
    EXPECT_EQ(std::find(visible.begin(), visible.end(), low), visible.end());
}

TEST_F(PlayCameraTest, RefillsComeFromTheFirstGeneratorWhenThereIsNoTarget) {
    Outline({-5, -6, 10, 10});
    auto* a = GameObject::Create("GenA")->AddComponent<GeneratorItems>();
    GameObject::Create("GenB")->AddComponent<GeneratorItems>();
    LevelManager::OnEnterGame.Invoke();
    // Without a target just one generator is returned, the one created first, although two exist.
    auto spawners = follow->GetSpawner();
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners.front(), a);
}

TEST_F(PlayCameraTest, WithATargetRefillsComeFromTheGeneratorHoldingTheCamera) {
    Outline({-5, -10, 10, 90});
    Diamond({0, 70});
    auto makeGenerator = [](const char* name, Vector2 at, int owed) {
        auto* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        auto* gen = g->AddComponent<GeneratorItems>();
        gen->destroyCounter = owed;
        return gen;
    };
    // Both lie far above the camera, which starts near y 35. They differ in what they owe, so the
    // count alone decides between them.
    auto* far = makeGenerator("Far", {0, 200}, 3);
    auto* idle = makeGenerator("Idle", {0, 300}, 0);
    LevelManager::OnEnterGame.Invoke();
    // Nobody holds the camera: those that owe items.
    EXPECT_EQ(follow->GetSpawner(), std::vector<GeneratorItems*>{far});
    Vector3 c = follow->transform().position();
    // Placed exactly at the camera's position and owing nothing: it must still be chosen alone,
    // ahead of the distant generator that owes three.
    auto* holding = makeGenerator("Holding", {c.x, c.y}, 0);
    EXPECT_EQ(follow->GetSpawner(), std::vector<GeneratorItems*>{holding});
    (void)idle;
}

/// One candidate of the camera: its rank, its height and, for a diamond, whether it is collected.
struct Candidate {
    int rank;
    float y;
    bool collected = false;
};

struct FallbackCase {
    const char* name;
    std::vector<Candidate> candidates;
    int followed;  ///< index of the candidate followed; -1 for none
};

// The parameter comes through WithParamInterface because the fixture already derives from the
// googletest base class; TestWithParam would bring in that base a second time.
class PlayCameraFallbackTest : public PlayCameraTest,
                               public ::testing::WithParamInterface<FallbackCase> {};

// Diamonds are followed while any is left; without one, the boxes and key holders together, the
// highest first and the earlier rank on a tie.
TEST_P(PlayCameraFallbackTest, TheIntroFollowsTheHighestOfTheFirstKindLeft) {
    Outline({-5, -10, 10, 90});
    std::vector<GameObject*> objects;
    // Objects are created and stored in the order of the row, so the expected index also finds the
    // object. Rank and collected state are set before OnEnterGame, which reads them to choose.
    for (const Candidate& c : GetParam().candidates) {
        auto* g = GameObject::Create("Candidate" + std::to_string(objects.size()));
        g->transform().SetPosition({0, c.y});
        if (c.rank == ICameraTarget::DiamondRank) {
            g->AddComponent<FakeDiamond>()->collected = c.collected;
        } else {
            g->AddComponent<FakeTarget>()->rank = c.rank;
        }
        objects.push_back(g);
    }
    LevelManager::OnEnterGame.Invoke();
    const int i = GetParam().followed;
    // An index of -1 has to be handled before the cast, since it would turn into a huge unsigned
    // number.
    EXPECT_EQ(follow->target.get(), i < 0 ? nullptr : objects[static_cast<size_t>(i)]);
}

// Short names that keep the rows of the table below readable.
constexpr int kDiamond = ICameraTarget::DiamondRank, kBigBox = ICameraTarget::BigNestedRank,
              kBox = ICameraTarget::NestedRank, kHolder = ICameraTarget::KeyHolderRank;

// A diamond at 20 wins over boxes at 70 and holders at 75, but once collected it loses to a box at
// 30. In both ties the holder is created first, so the box can win only by its rank and not by its
// place in the scene.
INSTANTIATE_TEST_SUITE_P(
    Targets, PlayCameraFallbackTest,
    ::testing::Values(
        FallbackCase{
            "aLowDiamondBeforeHigherBoxes", {{kBigBox, 70}, {kDiamond, 20}, {kHolder, 75}}, 1},
        FallbackCase{
            "withoutDiamondsTheHighestBoxOrHolder", {{kBigBox, 20}, {kHolder, 70}, {kBox, 50}}, 1},
        FallbackCase{"aCollectedDiamondCountsAsGone", {{kDiamond, 70, true}, {kBox, 30}}, 1},
        FallbackCase{"onATieTheBigBoxBeforeTheHolder", {{kHolder, 40}, {kBigBox, 40}}, 1},
        FallbackCase{"onATieTheBoxBeforeTheHolder", {{kHolder, 40}, {kBox, 40}}, 1},
        FallbackCase{"nothingToFollow", {{kDiamond, 60, true}}, -1}),
    RowName());

}  // namespace
