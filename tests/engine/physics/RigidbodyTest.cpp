/*
 * Covers how bodies move and how their poses travel between Transform and Rigidbody2D. Tests build
 * bodies, change a setting or apply a force, let frames pass, and compare positions and velocities
 * with values worked out by hand. A frame counts as 1/60 s, so 60 frames at speed 1 cover one
 * unit. Poses flow both ways: a step writes the body's pose to the transform, and a transform
 * moved by script is taken over by the body on the next sync or frame.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/physics/PhysicsTest.h"

using namespace engine;

class RigidbodyTest : public PhysicsTest {};

// The three bodies would move for different reasons: gravity alone, gravity with a starting
// velocity, and a kinematic velocity. Freezing only one kind of motion would therefore not pass.
TEST_F(RigidbodyTest, ScriptModeFreezesEveryBodyUntilSimulateIsCalled) {
    GameObject* falling = Ball("falling", {0, 5});
    GameObject* thrown = Ball("thrown", {3, 5});
    thrown->GetComponent<Rigidbody2D>()->SetVelocity({2, 3});
    GameObject* carried = Ball("carried", {6, 5}, true, RigidbodyType2D::Kinematic);
    carried->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    const std::vector<GameObject*> all{falling, thrown, carried};

    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    std::vector<Vector3> before;
    for (auto* g : all)
        before.push_back(g->transform().position());
    // Half a second of ordinary frames. The positions must stay exactly equal, not just close.
    Frames(30);
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->transform().position(), before[i]) << all[i]->name();

    // One call covers the whole 0.1 s, so the kinematic ball goes from x = 6 to 6 + 1 * 0.1 = 6.1.
    ASSERT_TRUE(Physics2D::Simulate(0.1f));
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_FALSE(all[i]->transform().position() == before[i]) << all[i]->name();
    EXPECT_NEAR(carried->transform().position().x, 6.1f, 1e-4f);

    Physics2D::SetSimulationMode(SimulationMode2D::Update);
    EXPECT_FALSE(Physics2D::Simulate(0.1f));  // stepping by hand belongs to Script mode
}

TEST_F(RigidbodyTest, APausedGameDoesNotStep) {
    GameObject* ball = Ball("ball", {0, 5});
    // The scale is global to the engine. It goes back to 1 below, so the second half shows that
    // the same ball falls once time runs.
    Time::timeScale = 0;
    Frames(10);
    EXPECT_EQ(ball->transform().position().y, 5.0f);
    Time::timeScale = 1;
    Frames(10);
    EXPECT_LT(ball->transform().position().y, 5.0f);
}

struct RestCase {
    const char* name;
    std::vector<Vector2> edge;
    Vector2 dropAt;
    // Height of the ball's centre at rest: the edge's height, plus the radius 0.5, plus about 0.01
    // that Box2D keeps between the shapes.
    float restY;
};

class RestOnEdgeTest : public RigidbodyTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestOnEdgeTest, ADroppedBallComesToRestOnTheEdge) {
    const RestCase& c = GetParam();
    Edge("edge", c.edge);
    GameObject* ball = Ball("ball", c.dropAt);
    // Five seconds leave time to fall, settle and go to sleep.
    Frames(300);
    const auto* rb = ball->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(ball->transform().position().y, c.restY, 0.03f);
    // The ball must land without a sideways kick, even from an outline made of several segments.
    EXPECT_NEAR(ball->transform().position().x, c.dropAt.x, 0.05f);
    EXPECT_LT(rb->velocity().magnitude(), 0.01f);
    EXPECT_TRUE(rb->IsSleeping());
}

// The two inside cases are the same box with its points in opposite order, so an edge that is
// solid from one side only would let the ball through in one of them. The last case lands on the
// outline's top at y = 1, hence 1.51.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestOnEdgeTest,
    ::testing::Values(
        RestCase{"OpenLine", {{-3, 0}, {0, 0}, {3, 0}}, {0.5f, 3}, 0.51f},
        // Inside a closed outline (last point = first), both winding directions.
        RestCase{"InsideClockwise", {{-2, 0}, {-2, 6}, {2, 6}, {2, 0}, {-2, 0}}, {0, 3}, 0.51f},
        RestCase{
            "InsideCounterClockwise", {{-2, 0}, {2, 0}, {2, 6}, {-2, 6}, {-2, 0}}, {0, 3}, 0.51f},
        RestCase{"OnTopOfOutline", {{-2, 0}, {2, 0}, {2, 1}, {-2, 1}, {-2, 0}}, {0, 3}, 1.51f}),
    [](const auto& info) { return info.param.name; });

TEST_F(RigidbodyTest, KinematicAndStaticBodiesAreNotPushedAround) {
    GameObject* platform = Ball("platform", {0, 0}, true, RigidbodyType2D::Kinematic);
    platform->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    GameObject* post = Ball("post", {5, 0}, true, RigidbodyType2D::Static);
    Ball("onPlatform", {0, 1.5f});
    // Slightly off the post's centre, so the ball touches the slope and is pushed towards +x
    // instead of balancing on top.
    GameObject* onPost = Ball("onPost", {5.05f, 1.5f});
    Frames(60);
    EXPECT_NEAR(platform->transform().position().x, 1.0f, 1e-3f);  // unmoved by gravity or load
    EXPECT_NEAR(platform->transform().position().y, 0.0f, 1e-5f);
    EXPECT_EQ(post->transform().position(), Vector3(5, 0, 0));
    EXPECT_GT(onPost->transform().position().x, 5.05f);  // rolls off the round post

    auto* rb = platform->GetComponent<Rigidbody2D>();
    // Clears the earlier drift first, so the position below comes from MovePosition alone.
    rb->SetVelocity({});
    rb->MovePosition({-2, 1});
    // The whole move has to be finished within this one frame.
    Frames(1);
    EXPECT_NEAR(rb->position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-4f);
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));  // the move does not leave it drifting
}

TEST_F(RigidbodyTest, SimulatedOffTakesTheBodyOutOfTheWorld) {
    GameObject* ball = Ball("ball", {0, 5});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    Frames(10);
    EXPECT_EQ(ball->transform().position().y, 5.0f);
    // Leaving the world removes the body from queries as well as from stepping.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
    rb->SetSimulated(true);
    // Back at once, before any frame, and still at its old height because it did not fall while it
    // was out.
    EXPECT_NE(Physics2D::OverlapPoint({0, 5}), nullptr);
    Frames(10);
    EXPECT_LT(ball->transform().position().y, 5.0f);
}

TEST_F(RigidbodyTest, ForcesImpulsesAndMass) {
    // With gravity off, the velocities come from the applied forces alone.
    Physics2D::SetGravity({0, 0});
    GameObject* light = Ball("light", {0, 0});
    GameObject* heavy = Ball("heavy", {0, 5});
    heavy->GetComponent<Rigidbody2D>()->SetMass(2);
    // An impulse changes velocity by impulse / mass: 4 / 1 = 4 for the light ball and 4 / 2 = 2
    // for the heavy one.
    light->GetComponent<Rigidbody2D>()->AddForce({4, 0}, ForceMode2D::Impulse);
    heavy->GetComponent<Rigidbody2D>()->AddForce({4, 0}, ForceMode2D::Impulse);
    GameObject* turned = Ball("turned", {0, 10});
    turned->transform().SetRotation(90);
    Physics2D::SyncTransforms();  // the body learns of the turn before the next step otherwise
    turned->GetComponent<Rigidbody2D>()->AddRelativeForce({1, 0}, ForceMode2D::Impulse);
    Frames(1);
    EXPECT_NEAR(light->GetComponent<Rigidbody2D>()->velocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(heavy->GetComponent<Rigidbody2D>()->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(heavy->GetComponent<Rigidbody2D>()->mass(), 2.0f, 1e-5f);
    EXPECT_NEAR(turned->GetComponent<Rigidbody2D>()->velocity().y, 1.0f, 1e-4f);  // local +x is up

    // A steady force for one second: v = F / m * t.
    auto* rb = light->GetComponent<Rigidbody2D>();
    rb->SetVelocity({});
    // Box2D drops accumulated forces after a step, so the force is added again before each frame.
    // The result is 3 / 1 * 60 * (1/60) = 3.
    for (int i = 0; i < 60; ++i) {
        rb->AddForce({0, 3});
        Frames(1);
    }
    EXPECT_NEAR(rb->velocity().y, 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ScriptMovesTeleportTheBodyAndChildBodiesWriteWorldPoses) {
    GameObject* ball = Ball("ball", {0, 0});
    // Without gravity the body stays exactly where the script put it, so the tolerance can be
    // tight.
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    ball->transform().SetPosition(Vector3(3, 4, 0));
    Frames(1);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().y, 4.0f, 1e-5f);

    GameObject* board = GameObject::Create("board");
    board->transform().SetPosition(Vector3(10, 0, 0));
    board->transform().SetRotation(90);
    GameObject* child = GameObject::Create("child", board);
    // The parent is turned by 90 degrees, so local (2, 0) becomes (0, 2) in world space, added to
    // the parent's (10, 0).
    child->transform().SetLocalPosition(Vector3(2, 0, 0));  // world (10, 2)
    auto* rb = child->AddComponent<Rigidbody2D>();
    child->AddComponent<CircleCollider2D>();
    // Checked before any frame: the body takes the child's world pose as soon as it is added, not
    // its local one.
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
    // Half a second of falling covers about 1.2, which brings world y from 2 to below 1. The
    // parent sits at y = 0, so the child's local x has the same value.
    Frames(30);  // falls in world -y: along the parent's local -x
    EXPECT_NEAR(child->transform().position().x, 10.0f, 1e-3f);
    EXPECT_LT(child->transform().position().y, 1.0f);
    EXPECT_LT(child->transform().localPosition().x, 1.0f);

    board->transform().SetPosition(Vector3(20, 0, 0));  // moving the parent carries it along
    Frames(1);
    EXPECT_NEAR(rb->position().x, 20.0f, 1e-3f);
}

TEST_F(RigidbodyTest, SleepModes) {
    GameObject* asleep = Ball("asleep", {0, 5});
    auto* rb = asleep->GetComponent<Rigidbody2D>();
    // The mode is set while the object is inactive, so it applies when the body comes back into
    // the world.
    asleep->SetActive(false);
    rb->SetSleepMode(RigidbodySleepMode2D::StartAsleep);
    asleep->SetActive(true);
    Frames(10);
    EXPECT_TRUE(rb->IsSleeping());
    // A sleeping body ignores gravity, so the height is exactly unchanged until WakeUp.
    EXPECT_EQ(asleep->transform().position().y, 5.0f);
    rb->WakeUp();
    Frames(10);
    EXPECT_LT(asleep->transform().position().y, 5.0f);

    Block("floor", {3, -0.5f}, {2, 1});
    // Starts almost in contact with the floor's top at y = 0, so nearly all of the two seconds are
    // spent at rest, where Box2D would normally put a body to sleep.
    GameObject* restless = Ball("restless", {3, 0.52f});
    restless->GetComponent<Rigidbody2D>()->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    Frames(120);
    EXPECT_FALSE(restless->GetComponent<Rigidbody2D>()->IsSleeping());
}

TEST_F(RigidbodyTest, ConstraintsHoldFrozenAxes) {
    GameObject* ball = Ball("ball", {0, 5});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // Gravity is still on, so the fixed height comes from the constraint, while x moves on freely
    // by 1 * 0.5 = 0.5.
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    rb->SetVelocity({1, 0});
    rb->SetAngularVelocity(90);
    Frames(30);
    EXPECT_EQ(ball->transform().position().y, 5.0f);
    EXPECT_NEAR(ball->transform().position().x, 0.5f, 0.01f);
    EXPECT_GT(ball->transform().rotation(), 10.0f);
    rb->SetFreezeRotation(true);
    // Read after freezing and compared exactly: the spin has to stop completely, not just slow
    // down.
    const float r = ball->transform().rotation();
    Frames(10);
    EXPECT_EQ(ball->transform().rotation(), r);
}
