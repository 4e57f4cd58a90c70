/*
 * Drops balls onto blocks and checks which collision and trigger callbacks arrive, on which side
 * and in what order. A logging component appends each callback to one list shared by all its
 * instances, so a test can compare the order across objects as well as count single entries. The
 * fixture clears that list before each test. Later tests change layers, destroy or deactivate
 * objects from inside a callback, and attach the listener to a body whose collider sits on a
 * child.
 */
#include <gtest/gtest.h>

#include <box2d/b2_world.h>

#include "engine/Layers.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTest.h"

using namespace engine;

namespace {

// Logs every physics callback as "<receiver>.<Kind>:<other>", with what the world looked like.
class ContactLog : public Component {
  public:
    // Static so that calls to different receivers land in one sequence; it outlives a test and has
    // to be cleared in SetUp.
    static inline std::vector<std::string> calls;
    static inline bool sawLockedWorld = false;
    // Run at the end of OnCollisionEnter2D, after the call and its data are recorded, so it may
    // destroy or deactivate objects without losing the entry.
    std::function<void(const Collision2D&)> onEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        Log("Enter", c.collider);
        lastEnter = c;
        // Relies on an Enter bringing at least one contact point; the Stay handler checks the
        // count first.
        lastNormal = c.GetContact(0).normal;
        enterY = transform().position().y;
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        Log("Stay", c.collider);
        lastStay = c;
        if (c.contactCount() > 0) lastStayNormal = c.GetContact(0).normal;
    }
    void OnCollisionExit2D(const Collision2D& c) override { Log("Exit", c.collider); }
    void OnTriggerEnter2D(Collider2D* o) override { Log("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Log("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Log("TriggerExit", o); }

    Collision2D lastEnter, lastStay;
    Vector2 lastNormal, lastStayNormal;
    float enterY = 0;

  private:
    void Log(const char* kind, Collider2D* other) {
        // Box2D keeps its world locked during a step. The flag stays set once any callback has
        // seen that, so a single check at the end covers all of them.
        sawLockedWorld = sawLockedWorld || PhysicsSystem::Instance()->world().IsLocked();
        calls.push_back(gameObject()->name() + "." + kind + ":" + other->gameObject()->name());
    }
};

// Matches the whole string, so "ball.Enter:ground" does not count "ball.TriggerEnter:ground".
int Count(const std::string& call) {
    int n = 0;
    for (auto& c : ContactLog::calls)
        n += c == call;
    return n;
}

}  // namespace

class ContactsTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ContactLog::calls.clear();
        ContactLog::sawLockedWorld = false;
    }
    /// A ball over a static floor, both logging; the ball lands within half a second.
    void DropBallOnFloor() {
        // Centred at -0.5 and one unit high, the floor has its top at y = 0. The ball comes to
        // rest with its centre near 0.5, a drop of 0.7 from 1.2 that takes about 0.38 s, or 23
        // frames.
        ground = Block("ground", {0, -0.5f}, {10, 1});
        ground->AddComponent<ContactLog>();
        ball = Ball("ball", {0, 1.2f});
        ballLog = ball->AddComponent<ContactLog>();
    }
    GameObject* ground = nullptr;
    GameObject* ball = nullptr;
    ContactLog* ballLog = nullptr;
};

