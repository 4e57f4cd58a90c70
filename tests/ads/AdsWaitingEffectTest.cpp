// The wait on a watch-ad button: the countdown after a reward, the day's rewards used up, and
// the button handed back to its offer once an ad may be watched.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsTest.h"
#include "ads/AdsWaitingEffect.h"
#include "ads/ButtonAds.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using Core::AdsManager::AdsWaitingEffect;
using Core::AdsManager::ButtonAds;
using State = AdsWaitingEffect::State;

namespace {

class AdsWaitingTest : public AdsTest {
  protected:
    /// A watch-ad button laid out like the booster shop's (a "Description" line) or like the
    /// hearts shop's (a face of its own), enabled now.
    ButtonAds* MakeButton(bool withDescription) {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* g = engine::GameObject::Create("BtnAds", canvas);
        g->AddComponent<engine::RectTransform>()->SetSizeDelta({640, 150});
        g->AddComponent<engine::Button>();
        Utility::UiBuilder::Label(g, withDescription ? "Description" : "Text", {0.5f, 0.5f}, {0, 0},
                                  {600, 100}, 44, "+1 HEART");
        auto* button = g->AddComponent<ButtonAds>();
        Frames(1);
        return button;
    }
    /// A reward earned at `ms` after the fixture's start.
    void RewardAt(std::int64_t ms) {
        SetNowMs(ms);
        ASSERT_TRUE(WatchRewarded());
    }
    /// Shows the button again, as a dialog opening does, at `ms`.
    void EnableAt(ButtonAds* button, std::int64_t ms) {
        SetNowMs(ms);
        button->gameObject()->SetActive(false);
        button->gameObject()->SetActive(true);
        Frames(1);
    }
    static std::string Line(ButtonAds* b) { return b->waitingEffect()->description()->text(); }
    static bool Ring(ButtonAds* b) {
        return b->waitingEffect()->waitImage()->gameObject()->activeSelf();
    }
};

TEST_F(AdsWaitingTest, AMinuteAfterARewardTheButtonCountsDownFourMinutes) {
    RewardAt(0);
    auto* button = MakeButton(true);
    EnableAt(button, 60000);
    EXPECT_EQ(button->waitingEffect()->state(), State::Waiting);
    EXPECT_EQ(Line(button), "The next ads after: 4:00");
    EXPECT_FLOAT_EQ(button->waitingEffect()->waitImage()->fillAmount(), 0.8f);
    EXPECT_TRUE(Ring(button));
    EXPECT_FALSE(button->interactable());

    SetNowMs(60000 + 175500);
    Frames(1);
    EXPECT_EQ(Line(button), "The next ads after: 1:04");
    SetNowMs(300000);  // exactly the interval: still waiting
    Frames(1);
    EXPECT_EQ(Line(button), "The next ads after: 0:00");
    EXPECT_FALSE(button->interactable());
    SetNowMs(300001);
    Frames(1);
    EXPECT_EQ(button->waitingEffect()->state(), State::Ready);
    EXPECT_EQ(Line(button), "Watch ads to claim");
    EXPECT_FALSE(Ring(button));
    EXPECT_TRUE(button->interactable());
}

TEST_F(AdsWaitingTest, TheDaysRewardsUsedUpReadFullAdsToday) {
    policy().rewardShowPerDayCounter = policy().rewardMaxShowPerDay;
    auto* button = MakeButton(true);
    EnableAt(button, 1000);
    EXPECT_EQ(button->waitingEffect()->state(), State::Full);
    EXPECT_EQ(Line(button), "Full Ads today!");
    EXPECT_TRUE(Ring(button));
    EXPECT_FALSE(button->interactable());
}

TEST_F(AdsWaitingTest, TheValuesAreTakenWhenTheButtonIsShown) {
    auto* button = MakeButton(true);
    EXPECT_EQ(button->waitingEffect()->state(), State::Ready);
    RewardAt(1000);
    Frames(1);
    EXPECT_EQ(button->waitingEffect()->state(), State::Ready) << "seen at the next showing";
    EnableAt(button, 2000);
    EXPECT_EQ(Line(button), "The next ads after: 4:59");
}

TEST_F(AdsWaitingTest, ReadyButtonShowsItsOffersLineAndItsOffersSay) {
    auto* button = MakeButton(true);
    button->SetDescription("(3/3) Watch ads to claim");
    button->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(Line(button), "(3/3) Watch ads to claim");
    EXPECT_FALSE(button->interactable()) << "the wait never opens what the offer closed";

    // After a wait the offer's line and its closed state come back, not the effect's own.
    RewardAt(10000);
    EnableAt(button, 20000);
    EXPECT_EQ(Line(button), "The next ads after: 4:50");
    SetNowMs(310001);
    Frames(1);
    EXPECT_EQ(Line(button), "(3/3) Watch ads to claim");
    EXPECT_FALSE(button->interactable());
    button->SetInteractable(true);
    EXPECT_TRUE(button->interactable());
}

TEST_F(AdsWaitingTest, AButtonWithAFaceOfItsOwnShowsTheWaitInItsPlace) {
    RewardAt(0);
    auto* button = MakeButton(false);
    engine::GameObject* face = button->gameObject()->Find("Text");
    EnableAt(button, 1000);
    EXPECT_FALSE(face->activeSelf());
    EXPECT_TRUE(button->waitingEffect()->description()->gameObject()->activeSelf());
    EXPECT_EQ(Line(button), "The next ads after: 4:59");
    SetNowMs(300001);
    Frames(1);
    EXPECT_TRUE(face->activeSelf());
    EXPECT_EQ(face->GetComponent<engine::Text>()->text(), "+1 HEART");
    EXPECT_FALSE(button->waitingEffect()->description()->gameObject()->activeSelf());
    EXPECT_TRUE(button->interactable());
}

}  // namespace
