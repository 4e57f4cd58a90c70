// The coins and hearts shops: what an ad pays, the daily allowance, a heart at full hearts.
#include <gtest/gtest.h>

#include "ads/AdsTest.h"
#include "ads/ButtonAds.h"
#include "economy/shop/CoinsShopDialog.h"
#include "economy/shop/HeartShopDialog.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using Core::Shop::CoinsShopDialog;
using Core::Shop::HeartShopDialog;

namespace {

class AdShopsTest : public AdsTest {
  protected:
    // Builds on the base fixture and adds the canvas object that each dialog is created under, so
    // Make may only be called once this has run.
    void SetUp() override {
        AdsTest::SetUp();
        global = engine::GameObject::Create("CanvasGlobal");
        global->AddComponent<engine::Canvas>();
    }
    template <class T>
    T* Make(const char* name) {
        auto* dialog = engine::GameObject::Create(name, global)->AddComponent<T>();
        Frames(1);
        return dialog;
    }
    /// One ad watched to the reward through the dialog's button; the policy's interval passed.
    template <class T>
    void WatchThrough(T* dialog, int n) {
        // The default wait between rewarded ads is 300000 ms, so steps of 300001 put each ad one
        // millisecond past it: 0, 300001 and 600002 for n = 0, 1, 2. Calls therefore go in rising
        // order of n.
        SetNowMs(n * 300001LL);
        auto ad = Loaded(AdKind::Rewarded);
        dialog->Show();
        Frames(1);
        dialog->WatchAds();
        ASSERT_TRUE(ad->shown);
        network().Reward(*ad);
        Frames(1);
        // n counts from 0, so the first ad must leave the counter at 1. This holds only for a
        // dialog with no views before the first call.
        EXPECT_EQ(dialog->AdsViewed, n + 1) << "counted as the reward arrives, before the close";
        network().Close(*ad);
        Frames(30);
    }
    std::string Line(engine::GameObject* dialog) {
        return dialog->Find("Image/Description")->GetComponent<engine::Text>()->text();
    }
    engine::GameObject* global = nullptr;
};

TEST_F(AdShopsTest, ThirdCoinsAdOfTheDayPaysAndThenTheButtonRests) {
    auto* shop = Make<CoinsShopDialog>("CoinsShopDialog");
    const double coins = records->User.Coins;
    for (int i = 0; i < 3; ++i)
        WatchThrough(shop, i);
    // Three ads at 500 coins each.
    EXPECT_EQ(records->User.Coins, coins + 1500);
    EXPECT_EQ(ReadJson("Data_ShopInventory.dat")["CoinsAdsViewed"], 3);
    shop->Show();
    Frames(1);
    EXPECT_EQ(Line(shop->gameObject()), "Free per day: 3/3");
    EXPECT_FALSE(shop->btnAds()->interactable());
    // Called directly, as a tap on the resting button would not get here: the dialog must refuse
    // by itself and say why.
    shop->WatchAds();
    EXPECT_EQ(LogsContaining("notice: Please comeback tomorrow!"), 1);
}

TEST_F(AdShopsTest, HeartAdAtFullHeartsCountsAndAddsNothing) {
    auto* shop = Make<HeartShopDialog>("HeartShopDialog");
    const int full = records->GameRemoteConfig.MaxHeart;
    ASSERT_EQ(records->UserInventory.HeartCounter, full);
    WatchThrough(shop, 0);
    EXPECT_EQ(records->UserInventory.HeartCounter, full);
    EXPECT_EQ(ReadJson("Data_ShopInventory.dat")["HeartAdsViewed"], 1);
    // Makes room for one heart, so the second ad goes from full - 1 back to full, while the first
    // had nothing to fill.
    records->UserInventory.SpendHeart();
    WatchThrough(shop, 1);
    EXPECT_EQ(ReadJson("Data_UserInventory.dat")["HeartCounter"], full);
    shop->Show();
    Frames(1);
    EXPECT_EQ(Line(shop->gameObject()), "Free per day: 2/3");
}

}  // namespace
