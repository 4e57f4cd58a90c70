#include "economy/inventory/InventoryItem.h"

#include <cmath>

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
    if (!records || !std::isfinite(amount)) return;
    (records->UserInventory.*row_.add)(static_cast<int>(amount));
}

double InventoryItem::GetOriginPrice() const {
    if (!row_.price) return BaseShopItem::GetOriginPrice();
    Storage::DataManager* records = LoadedRecords();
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
    if (!row_.packagePrefix) return BaseShopItem::AssetsList();
    const std::string prefix = row_.packagePrefix;
    return {prefix + "_0", prefix + "_1", prefix + "_2"};
}

}  // namespace Core::Inventory
