// Every way the shops and the out-of-moves offer pay: the reward pop-up shows what was paid once,
// the records on disk hold it while the pop-up is still up, and the pop-up then closes by itself.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/AdsTest.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "economy/shop/CoinsShopDialog.h"
#include "economy/shop/HeartShopDialog.h"
#include "economy/shop/OutOfMovesDialog.h"
#include "economy/shop/ShopDialog.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

using Core::Reward::RewardClaimedDialog;
using Core::Shop::CoinsShopDialog;
using Core::Shop::HeartShopDialog;
using Core::Shop::OutOfMovesDialog;
using Core::Shop::ShopDialog;

namespace {

// Declared early because the two types need each other: a case holds a function taking the
// fixture, and the fixture derives from a template over the case.
class ShopPopUpTest;

// One way of paying and what it must show and store. The pay member is a plain function pointer,
// so the lambdas in the table can't capture anything and get the fixture as their argument.
struct PopUpCase {
    const char* name;
    /// Opens the dialog and buys, or watches its ad to the reward.
    void (*pay)(ShopPopUpTest&);
    const char* reward;
    // What the pop-up shows, which is not always the change on disk: buying the out-of-moves offer
    // shows 1 item while the checked field drops by 500 coins.
    double amount;
    const char* picture;  ///< "" shows the kind's own icon
    const char* file;     ///< the record that must hold the reward before the pop-up closes
    const char* field;
    // Signed change of the field on disk, negative where the payment is checked by what it cost.
    double gained;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PopUpCase. Failures then print the case's name instead of the raw bytes of the struct.
void PrintTo(const PopUpCase& c, std::ostream* os) {
    *os << c.name;
}

// The members are public because the table's pay functions stand outside the class and work on its
// dialogs and helpers.
class ShopPopUpTest : public AdsTest, public ::testing::WithParamInterface<PopUpCase> {
  public:
    void SetUp() override {
        AdsTest::SetUp();
        global = engine::GameObject::Create("CanvasGlobal");
        global->AddComponent<engine::Canvas>();
        // All four paying dialogs and the pop-up share one canvas in each case, so the test can
        // also check that no other dialog is left open.
        boosters = Make<ShopDialog>("ShopDialog");
        coins = Make<CoinsShopDialog>("CoinsShopDialog");
        hearts = Make<HeartShopDialog>("HeartShopDialog");
        offer = Make<OutOfMovesDialog>("OutOfMovesDialog");
        popup = Make<RewardClaimedDialog>("RewardClaimedDialog");
        Frames(1);
    }
    template <class T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name, global)->AddComponent<T>();
    }
    /// `watch` tapped with a rewarded ad ready, and the ad watched to its reward.
    template <class Watch>
    void WatchAd(Watch watch) {
        // The ad has to be ready before the tap, since the check right after it expects the ad on
        // screen without a frame in between.
        auto ad = Loaded(AdKind::Rewarded);
        watch();
        ASSERT_TRUE(ad->shown);
        network().Open(*ad);
        network().Reward(*ad);
        network().Close(*ad);
        Frames(1);
    }
    // Gives the pay functions a public way to run one frame.
    static void Step() { Frames(1); }
    /// The field on disk; a record never saved yet holds its start value, 0 for every field here.
    double Stored(const PopUpCase& c) {
        // The existence check comes first because a missing file has no field to read. Without it,
        // the first payment into a record that was never saved could not be measured.
        return Exists(c.file) ? ReadJson(c.file)[c.field].get<double>() : 0;
    }

    engine::GameObject* global = nullptr;
    ShopDialog* boosters = nullptr;
    CoinsShopDialog* coins = nullptr;
    HeartShopDialog* hearts = nullptr;
    OutOfMovesDialog* offer = nullptr;
    RewardClaimedDialog* popup = nullptr;
};

TEST_P(ShopPopUpTest, ShowsThePaidRewardOnceWithTheRecordsAlreadyHoldingIt) {
    const PopUpCase& c = GetParam();
    // Enough for either purchase in the table, the five hammers or the 500 coins of the offer.
    records->User.SetCoins(5000);
    // One heart below full, since a heart earned at full hearts adds nothing and the heart case
    // would gain 0 instead of 1.
    records->UserInventory.SpendHeart();
    // Puts both changes on disk before the starting value is read. For the out-of-moves purchase
    // that gives 5000 before and 4500 after; without the flush the setup's own changes would be
    // counted as part of the payment.
    records->FlushPendingSaves();
    const double before = Stored(c);
    c.pay(*this);
    ASSERT_TRUE(popup->IsOpen());
    // Must stop the test on failure, because the next lines index the first element.
    ASSERT_EQ(popup->rewardList.size(), 1u);
    EXPECT_EQ(popup->rewardList[0].Name(), c.reward);
    EXPECT_EQ(popup->rewardList[0].Amount, c.amount);
    EXPECT_EQ(popup->rewardList[0].SpritePath, c.picture);
    EXPECT_EQ(popup->Pending(), 0) << "one showing per payment";
    EXPECT_EQ(Stored(c), before + c.gained) << "stored at the payment, not at the close";
    Frames(160);  // the pop-up's 2.3 s
    EXPECT_FALSE(popup->IsOpen());
    // The shop or offer that paid has to be gone as well, not just the pop-up over it.
    EXPECT_FALSE(boosters->IsOpen() || coins->IsOpen() || hearts->IsOpen() || offer->IsOpen());
    // Read again after the close to show that closing the pop-up does not pay a second time.
    EXPECT_EQ(Stored(c), before + c.gained);
}

