// A shipped level at rest in play allocates nothing per frame: its queries reuse their buffers and
// its pools and caches are warm. Counted at malloc, on this thread, after a warm-up long enough
// for the board to settle and the hint to have been looked for and shown once; a level that
// teaches a piece first has its tutorial page closed, as a player would.
#include <gtest/gtest.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/SceneManager.h"
#include "session/LevelManager.h"
#include "support/EngineTest.h"
#include "support/PlayerTaps.h"
#include "support/RowName.h"

using namespace engine;

namespace {

struct RestingLevel {
    const char* name;
    int number;
};

class SteadyPlayAllocation : public EngineTest, public testing::WithParamInterface<RestingLevel> {};

TEST_P(SteadyPlayAllocation, AFrameOfPlayAllocatesNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    SceneManager::LoadSceneNow("level" + std::to_string(GetParam().number));
    ASSERT_TRUE(support::PlayPastTutorial(1800));
    Frames(1800);
    ASSERT_NE(LevelManager::Instance, nullptr);
    ASSERT_EQ(LevelManager::Instance->gameStatus(), GameState::Playing);
    const std::uint64_t before = bench::AllocationCounter::count();
    Frames(300);
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, SteadyPlayAllocation,
    testing::Values(RestingLevel{"FreeDiamonds", 1}, RestingLevel{"Shelves", 2},
                    RestingLevel{"BigBox", 3}, RestingLevel{"Trapdoor", 4},
                    RestingLevel{"KeysAndLocks", 5}, RestingLevel{"TallBoard", 6},
                    RestingLevel{"TwoLayerWires", 7}, RestingLevel{"Pond", 8},
                    RestingLevel{"UpsideDown", 9}, RestingLevel{"Chambers", 10}),
    RowName());

}  // namespace
