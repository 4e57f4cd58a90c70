// Running out of moves in a real level, headless: the bot plays until the moves are gone, the
// offer opens, and a tap buys moves, watches an ad for them or gives up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsSceneTest.h"
#include "app/AutoPlayer.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "economy/shop/OutOfMovesDialog.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "session/LevelManager.h"
#include "support/PlayerTaps.h"

using namespace engine;
using Core::Shop::OutOfMovesDialog;

namespace {

class RecordingAnalytics : public Core::Platform::IPlatformBase::IAnalyticsController {
  public:
    void TrackCustomEvent(const std::string& name) override { events.push_back(name); }
    int GetConfigIntValue(const std::string&, int d) override { return d; }
    std::string GetConfigStringValue(const std::string&, const std::string& d) override {
        return d;
    }
    bool CheckFetchComplete() override { return true; }
    void CheckDependenciesAsync(std::function<void(bool)> done) override { done(false); }
    bool Logged(const std::string& name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
    std::vector<std::string> events;
};

class OutOfMovesScenario : public AdsSceneTest {
  protected:
    void SetUp() override {
        SetUpScene("level1");
        Core::Platform::IPlatformBase::PlatformProxy::getInstance()->SetAnalyticsController(
            &analytics);
        lm = LevelManager::Instance;
        ASSERT_NE(lm, nullptr);
        ASSERT_TRUE(support::PlayPastTutorial());
        // With no extra moves of its own the bot has only the offer to answer.
        records->UserInventory.MoreMoveItemCounter = 0;
        bot = GameObject::Create("Bot")->AddComponent<AutoPlayer>();
    }
    /// Lets the bot play `moves` moves, then waits for the offer to open.
    OutOfMovesDialog* RunOutAfter(int moves) {
        lm->SetLimit(moves);
        for (int i = 0; i < 6000 && lm->gameStatus() != GameState::PreFailed; ++i)
            Frames(1);
        EXPECT_EQ(lm->gameStatus(), GameState::PreFailed);
        Frames(3);
        auto* offer = OutOfMovesDialog::Find();
        EXPECT_NE(offer, nullptr);
        EXPECT_TRUE(offer && offer->IsOpen());
        return offer;
    }
    /// A tap at the middle of the dialog's child `path`, as a finger gives it.
    static void Tap(OutOfMovesDialog* offer, const std::string& path) {
        GameObject* g = offer->gameObject()->Find(path);
        ASSERT_NE(g, nullptr) << path;
        CanvasDrawer::Layout();
        Vector3 c[4];
        g->GetComponent<RectTransform>()->GetWorldCorners(c);
        const Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        Input::InjectTouchBegan(0, at);
        Frames(1);
        Input::InjectTouchEnded(0, at);
        Frames(2);
    }
    GameState PlayOn(int frames = 8000) {
        for (int i = 0; i < frames; ++i) {
            const GameState s = lm->gameStatus();
            if (s == GameState::Win || s == GameState::PreFailed || s == GameState::GameOver)
                return s;
            Frames(1);
        }
        return lm->gameStatus();
    }

    RecordingAnalytics analytics;
    LevelManager* lm = nullptr;
    AutoPlayer* bot = nullptr;
};

TEST_F(OutOfMovesScenario, BuyingFiveMovesWithCoinsPlaysOnToTheWin) {
    auto* offer = RunOutAfter(2);
    ASSERT_NE(offer, nullptr);
    const double coins = records->User.Coins;
    Tap(offer, "Image/BtnBuy");
    EXPECT_FALSE(offer->IsOpen());
    EXPECT_EQ(records->User.Coins, coins - records->GameRemoteConfig.MovesItemPrice);
    EXPECT_EQ(lm->gameStatus(), GameState::Playing);
    EXPECT_EQ(lm->Limit(), lm->ExtraFailedMoves);
    EXPECT_TRUE(analytics.Logged("out_of_move_buy_1"));
    // The pop-up announces the moves over a level that is already playing on.
    auto* popup = Core::Reward::RewardClaimedDialog::Find();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->rewardList.at(0).Name(), "MoreMoveItem");
    EXPECT_EQ(popup->rewardList.at(0).Amount, 1);
    // Five more moves at a time, while the coins last, until the level is won.
    GameState end = PlayOn();
    while (end == GameState::PreFailed && records->User.Coins >= 500) {
        Frames(3);
        Tap(offer, "Image/BtnBuy");
        end = PlayOn();
    }
    EXPECT_EQ(end, GameState::Win);
}

TEST_F(OutOfMovesScenario, WatchingAnAdAddsTheMovesAndCountsTheAdAtOnce) {
    auto ad = Loaded(AdKind::Rewarded);
    auto* offer = RunOutAfter(2);
    ASSERT_NE(offer, nullptr);
    Tap(offer, "Image/BtnAds");
    ASSERT_TRUE(ad->shown);
    EXPECT_TRUE(analytics.Logged("out_of_move_watch_ads_1"));
    network().Open(*ad);
    network().Reward(*ad);
    Frames(1);
    // Paid and stored before the ad has even closed.
    EXPECT_EQ(ReadJson("Data_ShopInventory.dat")["MoreMoveItemAdsViewed"], 1);
    EXPECT_EQ(lm->Limit(), lm->ExtraFailedMoves);
    EXPECT_EQ(lm->gameStatus(), GameState::Playing);
    EXPECT_TRUE(analytics.Logged("ads_rewarded_out_of_move"));
    network().Close(*ad);
    Frames(1);
    EXPECT_FALSE(offer->IsOpen());
    auto* popup = Core::Reward::RewardClaimedDialog::Find();
    ASSERT_TRUE(popup && popup->IsOpen());
    EXPECT_EQ(popup->rewardList.at(0).Name(), "MoreMoveItem");
    // Once the pop-up has closed by itself the bot plays the extra moves out.
    Frames(160);
    EXPECT_FALSE(popup->IsOpen());
    const GameState end = PlayOn();
    EXPECT_TRUE(end == GameState::Win || end == GameState::PreFailed) << static_cast<int>(end);
    EXPECT_LT(lm->Limit(), lm->ExtraFailedMoves) << "moves were played";
}

TEST_F(OutOfMovesScenario, AnAdClosedEarlyLeavesTheOfferOpenWithNothingGiven) {
    auto ad = Loaded(AdKind::Rewarded);
    auto* offer = RunOutAfter(2);
    ASSERT_NE(offer, nullptr);
    Tap(offer, "Image/BtnAds");
    network().Open(*ad);
    network().Close(*ad);
    Frames(2);
    EXPECT_TRUE(offer->IsOpen());
    EXPECT_EQ(lm->gameStatus(), GameState::PreFailed);
    EXPECT_EQ(records->ShopInventory.MoreMoveItemAdsViewed, 0);
}

TEST_F(OutOfMovesScenario, GivingUpEndsTheLevelInTheLossMenu) {
    auto* offer = RunOutAfter(2);
    ASSERT_NE(offer, nullptr);
    Tap(offer, "Image/BtnClose");
    EXPECT_FALSE(offer->IsOpen());
    EXPECT_EQ(lm->gameStatus(), GameState::GameOver);
    GameObject* menu = GameObject::FindIncludingInactive("CanvasGlobal")->Find("MenuFailed");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(analytics.Logged("out_of_move_close_1"));
}

}  // namespace
