#pragma once
// The shop side of an inventory item: its price and its daily allowance of items paid by
// watching an ad.
#include <array>
#include <string>

namespace Core::Inventory {

class BaseShopItem {
  public:
    virtual ~BaseShopItem() = default;

    /// Coins for one unit.
    virtual double GetOriginPrice() const { return 500; }
    /// Percent off per unit bought.
    virtual double DiscountPerItem() const { return 0; }
    virtual bool CanViewAdsToGetFreeItem() const {
        return AdsToGetFreeItemViewed() < FreeAdsToGetItemPerDay();
    }
    virtual int AdsToGetFreeItemViewed() const { return 0; }
    virtual int FreeAdsToGetItemPerDay() const { return 0; }
    /// Counts one watched ad for this item.
    virtual void ViewAdsToGetFreeItem() {}
    /// The three package pictures of the shop.
    virtual std::array<std::string, 3> AssetsList() const {
        return {"hammer_shop_package_0", "hammer_shop_package_1", "hammer_shop_package_2"};
    }

    /// The price of `counter` units: the unit price, less the per-unit discount for more than one.
    double GetPrice(int counter) const;
};

}  // namespace Core::Inventory
