// Texts whose size animates allocate nothing: the score number jolting at every new score (in
// digits it never showed before, at the random sizes each jolt passes through) and the praise
// words and banners popping in and out, on a shipped level with its render pass (where texts are
// laid out), counted at malloc.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "board/ReshuffleBoard.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "session/MinimalHud.h"
#include "session/TargetGUI.h"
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
    /// A praise word pops in and hides again, as after a long chain.
    static void Praise(const char* name) {
        GameObject* word = GameObject::FindIncludingInactive(name);
        ASSERT_NE(word, nullptr) << name;
        Utility::BannerTween::PopInThenHide(word, 0.3f, 0.35f, 1.1f);
        Frames(110);
    }
};

// Two of the praise words show here for the first time, the third at a font size no other text of
// the level has, and the banner of a board without matches (a string too long to fit in a string
// itself): hidden texts are made ready with their canvas, before play.
TEST_F(AnimatedTextAllocation, JoltingScoreAndPoppingWordsAllocateNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    SceneManager::LoadSceneNow("level1");
    GameObject* third = GameObject::FindIncludingInactive("Gratz3");
    ASSERT_NE(third, nullptr);
    third->GetComponent<Text>()->fontSize = 97;
    ASSERT_TRUE(support::PlayPastTutorial(1800));
    Frames(600);
    auto* hud = GameObject::FindObjectOfType<MinimalHud>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->scoreText(), nullptr);
    // The number jolts once, in digits the counted scores mostly do not use, and a praise word
    // shows once (the routines and tweens of both have run).
    Score(100);
    Praise("Gratz1");
    GameObject* ui = GameObject::FindIncludingInactive("LevelUI");
    ASSERT_NE(ui, nullptr);
    GameObject* banner = ui->Find(ReshuffleBoard::NoMoreMatchesPath);
    ASSERT_NE(banner, nullptr);
    const std::uint64_t before = bench::AllocationCounter::count();
    // PONDLET_BENCH_TRACE=1 prints the call stack of each allocation counted.
    bench::AllocationCounter::SetTrace(std::getenv("PONDLET_BENCH_TRACE") != nullptr);
    for (int value : {2345, 6789, 23456, 78901, 345678})
        Score(value);
    Praise("Gratz2");
    Praise("Gratz3");
    // As a board without matches shows its banner.
    Utility::BannerTween::PopInThenHide(
        banner, 0.8f, 0.25f,
        ReshuffleBoard::kNoMoreMatchesSeconds - Utility::BannerTween::kPopOutTime);
    Frames(100);
    bench::AllocationCounter::SetTrace(false);
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
    EXPECT_EQ(hud->scoreText()->text(), "345678");
}

// The check mark in place of the diamonds still to go, beyond ASCII (the font library measures
// it), shows for the first time in play when the target is met: laid out with its canvas before
// play, it allocates nothing either.
TEST_F(AnimatedTextAllocation, ACheckMarkShownInPlayAllocatesNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    SceneManager::LoadSceneNow("level1");
    ASSERT_TRUE(support::PlayPastTutorial(1800));
    Frames(600);
    auto* target = GameObject::FindObjectOfType<TargetGUI>();
    ASSERT_NE(target, nullptr);
    ASSERT_FALSE(target->IsDone());
    const std::uint64_t before = bench::AllocationCounter::count();
    target->Done();
    Frames(10);
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
    EXPECT_TRUE(target->IsDone());
}

}  // namespace