INSTANTIATE_TEST_SUITE_P(
    Payments, ShopPopUpTest,
    ::testing::Values(PopUpCase{"BoosterShopBuysFiveHammers",
                                [](ShopPopUpTest& t) {
                                    t.boosters->Show("HammerItem");
                                    t.Step();
                                    // Index 1 is the package of five; index 0 is the single
                                    // hammer.
                                    t.boosters->SelectPackage(1);
                                    t.boosters->Buy();
                                },
                                "HammerItem", 5, "Shop/hammer_shop_package_1",
                                "Data_UserInventory.dat", "HammerItemCounter", 5},
                      PopUpCase{"BoosterShopAdGivesOneSpiral",
                                [](ShopPopUpTest& t) {
                                    t.boosters->Show("SpiralBooster");
                                    t.Step();
                                    // The inner lambda may hold a reference to the fixture because
                                    // WatchAd calls it before returning.
                                    t.WatchAd([&t] { t.boosters->WatchAds(); });
                                },
                                "SpiralBooster", 1, "", "Data_UserInventory.dat",
                                "SpiralBoosterCounter", 1},
                      PopUpCase{"CoinsShopAdPaysFiveHundred",
                                [](ShopPopUpTest& t) {
                                    t.coins->Show();
                                    t.Step();
                                    t.WatchAd([&t] { t.coins->WatchAds(); });
                                },
                                "Coins", 500, "", "Data_User.dat", "Coins", 500},
                      PopUpCase{"HeartShopAdGivesAHeart",
                                [](ShopPopUpTest& t) {
                                    t.hearts->Show();
                                    t.Step();
                                    t.WatchAd([&t] { t.hearts->WatchAds(); });
                                },
                                "Heart", 1, "", "Data_UserInventory.dat", "HeartCounter", 1},
                      PopUpCase{"OutOfMovesBuyTakesTheCoins",
                                [](ShopPopUpTest& t) {
                                    t.offer->Show();
                                    t.Step();
                                    // No ad in this case: the 500 coins are taken from the 5000
                                    // set at the start of the test.
                                    t.offer->Buy();
                                },
                                "MoreMoveItem", 1, "", "Data_User.dat", "Coins", -500},
                      PopUpCase{"OutOfMovesAdCountsTheAd",
                                [](ShopPopUpTest& t) {
                                    t.offer->Show();
                                    t.Step();
                                    t.WatchAd([&t] { t.offer->WatchAds(); });
                                },
                                "MoreMoveItem", 1, "", "Data_ShopInventory.dat",
                                "MoreMoveItemAdsViewed", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A separate fixture, because ShopPopUpTest creates the pop-up in its SetUp and this case needs a
// scene without one.
class ShopWithoutPopUpTest : public AdsTest {};

TEST_F(ShopWithoutPopUpTest, ACoinsAdStillPaysAndClosesWhereNoPopUpIsInTheScene) {
    auto* global = engine::GameObject::Create("CanvasGlobal");
    global->AddComponent<engine::Canvas>();
    auto* shop =
        engine::GameObject::Create("CoinsShopDialog", global)->AddComponent<CoinsShopDialog>();
    Frames(1);
    const double before = records->User.Coins;
    // Loaded before the dialog is shown, so the ad is already there when the dialog first looks at
    // it.
    auto ad = Loaded(AdKind::Rewarded);
    shop->Show();
    Frames(1);
    shop->WatchAds();
    ASSERT_TRUE(ad->shown);
    network().Reward(*ad);
    network().Close(*ad);
    Frames(30);
    // The coins must not depend on a pop-up being there to hand them over.
    EXPECT_EQ(records->User.Coins, before + 500);
    EXPECT_FALSE(shop->IsOpen());
    // Confirms the condition the test rests on, and that paying did not create a pop-up of its
    // own.
    EXPECT_EQ(RewardClaimedDialog::Find(), nullptr);
}

}  // namespace
