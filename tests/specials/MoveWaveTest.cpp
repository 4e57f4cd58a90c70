// The push of one ball by a blast: out and back on its visual, above the board meanwhile, and
// nothing left lifted or displaced however the push ends.
#include "specials/MoveWave.h"

#include <gtest/gtest.h>

#include "board/IHighlightableComponent.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/ExplosionWaveEffect.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

// The push moves the ball's first child, its visual, and not the ball itself. Visual() therefore
// reads a local position, which is zero at rest wherever the ball lies.
class MoveWaveTest : public SpecialsTest {
  protected:
    void SetUp() override {
        SpecialsTest::SetUp();
        ball = Make("Prefabs/Items/Item", {0, 0});
        Frames(1);
        wave = ball->GetComponent<MoveWave>();
        sprite = ball->GetComponent<IHighlightableComponent>()->spriteRenderers.front();
        // Taken before a push, as the layer the sprite has to come back to.
        restingLayer = sprite->sortingLayerID();
    }
    Vector3 Visual() const { return ball->transform().GetChild(0)->localPosition(); }

    GameObject* ball = nullptr;
    MoveWave* wave = nullptr;
    SpriteRenderer* sprite = nullptr;
    int restingLayer = 0;
};

TEST_F(MoveWaveTest, GoesOutToTheTargetByHalfTimeAndBackByTheEnd) {
    // The last argument is the length of the push in seconds, so the two waits look at its middle
    // and just past its end.
    wave->StartMove({0, 0}, {0.4f, 0.3f}, 0, 0.1f, 1.0f);
    Frames(FramesOf(0.5f));
    EXPECT_NEAR(Visual().x, 0.4f, 0.02f);
    EXPECT_NEAR(Visual().y, 0.3f, 0.02f);
    EXPECT_EQ(sprite->sortingLayerID(), SortingLayer::NameToID("Item1"));
    Frames(FramesOf(0.6f));
    EXPECT_FALSE(wave->animationGoing);
    // Compared exactly, not within a tolerance: the push has to finish at zero, as a small
    // remainder would add up over many blasts.
    EXPECT_EQ(Visual(), Vector3(0, 0, 0));
    EXPECT_EQ(sprite->sortingLayerID(), restingLayer);
}

// One way for a push to end. Whichever it is, the three checks at the end of the test are the
// same.
struct EndCase {
    const char* name;
    Vector2 target;
    bool switchOff;  ///< the ball pops mid-push
    bool pushAgain;  ///< a second blast pushes it mid-push
};

class MoveWaveEnds : public MoveWaveTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MoveWaveEnds, LeaveTheBallOnItsOwnLayerAndPlace) {
    const EndCase& c = GetParam();
    wave->StartMove({0, 0}, c.target, 1, 0.1f, 1.0f);
    Frames(FramesOf(0.3f));
    // Comes at 0.3 s, while the ball is lifted and displaced along x. The new push runs along y,
    // so an x offset left by the first would show at the end. If it took the current layer for the
    // resting one, the ball would stay lifted for good.
    if (c.pushAgain) wave->StartMove({0, 0}, {0, 0.2f}, 0, 0.1f, 0.2f);
    if (c.switchOff) ball->SetActive(false);
    // Well past the end of both pushes, so what is left now is left for good.
    Frames(FramesOf(1.5f));
    EXPECT_FALSE(wave->animationGoing);
    EXPECT_EQ(sprite->sortingLayerID(), restingLayer);
    EXPECT_EQ(Visual(), Vector3(0, 0, 0));
}

// The zero target has no length and the single-axis ones have a zero component. A division by
// either would give a visual position that is not a number, and the comparison with zero would
// fail.
INSTANTIATE_TEST_SUITE_P(Pushes, MoveWaveEnds,
                         ::testing::Values(EndCase{"CutShortByAPop", {0.5f, 0.5f}, true, false},
                                           EndCase{"NothingToTravel", {0, 0}, false, false},
                                           EndCase{"AlongOneAxisOnly", {0, 0.5f}, false, false},
                                           EndCase{"PushedAgainMidway", {0.5f, 0}, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveWaveTest, ARoundWavePassesOverBallsAlreadyGone) {
    Pool({{"Prefabs/Effects/explosion_wave", "explosion_wave", 1}});
    Frames(1);
    // Lies to the right of the blast centre, so being pushed outwards means a positive x on its
    // visual.
    GameObject* ring = Make("Prefabs/Items/Item", {1.8f, 0});
    GameObject* gone = Make("Prefabs/Items/Item", {0, 1});
    Frames(1);
    auto* effect = ObjectPooler::Instance->GetPooledObject("explosion_wave")
                       ->GetComponent<ExplosionWaveEffect>();
    // Fetched before the ball is switched off. The object still exists afterwards, so the list
    // holds a valid pointer to an inactive ball.
    auto* blasted = gone->GetComponent<IHighlightableComponent>();
    gone->SetActive(false);
    // The null entry and the inactive ball stand before the live one, so the effect has to step
    // over both and still push the neighbours.
    effect->StartExplosionRound({nullptr, blasted, ball->GetComponent<IHighlightableComponent>()},
                                {0, 0, 0});
    Frames(FramesOf(0.3f));
    EXPECT_TRUE(ring->GetComponent<MoveWave>()->animationGoing);
    EXPECT_GT(ring->transform().GetChild(0)->localPosition().x, 0.1f) << "pushed outwards";
    Frames(FramesOf(2.0f));
    EXPECT_FALSE(effect->gameObject()->activeSelf()) << "back in the pool";
}

TEST_F(MoveWaveTest, AWaveWithNothingBlastedGoesStraightBackToThePool) {
    Pool({{"Prefabs/Effects/explosion_wave", "explosion_wave", 1}});
    Frames(1);
    auto* effect = ObjectPooler::Instance->GetPooledObject("explosion_wave")
                       ->GetComponent<ExplosionWaveEffect>();
    // Checked without a frame passing: an empty list has to end the effect within the call, or the
    // pooled object would stay in use.
    effect->StartExplosionRound({}, {0, 0, 0});
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

}  // namespace
