/*
 * Fills in the ad offer for coins: it builds the panel, reads the amount and the daily limit from
 * the remote config, and supplies the payment. While a dialog is alive, Awake has pointed the
 * coins box's openShop hook at the shop and OnDestroy takes it back. Paying and showing are
 * separate steps: Payment changes the records, and RefreshBoxes updates the visible balances
 * later.
 */
#include "economy/shop/CoinsShopDialog.h"

#include "ads/ButtonAds.h"
#include "economy/currency/CoinsBox.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/DialogCoinsBox.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/dialogs/CurrencyBox.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "utility/StringHelper.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Shop {

PONDLET_REGISTER_COMPONENT(CoinsShopDialog)

void CoinsShopDialog::Awake() {
    AdOfferDialog::Awake();
    Instance = this;
    // The hook looks the shop up at each call instead of capturing this, so it follows whichever
    // dialog is the current Instance.
    Currency::CoinsBox::openShop = [] {
        if (auto* shop = Find()) shop->Show();
    };
}

void CoinsShopDialog::OnDestroy() {
    // Only the current instance may clear the hook. If a second dialog has awoken before the first
    // is destroyed, Instance is the second one and its hook must survive.
    if (Instance != this) return;
    Instance = nullptr;
    Currency::CoinsBox::openShop = nullptr;
}

void CoinsShopDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Rect(panel, "DialogCoinsBox", {0, 1}, {210, -80}, {340, 110})
        ->gameObject()
        ->AddComponent<Currency::DialogCoinsBox>();
    GameObject* ads = BuildOffer(panel, "Free coins", "Currency/coins_1");
    UiBuilder::Picture(ads, "AdIcon", "Sprites/icon_shop", {0, 0.5f}, {80, 4}, {90, 90});
    // ShowPackage finds this box by its name under the button and writes the price of one ad into
    // it.
    UiBuilder::Rect(ads, "CurrencyBox", {0.5f, 0.5f}, {40, 0}, {320, 110})
        ->gameObject()
        ->AddComponent<Common::CurrencyBox>();
    ads->AddComponent<AdsManager::ButtonAds>();
}

void CoinsShopDialog::ShowPackage() {
    // Until the records are loaded, the amount and the limit keep their present values, 500 coins
    // and 3 ads by default.
    if (auto* records = Currency::LoadedRecords()) {
        MaxAdsPerDay = records->GameRemoteConfig.MaxCoinsAdsPerDay;
        CoinsPerAds = records->GameRemoteConfig.CoinsPerAdsAmount;
    }
    SetText("Image/ListItems/Package/Amount",
            Utility::StringHelper::NumberToShortString(CoinsPerAds));
    if (GameObject* g = gameObject()->Find("Image/BtnAds/CurrencyBox"))
        if (auto* box = g->GetComponent<Common::CurrencyBox>()) box->UpdateAmount(CoinsPerAds);
}

int CoinsShopDialog::ViewedToday(const Storage::DataManager& records) const {
    return records.ShopInventory.CoinsAdsViewed;
}

AdOfferDialog::Pay CoinsShopDialog::Payment() const {
    // Copies the amount rather than the dialog, so the payment still works after the dialog is
    // gone. An ad started at 500 coins pays 500 even if CoinsPerAds changes meanwhile.
    return [coins = CoinsPerAds](Storage::DataManager& records) {
        records.ShopInventory.ViewCoinsAds();
        // The map's box counts up when the pop-up has flown the coins to it.
        Currency::CurrencyManager::UpdateCoins(coins, false);
    };
}

Reward::RewardDetail CoinsShopDialog::Earned() const {
    // Uses the same CoinsPerAds as Payment, and WatchAds asks for both at once, so the pop-up
    // shows what was paid.
    return Reward::RewardDetail("Coins", CoinsPerAds);
}

void CoinsShopDialog::RefreshBoxes() {
    // The map's box and the dialog's own box are updated independently, since either can be
    // absent.
    if (Currency::CoinsBox::Instance) Currency::CoinsBox::Instance->UpdateUI();
    if (GameObject* g = gameObject()->Find("Image/DialogCoinsBox"))
        if (auto* box = g->GetComponent<Currency::DialogCoinsBox>()) box->UpdateUI();
}

}  // namespace Core::Shop
