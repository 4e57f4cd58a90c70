/*
 * Fills in the ad offer for hearts, with the amount and the daily limit taken from the remote
 * config. It follows the life cycle of the coins shop: Awake publishes the instance and the hearts
 * box's openShop hook, and OnDestroy withdraws them. The amount per ad feeds the labels, the
 * payment and the pop-up alike, so they stay in step.
 */
#include "economy/shop/HeartShopDialog.h"

#include "ads/ButtonAds.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/inventory/DialogHeartBox.h"
#include "economy/inventory/HeartBox.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Shop {

PONDLET_REGISTER_COMPONENT(HeartShopDialog)

void HeartShopDialog::Awake() {
    AdOfferDialog::Awake();
    Instance = this;
    // Nothing is captured, so the hook cannot hold on to a destroyed dialog; Find runs at each
    // call.
    Inventory::HeartBox::openShop = [] {
        if (auto* shop = Find()) shop->Show();
    };
}

void HeartShopDialog::OnDestroy() {
    // A dialog that is no longer the published one leaves without touching the hook, which by then
    // belongs to its successor.
    if (Instance != this) return;
    Instance = nullptr;
    Inventory::HeartBox::openShop = nullptr;
}

void HeartShopDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Rect(panel, "DialogHeartBox", {0, 1}, {210, -80}, {340, 110})
        ->gameObject()
        ->AddComponent<Inventory::DialogHeartBox>();
    GameObject* ads = BuildOffer(panel, "More hearts", "Inventory/heart");
    // Left empty here; ShowPackage finds it as "Image/BtnAds/Text" and writes the wording.
    UiBuilder::Label(ads, "Text", {0.5f, 0.5f}, {0, 6}, {520, 100}, 54, "");
    ads->AddComponent<AdsManager::ButtonAds>();
}

void HeartShopDialog::ShowPackage() {
    if (auto* records = Currency::LoadedRecords()) {
        MaxAdsPerDay = records->GameRemoteConfig.MaxHeartAdsPerDay;
        HeartPerAds = records->GameRemoteConfig.HeartPerAdsCounter;
    }
    // One string serves both labels: with 2 hearts per ad the package reads "+2" and the button
    // "+2 HEART".
    const std::string amount = std::to_string(HeartPerAds);
    SetText("Image/ListItems/Package/Amount", "+" + amount);
    SetText("Image/BtnAds/Text", "+" + amount + " HEART");
}

int HeartShopDialog::ViewedToday(const Storage::DataManager& records) const {
    return records.ShopInventory.HeartAdsViewed;
}

AdOfferDialog::Pay HeartShopDialog::Payment() const {
    // At full hearts the ad still counts; the hearts are capped.
    return [hearts = HeartPerAds](Storage::DataManager& records) {
        // Both changes are made to the records passed in, and WatchAds flushes them together right
        // after this returns.
        records.UserInventory.AddHeart(hearts);
        records.ShopInventory.ViewHeartAds();
    };
}

Reward::RewardDetail HeartShopDialog::Earned() const {
    // Names the reward by the inventory key and takes the full amount per ad, whether or not the
    // cap let all the hearts in.
    return Reward::RewardDetail(Inventory::InventoryManager::Heart, HeartPerAds);
}

void HeartShopDialog::RefreshBoxes() {
    // Runs from the pop-up's callback, after the records have changed, so both counters read the
    // new number of hearts.
    if (Inventory::HeartBox::Instance) Inventory::HeartBox::Instance->UpdateHeartCounter();
    if (GameObject* g = gameObject()->Find("Image/DialogHeartBox"))
        if (auto* box = g->GetComponent<Inventory::DialogHeartBox>()) box->UpdateHeartCounter();
}

}  // namespace Core::Shop
