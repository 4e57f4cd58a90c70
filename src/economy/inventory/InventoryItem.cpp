/*
 * Carries out the shop and reward operations of an item by applying the member pointers in its row
 * to the loaded records. Reads fall back to a default when no records are loaded, while Claim and
 * ViewAdsToGetFreeItem then change nothing.
 */
#include "economy/inventory/InventoryItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/currency/LoadedRecords.h"

namespace Core::Inventory {

using Currency::LoadedRecords;

double InventoryItem::Amount() const {
    Storage::DataManager* records = LoadedRecords();
    return records ? records->UserInventory.*row_.counter : 0.0;
}

void InventoryItem::Claim(double amount) {
    Storage::DataManager* records =
        Currency::LoadedRecordsFor(std::string("a claim of ") + row_.name);
    // NaN and infinity are dropped here, before they can reach the conversion to int.
    if (!records || !std::isfinite(amount)) return;
    // The whole part, kept to what the counter can still hold: a huge amount (a reward times a
    // multiplier, a stored number) must not overflow it.
    const double owned = records->UserInventory.*row_.counter;
    // Worked out in double, since the same subtraction in int could itself overflow. With 10
    // owned, the room is 2147483637, and a claim of 3000000000 is cut to that.
    const double room = static_cast<double>(std::numeric_limits<int>::max()) - owned;
    const double floor = static_cast<double>(std::numeric_limits<int>::min()) - owned;
    // Truncation goes toward zero: 2.9 adds 2, and -2.9 takes away 2.
    const double whole = std::trunc(amount);
    if (whole > room || whole < floor)
        engine::Debug::LogWarning(std::string("a claim of ") + row_.name +
                                  " past what the counter holds was cut to fit");
    (records->UserInventory.*row_.add)(static_cast<int>(std::clamp(whole, floor, room)));
}

double InventoryItem::GetOriginPrice() const {
    // A null member pointer must not be applied to a record, so this test comes first.
    if (!row_.price) return BaseShopItem::GetOriginPrice();
    Storage::DataManager* records = LoadedRecords();
    // Before the records are loaded, the price comes from the same member of
    // DataManager::Tuning().
    return records ? records->GameRemoteConfig.*row_.price
                   : Storage::DataManager::Tuning().*row_.price;
}

int InventoryItem::AdsToGetFreeItemViewed() const {
    Storage::DataManager* records = LoadedRecords();
    return records ? records->ShopInventory.*row_.adsViewed : 0;
}

int InventoryItem::FreeAdsToGetItemPerDay() const {
    Storage::DataManager* records = LoadedRecords();
    return records ? records->GameRemoteConfig.*row_.adsPerDay : 0;
}

void InventoryItem::ViewAdsToGetFreeItem() {
    if (Storage::DataManager* records =
            Currency::LoadedRecordsFor(std::string("an ad watched for ") + row_.name))
        (records->ShopInventory.*row_.viewAds)();
}

std::array<std::string, 3> InventoryItem::AssetsList() const {
    // Building a std::string from a null pointer is undefined, hence the check before the next
    // line.
    if (!row_.packagePrefix) return BaseShopItem::AssetsList();
    const std::string prefix = row_.packagePrefix;
    return {prefix + "_0", prefix + "_1", prefix + "_2"};
}

}  // namespace Core::Inventory
