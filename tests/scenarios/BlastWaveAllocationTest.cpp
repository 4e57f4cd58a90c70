// A blast bigger than any before it on the board allocates nothing: the specials' lists are sized
// to the board when the level starts, and a wave's pushes are stepped by the balls themselves. On
// a board of 17 x 17 balls (laid out above the specials' board, without gravity), a first special
// warms what every blast of its kind uses (the physics queries, the wave's effects); a second one,
// another object from the pool, then reaches more of the board than any before. A wave is counted
// from its start until it is back in the pool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "engine/GameObject.h"
#include "scenarios/SpecialsBoard.h"
#include "session/PoolWarmUp.h"
#include "shared/ObjectPooler.h"
#include "specials/ExplosionWaveEffect.h"
#include "specials/Striped.h"
#include "support/RowName.h"

using namespace engine;

namespace {

constexpr int kSide = 17;
constexpr float kLeft = -8.0f, kBottom = 12.0f;
const Vector3 kCentre{kLeft + kSide / 2, kBottom + kSide / 2, 0};

struct WaveCase {
    const char* name;
    bool round;      ///< a round wave (rings around the blast), else a striped one (beside lines)
    int warmPushed;  ///< balls the first wave pushes
};

class BigBoard : public SpecialsBoard {
  protected:
    /// Loads the level and lays out the big board; the level's warm-up is run for it, as when
    /// play starts, then its first seconds (its texts shown).
    void LayOut() {
        Load();
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                GameObject* g = Place("Item", {kLeft + static_cast<float>(c), kBottom + r});
                g->GetComponent<IColorableComponent>()->SetColor((c + r) % 3);
                auto* h = g->GetComponent<IHighlightableComponent>();
                balls_.push_back(h);
                if (r == kSide / 2) blasted_.push_back(h);
            }
        PoolWarmUp::ForBoard(lm->colorLimit);
        Seconds(3.0f);
    }

    std::vector<IHighlightableComponent*> balls_;    ///< the board, row after row
    std::vector<IHighlightableComponent*> blasted_;  ///< the centre row
    // PONDLET_BENCH_TRACE=1 prints the call stack of each allocation counted.
    const bool trace_ = std::getenv("PONDLET_BENCH_TRACE") != nullptr;
};

class BlastWaveAllocation : public BigBoard, public ::testing::WithParamInterface<WaveCase> {
  protected:
    ExplosionWaveEffect* TakeWave() {
        GameObject* g = ObjectPooler::Instance->GetPooledObject("explosion_wave");
        return g ? g->GetComponent<ExplosionWaveEffect>() : nullptr;
    }
    /// Starts a wave of the row's kind at the centre that pushes `pushed` (a striped wave).
    void Start(ExplosionWaveEffect& wave, const std::vector<IHighlightableComponent*>& pushed) {
        if (GetParam().round)
            wave.StartExplosionRound(blasted_, kCentre);
        else
            wave.StartExplosionStriped(blasted_, pushed, kCentre, Striped::kRow);
    }
};

TEST_P(BlastWaveAllocation, AWaveBiggerThanAnyBeforeAllocatesNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    LayOut();
    ExplosionWaveEffect* first = TakeWave();
    ASSERT_NE(first, nullptr);
    Start(*first, {balls_.begin(), balls_.begin() + GetParam().warmPushed});
    Frames(1);

    const std::uint64_t before = bench::AllocationCounter::count();
    bench::AllocationCounter::SetTrace(trace_);
    ExplosionWaveEffect* second = TakeWave();
    ASSERT_NE(second, first) << "the first wave is still on";
    Start(*second, balls_);
    Seconds(2.0f);
    bench::AllocationCounter::SetTrace(false);
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
    EXPECT_FALSE(second->gameObject()->activeSelf()) << "back in the pool";
}

// The round waves both find the same rings, so the queries are warm and only the second wave's
// own rings and lists could grow; the striped wave pushes the whole board after one that pushed
// a few balls, so that no more pushes had ever run at once.
INSTANTIATE_TEST_SUITE_P(Waves, BlastWaveAllocation,
                         ::testing::Values(WaveCase{"RoundRingsOnAFreshWave", true, 0},
                                           WaveCase{"StripedPushOfTheWholeBoard", false, 9}),
                         RowName());

// A striped ball wakes the balls in and above its blast's area: on this board, a box over all of
// it. Counted over the query alone: the balls it wakes then move, which is the physics' part.
TEST_F(BigBoard, AStripedBallsQueryOverTheWholeBoardAllocatesNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    LayOut();
    const Vector2 low{kLeft, kBottom}, high{kLeft + kSide - 1, kBottom};
    auto* first = Place("striped", {100, 0})->GetComponent<Striped>();
    auto* second = Place("striped", {102, 0})->GetComponent<Striped>();
    first->PullItemsAbove(low, high);
    const std::uint64_t before = bench::AllocationCounter::count();
    bench::AllocationCounter::SetTrace(trace_);
    second->PullItemsAbove(low, high);
    bench::AllocationCounter::SetTrace(false);
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
}

}  // namespace
