// The map's coins and hearts boxes, tapped as a player would: each opens its shop, and an ad
// watched in the coins shop pays into the balance the map shows.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsSceneTest.h"
#include "economy/currency/CoinsBox.h"
#include "economy/dailyreward/DailyRewardDialog.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "economy/shop/CoinsShopDialog.h"
#include "economy/shop/HeartShopDialog.h"
#include "economy/spinner/SpinnerDialog.h"
#include "engine/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/PlayerTaps.h"

using namespace engine;
using Core::Shop::CoinsShopDialog;
using Core::Shop::HeartShopDialog;

namespace {

class MapShopsScenario : public AdsSceneTest {
  protected:
    void SetUp() override {
        SetUpScene("map");
        Frames(30);
        // The first visit of the day opens the calendar over the map: claimed and closed first,
        // as a player does.
        auto* calendar = Core::DailyReward::Scripts::UI::DailyRewardDialog::Find();
        ASSERT_TRUE(calendar && calendar->IsOpen());
        CanvasDrawer::Layout();
        ASSERT_TRUE(support::Tap(calendar->btnClaim()->gameObject()));
        Frames(160);  // the reward pop-up comes and goes
        ASSERT_TRUE(support::Tap(calendar->btnClose()->gameObject()));
        Frames(30);
        ASSERT_FALSE(calendar->gameObject()->activeInHierarchy());
    }
    /// A finger's tap on the map screen's control at `path`, then half a second.
    bool Tap(const std::string& path) {
        CanvasDrawer::Layout();
        GameObject* map = GameObject::FindByName("CanvasMap");
        if (!support::Tap(map ? map->Find("SafeArea/" + path) : nullptr)) return false;
        Frames(30);
        return true;
    }
};

TEST_F(MapShopsScenario, TheCoinsBoxOpensTheCoinsShopAndItsAdPaysIntoTheMapsBalance) {
    auto* shop = CoinsShopDialog::Find();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->IsOpen());
    ASSERT_TRUE(Tap("Coins/Button"));
    EXPECT_TRUE(shop->IsOpen());

    records->User.Coins = 1200;
    auto* box = Core::Currency::CoinsBox::Instance;
    ASSERT_NE(box, nullptr);
    const std::string shown = box->amountText()->text();
    auto ad = Loaded(AdKind::Rewarded);
    ASSERT_TRUE(support::TapGlobal("CoinsShopDialog/Image/BtnAds"));
    ASSERT_TRUE(ad->shown);
    network().Open(*ad);
    network().Reward(*ad);
    network().Close(*ad);
    Frames(60);
    // Paid and stored at the reward; the map's box counts up only when the pop-up has gone.
    EXPECT_EQ(records->User.Coins, 1700);
    EXPECT_DOUBLE_EQ(ReadJson("Data_User.dat")["Coins"].get<double>(), 1700);
    EXPECT_FALSE(shop->IsOpen());
    auto* popup = Core::Reward::RewardClaimedDialog::Find();
    ASSERT_TRUE(popup && popup->IsOpen());
    EXPECT_EQ(popup->rewardList.at(0).Name(), "Coins");
    EXPECT_EQ(popup->rewardList.at(0).Amount, 500);
    EXPECT_EQ(box->amountText()->text(), shown);
    Frames(120);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(box->amountText()->text(), "1.7K");
}

TEST_F(MapShopsScenario, TheHeartsBoxOpensTheHeartsShopOnlyWhileHeartsAreMissing) {
    auto* shop = HeartShopDialog::Find();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Tap("Hearts/Button"));
    EXPECT_FALSE(shop->IsOpen()) << "hearts are full";

    records->UserInventory.SpendHeart();
    ASSERT_TRUE(Tap("Hearts/Button"));
    EXPECT_TRUE(shop->IsOpen());
    ASSERT_TRUE(support::TapGlobal("HeartShopDialog/Image/BtnCancel"));
    Frames(30);
    EXPECT_FALSE(shop->IsOpen());
}

TEST_F(MapShopsScenario, TheBackKeyClosesTheDialogOnTopOfTheMapAndNeverQuits) {
    auto* shop = CoinsShopDialog::Find();
    auto* wheel = Core::Spinner::Scripts::UI::SpinnerDialog::Find();
    ASSERT_TRUE(shop && wheel);
    wheel->Show();
    shop->Show();
    Frames(30);
    ASSERT_TRUE(shop->IsOpen() && wheel->IsOpen());
    const auto back = [this] {
        Input::InjectKeyDown(KeyCode::Escape);
        Input::InjectKeyUp(KeyCode::Escape);
        Frames(30);
    };
    back();  // the shop is drawn over the wheel: it goes first
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_TRUE(wheel->IsOpen());
    back();
    EXPECT_FALSE(wheel->IsOpen());
    back();  // nothing left open: the map stays
    EXPECT_FALSE(Application::quitRequested);
}

}  // namespace
