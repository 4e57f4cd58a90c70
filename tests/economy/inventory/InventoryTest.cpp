// The six inventory items by their keys: each reads and changes its own counters of the
// records, and the booster kinds map to their keys both ways.
#include <gtest/gtest.h>

#include <string>

#include "economy/EconomyTest.h"
#include "economy/inventory/InventoryManager.h"

using Core::Inventory::InventoryManager;
using namespace Core::Storage;

namespace {

// Each row names an item by its key and points, through member pointers, at the two record
// counters that belong to it, so one test body serves all six items and catches an item wired to
// another's counter. Items are looked up by key and work directly on the loaded records. The tests
// after it cover the limits: the heart maximum, prices that cannot be charged, and when spending a
// life restarts the countdown.
struct ItemCase {
    const char* key;
    int UserInventory::*counter;
    int ShopInventory::*adsViewed;
    const char* sprite;
    BoostType boost;  ///< None for the heart
};

class InventoryItemTest : public EconomyTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(InventoryItemTest, CountsAndChangesItsOwnCounter) {
    const ItemCase& c = GetParam();
    records->UserInventory.HeartCounter = 1;  // room for a claimed heart
    auto item = InventoryManager::GetItemTypeByName(c.key);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), c.key);
    EXPECT_EQ(item->Category(), "CatInventory");
    EXPECT_EQ(item->SpritePath(), c.sprite);
    EXPECT_NE(item->GetSprite(), nullptr);

    // Fresh records hold one of each item, and the heart was set to one above, so every row starts
    // from the same amount.
    EXPECT_DOUBLE_EQ(item->Amount(), 1);
    EXPECT_TRUE(item->IsEnough());
    // Items differ from coins here: owning one is not enough when one is asked for, while a coin
    // balance equal to the amount is.
    EXPECT_FALSE(item->IsEnough(1)) << "strictly more than asked";
    // The fraction is cut off, so 2.7 adds 2 and the counter goes from 1 to 3; rounding would give
    // 4.
    item->Claim(2.7);
    EXPECT_EQ(records->UserInventory.*c.counter, 3);
    // A new lookup sees the change because the count lives in the records and not in the item
    // object.
    EXPECT_DOUBLE_EQ(InventoryManager::GetItemTypeByName(c.key)->Amount(), 3);

    EXPECT_TRUE(item->CanViewAdsToGetFreeItem());
    // Each view raises the item's own ad counter, and the third one uses up the allowance checked
    // below.
    for (int i = 0; i < 3; ++i)
        item->ViewAdsToGetFreeItem();
    EXPECT_EQ(records->ShopInventory.*c.adsViewed, 3);
    EXPECT_FALSE(item->CanViewAdsToGetFreeItem()) << "three ads a day";

    // The result is an optional, and an empty one never equals a number, so this also proves that
    // a price was found. The price grows with the count: 3 x 500 = 1500.
    EXPECT_EQ(InventoryManager::CalculatePrice(c.key, 1), 500);
    EXPECT_EQ(InventoryManager::CalculatePrice(c.key, 3), 1500);
    // The two directions do not mirror each other for the heart: None maps to an empty key, but
    // the key "Heart" maps back to Flower. Code that goes from key to kind cannot tell a heart
    // from a flower booster.
    EXPECT_EQ(InventoryManager::GetInventoryKeyByBoostType(c.boost),
              c.boost == BoostType::None ? "" : c.key);
    EXPECT_EQ(InventoryManager::GetBoostTypeByInventoryKey(c.key),
              c.boost == BoostType::None ? BoostType::Flower : c.boost);
}

