#pragma once
// An inventory item as the shop and the rewards see it. The six items differ only in which
// counters of the records they read and change, so each of them hands this class one table row.
// Every value is read live from the records; nothing is cached.
#include <string>

#include "economy/currency/IReward.h"
#include "economy/inventory/BaseShopItem.h"
#include "economy/storage/GameRemoteConfig.h"
#include "economy/storage/ShopInventory.h"
#include "economy/storage/UserInventory.h"

namespace Core::Inventory {

class InventoryItem : public BaseShopItem, public Currency::IReward {
  public:
    /// One item's row: its key, icon and the record members behind it. A null price or add
    /// operation falls back to the shop's base price or to adding to the counter directly.
    struct Row {
        const char* name;
        const char* spritePath;
        int Storage::UserInventory::*counter;
        void (Storage::UserInventory::*add)(int);
        double Storage::GameRemoteConfig::*price;
        int Storage::ShopInventory::*adsViewed;
        void (Storage::ShopInventory::*viewAds)();
        int Storage::GameRemoteConfig::*adsPerDay;
        const char* packagePrefix;
    };

    explicit InventoryItem(const Row& row) : row_(row) {}

    std::string Name() const override { return row_.name; }
    std::string Category() const override { return "CatInventory"; }
    std::string SpritePath() const override { return row_.spritePath; }
    bool IsEnough() const override { return Amount() > 0; }
    /// Strictly more than `compare` is enough.
    bool IsEnough(double compare) const override { return compare < Amount(); }
    /// The counter; 0 before the records are loaded.
    double Amount() const override;
    /// Adds the whole part of `amount` through the inventory's own add operation.
    void Claim(double amount) override;
    void UpdateComponentUIRelate() override {}

    double GetOriginPrice() const override;
    int AdsToGetFreeItemViewed() const override;
    int FreeAdsToGetItemPerDay() const override;
    void ViewAdsToGetFreeItem() override;
    std::array<std::string, 3> AssetsList() const override;

  private:
    Row row_;
};

}  // namespace Core::Inventory
