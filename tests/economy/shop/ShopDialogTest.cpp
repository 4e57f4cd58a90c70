// The booster shop opened for each booster: its daily allowance of ads, packages bought with
// coins and a booster paid by an ad.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsTest.h"
#include "ads/ButtonAds.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/shop/ItemPackage.h"
#include "economy/shop/ShopDialog.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

using Core::Inventory::InventoryManager;
using Core::Shop::ShopDialog;

namespace {

class ShopTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        auto* global = engine::GameObject::Create("CanvasGlobal");
        global->AddComponent<engine::Canvas>();
        shop = engine::GameObject::Create("ShopDialog", global)->AddComponent<ShopDialog>();
        Frames(1);
    }
    // Reads the amount through the inventory's lookup by key instead of the record's field. The
    // result is dereferenced at once, so the key must be one the inventory knows.
    int Amount(const std::string& key) {
        return static_cast<int>(InventoryManager::GetItemTypeByName(key)->Amount());
    }
    ShopDialog* shop = nullptr;
};

// ---- each booster's allowance ----------------------------------------------------------------

struct AllowanceCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* key;
    // A pointer to the counter that belongs to this booster, which lets one test body set a
    // different field in each case.
    int Core::Storage::ShopInventory::*viewed;
};

class AllowanceTest : public ShopTest, public ::testing::WithParamInterface<AllowanceCase> {};

TEST_P(AllowanceTest, UsedUpAllowanceDisablesOnlyThatBoostersButton) {
    const auto& c = GetParam();
    // Member access binds tighter than .*, so c.viewed is read first and then selects the counter
    // inside ShopInventory.
    records->ShopInventory.*c.viewed = 3;  // the default allowance of every booster
    shop->Show(c.key);
    Frames(1);
    EXPECT_FALSE(shop->btnAds()->interactable());
    // Goes past the disabled button to show that the dialog checks the allowance itself. No ad has
    // been loaded, yet the notice must be about the allowance.
    shop->WatchAds();
    EXPECT_EQ(LogsContaining("notice: Please comeback tomorrow!"), 1);
    shop->Hide();
    Frames(30);
    // Another booster with ads left: its own allowance decides, whatever was shown before.
    const std::string other = std::string(c.key) == InventoryManager::HammerItem
                                  ? InventoryManager::FlowerBooster
                                  : InventoryManager::HammerItem;
    // In the hammer's case this opens the flower, in the other cases the hammer, so it is a
    // different booster from the first one. The same dialog object is reused, which would expose a
    // button state left over from the earlier showing.
    shop->Show(other);
    Frames(1);
    EXPECT_TRUE(shop->btnAds()->interactable());
}

using SI = Core::Storage::ShopInventory;
// One row for each booster counter. The key and the counter must name the same booster, or the
// test would use up one allowance and open the shop for another.
INSTANTIATE_TEST_SUITE_P(
    Boosters, AllowanceTest,
    ::testing::Values(AllowanceCase{"Hammer", "HammerItem", &SI::HammerItemAdsViewed},
                      AllowanceCase{"MoreMoves", "MoreMoveItem", &SI::MoreMoveItemAdsViewed},
                      AllowanceCase{"Flower", "FlowerBooster", &SI::FlowerBoosterAdsViewed},
                      AllowanceCase{"Multicolor", "MulticolorBooster",
                                    &SI::MulticolorBoosterAdsViewed},
                      AllowanceCase{"Spiral", "SpiralBooster", &SI::SpiralBoosterAdsViewed}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- buying and watching ---------------------------------------------------------------------

TEST_F(ShopTest, TwentyFourHundredCoinsBuyTheOneHammerPackageButNotTheFive) {
    // Chosen to lie between the two prices: the single hammer costs 500, and the package at index
    // 1 costs more than 2400.
    records->User.SetCoins(2400);
    const int hammers = Amount("HammerItem");
    shop->Show("HammerItem");
    Frames(1);
    shop->SelectPackage(1);
    shop->Buy();
    EXPECT_EQ(LogsContaining("notice: Not enough coins"), 1);
    // A refused purchase takes nothing and leaves the dialog usable: the next package is selected
    // without another Show.
    EXPECT_EQ(records->User.Coins, 2400);
    shop->SelectPackage(0);
    shop->Buy();
    // 2400 - 500 = 1900.
    EXPECT_EQ(records->User.Coins, 1900);
    EXPECT_EQ(Amount("HammerItem"), hammers + 1);
    EXPECT_FALSE(shop->IsOpen());
}

TEST_F(ShopTest, AdRewardGivesOneBoosterAndStoresItAtOnce) {
    auto ad = Loaded(AdKind::Rewarded);
    const int spirals = Amount("SpiralBooster");
    shop->Show("SpiralBooster");
    Frames(1);
    shop->WatchAds();
    ASSERT_TRUE(ad->shown);
    // The ad is opened and rewarded but not closed in this test, so everything checked below has
    // to come from the reward alone.
    network().Open(*ad);
    network().Reward(*ad);
    Frames(1);
    EXPECT_EQ(Amount("SpiralBooster"), spirals + 1);
    // Two records change with one reward, the count of ads viewed and the booster itself, and both
    // must be on disk after a single frame.
    EXPECT_EQ(ReadJson("Data_ShopInventory.dat")["SpiralBoosterAdsViewed"], 1);
    EXPECT_EQ(ReadJson("Data_UserInventory.dat")["SpiralBoosterCounter"], spirals + 1);
    EXPECT_FALSE(shop->IsOpen());
}

}  // namespace