INSTANTIATE_TEST_SUITE_P(
    AllSix, InventoryItemTest,
    ::testing::Values(ItemCase{"HammerItem", &UserInventory::HammerItemCounter,
                               &ShopInventory::HammerItemAdsViewed, "Inventory/hammer_item",
                               BoostType::Hammer},
                      ItemCase{"MoreMoveItem", &UserInventory::MoreMoveItemCounter,
                               &ShopInventory::MoreMoveItemAdsViewed, "Inventory/moves_item",
                               BoostType::Moves},
                      ItemCase{"FlowerBooster", &UserInventory::FlowerBoosterCounter,
                               &ShopInventory::FlowerBoosterAdsViewed, "Inventory/flower_booster",
                               BoostType::Flower},
                      ItemCase{"MulticolorBooster", &UserInventory::MulticolorBoosterCounter,
                               &ShopInventory::MulticolorBoosterAdsViewed,
                               "Inventory/multicolor_booster", BoostType::Multicolor},
                      ItemCase{"SpiralBooster", &UserInventory::SpiralBoosterCounter,
                               &ShopInventory::SpiralBoosterAdsViewed, "Inventory/spiral_booster",
                               BoostType::Spiral},
                      ItemCase{"Heart", &UserInventory::HeartCounter,
                               &ShopInventory::HeartAdsViewed, "Inventory/heart", BoostType::None}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(EconomyTest, AClaimedHeartBeyondTheMaximumIsLost) {
    records->UserInventory.HeartCounter = 4;
    // 4 + 3 would be 7, but the counter stops at the maximum of 5 and the surplus is not kept.
    InventoryManager::GetItemTypeByName("Heart")->Claim(3);
    EXPECT_EQ(records->UserInventory.HeartCounter, 5);
}

// A negative price, half a coin and an unknown key all give an empty result instead of 0, so a
// caller cannot mistake them for a free item.
TEST_F(EconomyTest, APriceThatCannotBeChargedIsNoPrice) {
    records->GameRemoteConfig.HammerItemPrice = -20;
    EXPECT_EQ(InventoryManager::CalculatePrice("HammerItem", 1), std::nullopt);
    records->GameRemoteConfig.HammerItemPrice = 0.5;
    EXPECT_EQ(InventoryManager::CalculatePrice("HammerItem", 1), std::nullopt);
    EXPECT_EQ(InventoryManager::CalculatePrice("Umbrella", 1), std::nullopt);
}

// The rows vary the maximum as well as the hearts, because being full depends on both.
struct SpendCase {
    const char* name;
    int maxHeart;
    int hearts;
    int heartsAfter;
    bool countdownRestarted;
};

class SpendLifeTest : public EconomyTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(SpendLifeTest, OnlyASpendFromFullRestartsTheCountdown) {
    const SpendCase& c = GetParam();
    records->GameRemoteConfig.MaxHeart = c.maxHeart;
    records->UserInventory.HeartCounter = c.hearts;
    // The start lies 20 minutes before the test's time of 10:00. That is less than one interval,
    // so no regenerated heart can mix with the one spent.
    records->UserInventory.TimeStartCountdownHeart = "3/7/2025 9:40:00 AM";
    InitScript* script = MakeInitScript();
    script->SpendLife();
    EXPECT_EQ(script->GetLife(), c.heartsAfter);
    // A restart stamps the current time, while a spend below full must keep 9:40; otherwise the 20
    // minutes already waited would be lost.
    EXPECT_EQ(records->UserInventory.TimeStartCountdownHeart,
              c.countdownRestarted ? "3/7/2025 10:00:00 AM" : "3/7/2025 9:40:00 AM");
}

// What counts is being full before the spend, not reaching zero: the last of five hearts leaves
// the countdown alone, while the only heart of a maximum of one restarts it. With none left the
// count stays at 0 and the start is untouched.
INSTANTIATE_TEST_SUITE_P(Hearts, SpendLifeTest,
                         ::testing::Values(SpendCase{"FromFull", 5, 5, 4, true},
                                           SpendCase{"FromBelowFull", 5, 3, 2, false},
                                           SpendCase{"LastOfFive", 5, 1, 0, false},
                                           SpendCase{"FromFullOfOne", 1, 1, 0, true},
                                           SpendCase{"NoneLeftOfOne", 1, 0, 0, false},
                                           SpendCase{"NoneLeft", 5, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
