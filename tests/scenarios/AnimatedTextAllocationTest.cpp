// Texts whose size animates allocate nothing once each has been shown: the score number jolting
// at every new score (in digits it never showed before, at the random sizes each jolt passes
// through) and the praise words popping in and out, on a shipped level with its render pass
// (where texts are laid out), counted at malloc.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "session/MinimalHud.h"
#include "support/EngineTest.h"
#include "support/PlayerTaps.h"
#include "utility/BannerTween.h"

using namespace engine;

namespace {

class AnimatedTextAllocation : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderSystem::Install(RunMode::Headless);
    }
    void TearDown() override {
        LevelManager::Score = 0;
        EngineTest::TearDown();
    }

    /// A new score, jolting its number, played until the jolt has settled.
    static void Score(int value) {
        LevelManager::Score = value;
        Frames(20);
    }
    /// Each praise word pops in and hides again, as after a long chain.
    static void Praise() {
        for (const char* name : {"Gratz1", "Gratz2", "Gratz3"}) {
            GameObject* word = GameObject::FindIncludingInactive(name);
            ASSERT_NE(word, nullptr) << name;
            Utility::BannerTween::PopInThenHide(word, 0.3f, 0.35f, 1.1f);
            Frames(110);
        }
    }
};

TEST_F(AnimatedTextAllocation, JoltingScoreAndPraiseWordsAllocateNothingOnceShown) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    SceneManager::LoadSceneNow("level1");
    ASSERT_TRUE(support::PlayPastTutorial(1800));
    Frames(600);
    auto* hud = GameObject::FindObjectOfType<MinimalHud>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->scoreText(), nullptr);
    // Shown once each, in digits the counted scores mostly do not use.
    Score(100);
    Praise();
    const std::uint64_t before = bench::AllocationCounter::count();
    for (int value : {2345, 6789, 23456, 78901, 345678})
        Score(value);
    Praise();
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
    EXPECT_EQ(hud->scoreText()->text(), "345678");
}

}  // namespace
