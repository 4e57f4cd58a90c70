// The striped ball's own rules: what its lines take, how fast they are eaten, and that a blast
// always ends (its callback runs, its carrier goes) whatever lies on its lines.
#include "specials/Striped.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/IHighlightableComponent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/SpecialsTest.h"
#include "specials/StripedEffect.h"
#include "specials/StripesWrappEffect.h"

using namespace engine;

namespace {

// Lays striped and ordinary balls around the origin and checks a blast at both ends: the list
// GetDestroyItems gives, and what is left on the board some frames after Hit. Ball and Stripe make
// the pieces, and LiveCarriers tells whether a blast is still running. The parameter suites vary
// the stripe's kind, the length of a line and the source of the carrier. Tests that lay pieces run
// at least one frame before they query or hit them.
class StripedTest : public SpecialsTest {
  protected:
    static GameObject* Ball(Vector2 at) { return Make("Prefabs/Items/Item", at); }
    static Striped* Stripe(Vector2 at, StripeKind kind) {
        auto* s = Make("Prefabs/Items/striped", at)->GetComponent<Striped>();
        s->SetType(kind);
        return s;
    }
    // A carrier counts as gone once it is switched off or waiting to be destroyed, so one count
    // serves both a pooled carrier and one made for the blast. Each bool adds 0 or 1 to the sum.
    static int LiveCarriers() {
        int n = 0;
        for (StripedEffect* e : GameObject::FindObjectsOfType<StripedEffect>())
            n += e->gameObject()->activeInHierarchy() && !e->gameObject()->destroyPending();
        return n;
    }
};

struct LinesCase {
    const char* name;
    StripeKind kind;
    int listed;  ///< entries of GetDestroyItems: the stripe itself on each line, and the balls
};

class StripedLines : public StripedTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(StripedLines, ListEachLineInTurnWithTheStripeOnEveryLine) {
    // One ball on each line through the origin: right, above, up-right and up-left.
    for (Vector2 at : {Vector2{3, 0}, Vector2{0, 3}, Vector2{2, 2}, Vector2{-2, 2}})
        Ball(at);
    // This ball is 1.2 from the row, 3 from the column and about 1.27 from the nearer diagonal, (3
    // - 1.2) / sqrt(2), so a line that reaches too wide would raise the count.
    Ball({3, 1.2f});  // on no line
    Striped* s = Stripe({0, 0}, GetParam().kind);
    Frames(1);
    // The stripe is listed again for each of its lines: Row gives 1 line x (stripe + ball) = 2,
    // Cross 2 x 2 = 4 and Star 4 x 2 = 8.
    EXPECT_EQ(static_cast<int>(s->GetDestroyItems({0, 0, 0}).size()), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StripedLines,
                         ::testing::Values(LinesCase{"Row", StripeKind::Row, 2},
                                           LinesCase{"Column", StripeKind::Column, 2},
                                           LinesCase{"Cross", StripeKind::Cross, 4},
                                           LinesCase{"Star", StripeKind::Star, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SliceCase {
    int count;
    int perFrame;
};

class StripedSlices : public ::testing::TestWithParam<SliceCase> {};

TEST_P(StripedSlices, AboutATenthOfTheLineGoesEachFrame) {
    // The tenth is rounded down but is at least 1: 19 gives 1 and 25 gives 2, while 1 and 9 would
    // come to 0 and leave a short line with no progress.
    EXPECT_EQ(StripedEffect::HitsPerFrame(GetParam().count), GetParam().perFrame);
}

INSTANTIATE_TEST_SUITE_P(Lines, StripedSlices,
                         ::testing::Values(SliceCase{1, 1}, SliceCase{9, 1}, SliceCase{19, 1},
                                           SliceCase{25, 2}, SliceCase{40, 4}),
                         [](const auto& info) { return "Of" + std::to_string(info.param.count); });

struct CarrierCase {
    const char* name;
    bool pooled;
};

class StripedCarrier : public StripedTest, public ::testing::WithParamInterface<CarrierCase> {};

TEST_P(StripedCarrier, ABlastWithNothingOnItsLinesCompletesAndLeavesNoCarrier) {
    // The pool is filled on the frame after it is made, so that frame must pass before the blast
    // asks for its carrier. In the other case the test creates no pool.
    if (GetParam().pooled) {
        Pool({{"Prefabs/Effects/striped_blast", "striped_blast", 1}});
        Frames(1);
    }
    Striped* s = Stripe({0, 0}, StripeKind::Cross);
    // Not even itself: its collider is off, so the lines find nothing at all.
    s->GetComponent<CircleCollider2D>()->SetEnabled(false);
    Frames(1);
    ASSERT_TRUE(s->GetDestroyItems({0, 0, 0}).empty());
    int called = 0;
    // The callback counts its calls instead of setting a flag, so a second call would fail the
    // check as surely as a missing one.
    s->Hit({0, 0}, [&called] { ++called; });
    Frames(3);
    EXPECT_EQ(called, 1) << "the ball may go two frames after the hit";
    EXPECT_EQ(LiveCarriers(), 1) << "the carrier still works through its line";
    // FramesOf(0.2f) is 12, so the carrier has to be gone 15 frames after the hit, even though it
    // found nothing to take.
    Frames(FramesOf(0.2f));
    EXPECT_EQ(LiveCarriers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Carriers, StripedCarrier,
                         ::testing::Values(CarrierCase{"FromThePool", true},
                                           CarrierCase{"MadeForTheBlast", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first stripe's row, y = 0, reaches the second stripe at x = 3 and the ball at x = 1.5. The
// ball at (3, 2) is off that row and off the column x = 0, so its going shows that the second
// stripe fired along x = 3, through its own position.
TEST_F(StripedTest, AStripeOnAStripesLineFiresAlongItsOwnPositionAndNoBallIsHitTwice) {
    Striped* first = Stripe({0, 0}, StripeKind::Row);
    Striped* second = Stripe({3, 0}, StripeKind::Column);
    GameObject* above = Ball({3, 2});
    GameObject* beside = Ball({1.5f, 0});
    Frames(1);
    first->GetComponent<IDestroyableComponent>()->Hit({0, 0}, true, false);
    Frames(FramesOf(1.0f));
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_FALSE(above->activeSelf()) << "on the second stripe's column";
    EXPECT_FALSE(beside->activeSelf());
    EXPECT_EQ(LiveCarriers(), 0);
}

struct WrapCase {
    const char* name;
    StripeKind kind;
    bool wrapped;
};

class StripedWrap : public StripedTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(StripedWrap, TheCrossAndTheStarWearTheWrappedLook) {
    Striped* s = Stripe({0, 0}, GetParam().kind);
    Frames(2);
    GameObject* wrap = s->wrap.get();
    // Every kind has the wrap object; what differs is whether it is active. For Row and Column the
    // test ends after that check, since the ring is made only once the look shows.
    ASSERT_NE(wrap, nullptr);
    EXPECT_EQ(wrap->activeInHierarchy(), GetParam().wrapped);
    if (!GetParam().wrapped) return;
    Transform* ring = wrap->transform().Find("BombSelection");
    ASSERT_NE(ring, nullptr) << "the ring is made once the look shows";
    EXPECT_EQ(ring->localScale().x, 2.0f);
    auto* effect = wrap->GetComponent<StripesWrappEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->topArrow && effect->itemSprite);
    EXPECT_EQ(effect->topArrow->GetComponent<SpriteRenderer>()->sortingOrder(),
              effect->itemSprite->sortingOrder() - 1)
        << "the top arrow tucks under the ball";
}

INSTANTIATE_TEST_SUITE_P(Kinds, StripedWrap,
                         ::testing::Values(WrapCase{"Row", StripeKind::Row, false},
                                           WrapCase{"Column", StripeKind::Column, false},
                                           WrapCase{"Cross", StripeKind::Cross, true},
                                           WrapCase{"Star", StripeKind::Star, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