TEST_F(ContactsTest, CollisionCallbacksComeAfterTheStepInEnterStayExitOrder) {
    DropBallOnFloor();
    Frames(40);
    ASSERT_EQ(Count("ball.Enter:ground"), 1);
    EXPECT_EQ(Count("ground.Enter:ball"), 1);
    EXPECT_FALSE(ContactLog::sawLockedWorld);
    // The transform already shows where the step left the body.
    EXPECT_NEAR(ballLog->enterY, ball->GetComponent<Rigidbody2D>()->position().y, 0.1f);
    EXPECT_LT(ballLog->enterY, 0.6f);
    EXPECT_EQ(ContactLog::calls.front(), "ground.Enter:ball");  // pairs in a fixed order
    EXPECT_GT(Count("ball.Stay:ground"), 0);

    const Collision2D& c = ballLog->lastEnter;
    // Seen from the receiver: collider, gameObject and rigidbody are the other side, the "other"
    // fields its own. The floor has no Rigidbody2D, hence the null.
    EXPECT_EQ(c.collider, ground->GetComponent<Collider2D>());
    EXPECT_EQ(c.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(ballLog->lastNormal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    // Met at about sqrt(2 g h) for the 0.7 m drop: the ground comes up at the ball.
    EXPECT_NEAR(c.relativeVelocity.y, 3.7f, 0.3f);
    EXPECT_NEAR(ground->GetComponent<ContactLog>()->lastEnter.relativeVelocity.y, -3.7f, 0.3f);
    EXPECT_NEAR(ground->GetComponent<ContactLog>()->lastNormal.y, -1.0f, 1e-3f);

    ball->transform().SetPosition(Vector3(0, 5, 0));  // lifted away by script
    // Drops the earlier Enter and Stay entries, so the list can be compared whole with the two
    // exits.
    ContactLog::calls.clear();
    Frames(1);
    EXPECT_EQ(ContactLog::calls,
              (std::vector<std::string>{"ground.Exit:ball", "ball.Exit:ground"}));
}

TEST_F(ContactsTest, SleepingBodiesGetNoStay) {
    DropBallOnFloor();
    Frames(240);
    ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
    ContactLog::calls.clear();
    Frames(5);
    EXPECT_TRUE(ContactLog::calls.empty());
    // The contact itself is still there; the silence comes from the sleep and not from the bodies
    // having parted.
    EXPECT_TRUE(Physics2D::IsTouching(ball->GetComponent<Collider2D>(),
                                      ground->GetComponent<Collider2D>()));
}

TEST_F(ContactsTest, StaysReachListenersAddedWhileTouchingWithTheirPoints) {
    ground = Block("ground", {0, -0.5f}, {10, 1});
    ball = Ball("ball", {0, 1.2f});
    Frames(40);  // resting on the floor, nobody listening
    ASSERT_TRUE(Physics2D::IsTouching(ball->GetComponent<Collider2D>(),
                                      ground->GetComponent<Collider2D>()));
    auto* log = ground->AddComponent<ContactLog>();
    // A ball that has come to rest may be asleep, and sleeping bodies get no Stay.
    ball->GetComponent<Rigidbody2D>()->WakeUp();
    Frames(1);
    EXPECT_EQ(ContactLog::calls, (std::vector<std::string>{"ground.Stay:ball"}));
    EXPECT_EQ(log->lastStay.contactCount(), 1);
    EXPECT_NEAR(log->lastStayNormal.y, -1.0f, 1e-4f);  // from the ball towards the floor

    // A listener on the object of the body, not the collider's, hears its child's stays.
    GameObject* holder = GameObject::Create("holder");
    holder->transform().SetPosition({3, 1.2f});
    holder->AddComponent<Rigidbody2D>();
    GameObject* part = Ball("part", {3, 1.2f}, false);
    part->transform().SetParent(&holder->transform());
    Frames(40);
    ContactLog::calls.clear();
    // Added only after the landing, so the Enter went by unheard and the holder must still get the
    // Stay.
    holder->AddComponent<ContactLog>();
    holder->GetComponent<Rigidbody2D>()->WakeUp();
    Frames(1);
    EXPECT_EQ(Count("holder.Stay:ground"), 1);
}

struct LayerCase {
    const char* name;
    bool ignore;
    bool trigger;
    std::vector<std::string> expected;  ///< the ball's callbacks in its first second
};

class LayerMatrixTest : public ContactsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, CallbacksOnlyForLayersThatCollide) {
    const LayerCase& p = GetParam();
    const int item = LayerMask::NameToLayer("Item"), border = LayerMask::NameToLayer("Border");
    Physics2D::IgnoreLayerCollision(item, border, p.ignore);
    DropBallOnFloor();
    // Layers and trigger flag are set after the objects exist but before the first frame, so the
    // first contact already follows them.
    ground->SetLayer(border);
    ball->SetLayer(item);
    ground->GetComponent<Collider2D>()->SetIsTrigger(p.trigger);
    Frames(60);
    std::vector<std::string> firsts;
    // rfind with position 0 tests for a prefix. Stays are left out because their number depends on
    // how long the contact lasts, while Enter and Exit give a fixed list.
    for (auto& c : ContactLog::calls)
        if (c.rfind("ball.", 0) == 0 && c.find("Stay") == std::string::npos) firsts.push_back(c);
    EXPECT_EQ(firsts, p.expected);
    // A ball held by the floor stays near 0.5; one that is not falls about 4.9 in the second, from
    // 1.2 to roughly -3.7.
    const bool fellThrough = ball->transform().position().y < -1.0f;
    EXPECT_EQ(fellThrough, p.ignore || p.trigger);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerMatrixTest,
    ::testing::Values(
        LayerCase{"Collide", false, false, {"ball.Enter:ground"}},
        LayerCase{"Ignored", true, false, {}},
        LayerCase{"Trigger", false, true, {"ball.TriggerEnter:ground", "ball.TriggerExit:ground"}},
        LayerCase{"IgnoredTrigger", true, true, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ContactsTest, ChangingLayerTakesEffectOnTheNextStep) {
    DropBallOnFloor();
    Frames(60);
    // Makes sure the ball is resting on the floor first, so the layer change has to end a contact
    // that already exists.
    ASSERT_GT(ball->transform().position().y, 0.4f);
    const int item = LayerMask::NameToLayer("Item");
    Physics2D::IgnoreLayerCollision(item, 0);
    ball->SetLayer(item);
    Frames(60);
    // Falling from 0.5 for another second takes it far below -1, which it could not reach if the
    // old contact still held it.
    EXPECT_LT(ball->transform().position().y, -1.0f);
    EXPECT_EQ(Count("ball.Exit:ground"), 1);
}

// The collider sits on a child without a body of its own and attaches to the parent's Rigidbody2D.
// The collider's object and the body's object each hear the landing once.
TEST_F(ContactsTest, ComponentsOnTheRigidbodysObjectHearAChildCollider) {
    ground = Block("ground", {0, -0.5f}, {10, 1});
    GameObject* body = GameObject::Create("body");
    body->transform().SetPosition(Vector3(0, 1.2f, 0));
    body->AddComponent<Rigidbody2D>();
    body->AddComponent<ContactLog>();
    GameObject* part = GameObject::Create("part", body);
    part->AddComponent<CircleCollider2D>();
    part->AddComponent<ContactLog>();
    Frames(40);
    EXPECT_EQ(Count("part.Enter:ground"), 1);
    EXPECT_EQ(Count("body.Enter:ground"), 1);
    EXPECT_EQ(part->GetComponent<Collider2D>()->attachedRigidbody(),
              body->GetComponent<Rigidbody2D>());
}

TEST_F(ContactsTest, DestroyingObjectsInsideACallbackIsSafe) {
    DropBallOnFloor();
    // Same height as the first ball, three units to the side: both land in one step, so the floor
    // is destroyed while that step's callbacks are still being delivered.
    GameObject* second = Ball("second", {3, 1.2f});
    second->AddComponent<ContactLog>();
    // The first landing destroys both the ball and the floor; the other ball lands the same step.
    ballLog->onEnter = [&](const Collision2D& c) {
        GameObject::Destroy(c.gameObject);
        GameObject::Destroy(ballLog->gameObject());
    };
    // The raw pointers must not be used once the objects are destroyed; a Ref can still be asked
    // and then reads false.
    Ref<GameObject> groundRef(ground), ballRef(ball);
    Frames(80);
    EXPECT_FALSE(groundRef);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(Count("ball.Enter:ground"), 1);
    EXPECT_EQ(Count("ground.Exit:ball"), 0);  // nobody hears about destroyed objects leaving
    EXPECT_LT(second->transform().position().y, -1.0f);  // its floor is gone: it falls
    EXPECT_EQ(Count("second.Exit:ground"), 0);
}

TEST_F(ContactsTest, DeactivatingInsideACallbackStopsItsCallbacksAndTellsTheOtherSide) {
    DropBallOnFloor();
    // The ball leaves the world in its own Enter. It hears neither Stay nor Exit after that, while
    // the floor, still active, is told that it left.
    ballLog->onEnter = [&](const Collision2D&) { ball->SetActive(false); };
    Frames(40);
    EXPECT_EQ(Count("ball.Enter:ground"), 1);
    EXPECT_EQ(Count("ball.Stay:ground"), 0);
    EXPECT_EQ(Count("ball.Exit:ground"), 0);
    EXPECT_EQ(Count("ground.Exit:ball"), 1);  // on the step after it left

    ContactLog::calls.clear();
    // Otherwise the Enter that follows reactivation would switch the ball off again.
    ballLog->onEnter = nullptr;
    ball->SetActive(true);  // back in the world where it was, resting on the floor
    Frames(2);
    EXPECT_EQ(Count("ball.Enter:ground"), 1);
}

TEST_F(ContactsTest, TriggersReportBothSidesAndStayWhileInside) {
    GameObject* zone = Block("zone", {0, 0}, {4, 2});
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    zone->AddComponent<ContactLog>();
    ball = Ball("ball", {0, 3});
    ball->AddComponent<ContactLog>();
    // The zone spans y from -1 to 1. A ball of radius 0.5 dropped from 3 touches it at 1.5 and
    // leaves at -1.5, after about 33 and 58 frames, so 90 frames see both ends and many stays
    // between.
    Frames(90);
    EXPECT_EQ(Count("zone.TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("ball.TriggerEnter:zone"), 1);
    EXPECT_GT(Count("zone.TriggerStay:ball"), 2);
    EXPECT_EQ(Count("zone.TriggerExit:ball"), 1);
    // A trigger reports only through the trigger callbacks, not as a collision too.
    EXPECT_EQ(Count("zone.Enter:ball"), 0);
}
