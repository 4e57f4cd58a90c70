#include "economy/shop/CoinsShopDialog.h"

#include "ads/AdsManager.h"
#include "ads/ButtonAds.h"
#include "economy/currency/CoinsBox.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/DialogCoinsBox.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/dialogs/CurrencyBox.h"
#include "economy/notify/NotifyManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/SoundBase.h"
#include "utility/StringHelper.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Ads = Core::AdsManager::AdsManager;
using Core::AdsManager::ButtonAds;
using Utility::UiBuilder;

namespace Core::Shop {

PONDLET_REGISTER_COMPONENT(CoinsShopDialog)

CoinsShopDialog* CoinsShopDialog::Find() {
    if (Instance) return Instance;
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find("CoinsShopDialog") : nullptr;
    return g ? g->GetComponent<CoinsShopDialog>() : nullptr;
}

void CoinsShopDialog::Awake() {
    BaseDialog::Awake();
    Instance = this;
    Currency::CoinsBox::openShop = [] {
        if (auto* shop = Find()) shop->Show();
    };
    if (GameObject* g = gameObject()->Find("Image/BtnAds")) btnAds_ = g->GetComponent<ButtonAds>();
    if (GameObject* g = gameObject()->Find("Image/Description"))
        description_ = g->GetComponent<Text>();
}

void CoinsShopDialog::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    Currency::CoinsBox::openShop = nullptr;
}

void CoinsShopDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Rect(panel, "DialogCoinsBox", {0, 1}, {210, -80}, {340, 110})
        ->gameObject()
        ->AddComponent<Currency::DialogCoinsBox>();
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -200}, {700, 110}, 76, "Free coins");
    GameObject* list =
        UiBuilder::Rect(panel, "ListItems", {0.5f, 0.5f}, {0, 80}, {600, 320})->gameObject();
    GameObject* package =
        UiBuilder::Rect(list, "Package", {0.5f, 0.5f}, {0, 0}, {600, 320})->gameObject();
    UiBuilder::Picture(package, "Icon", "Currency/coins_1", {0.5f, 0.5f}, {0, 50}, {220, 220});
    UiBuilder::Label(package, "Amount", {0.5f, 0}, {0, 20}, {400, 90}, 72, "");
    UiBuilder::Label(panel, "Description", {0.5f, 0}, {0, 330}, {700, 70}, 44, "");
    Button* ads =
        MakeButton(panel, "BtnAds", "Sprites/button_green", "", {0.5f, 0}, {0, 200}, {560, 140});
    UiBuilder::Picture(ads->gameObject(), "AdIcon", "Sprites/icon_shop", {0, 0.5f}, {80, 4},
                       {90, 90});
    UiBuilder::Rect(ads->gameObject(), "CurrencyBox", {0.5f, 0.5f}, {40, 0}, {320, 110})
        ->gameObject()
        ->AddComponent<Common::CurrencyBox>();
    ads->gameObject()->AddComponent<ButtonAds>();
    MakeButton(panel, "BtnCancel", "Sprites/button_grey", "Later", {0.5f, 0}, {0, 70}, {360, 100});
}

void CoinsShopDialog::Start() {
    BaseDialog::Start();
    if (auto* records = Currency::LoadedRecords()) {
        MaxAdsPerDay = records->GameRemoteConfig.MaxCoinsAdsPerDay;
        CoinsPerAds = records->GameRemoteConfig.CoinsPerAdsAmount;
        AdsViewed = records->ShopInventory.CoinsAdsViewed;
    }
    if (GameObject* g = gameObject()->Find("Image/ListItems/Package/Amount"))
        if (auto* t = g->GetComponent<Text>())
            t->SetText(Utility::StringHelper::NumberToShortString(CoinsPerAds));
    if (GameObject* g = gameObject()->Find("Image/BtnAds/CurrencyBox"))
        if (auto* box = g->GetComponent<Common::CurrencyBox>()) box->UpdateAmount(CoinsPerAds);
    Refresh();
    if (btnAds_) btnAds_->InitEvent([this] { WatchAds(); });
    if (GameObject* g = gameObject()->Find("Image/BtnCancel"))
        if (auto* cancel = g->GetComponent<Button>()) cancel->onClick.Subscribe([this] { Hide(); });
}

void CoinsShopDialog::Refresh() {
    if (description_)
        description_->SetText("Free per day: " + std::to_string(AdsViewed) + "/" +
                              std::to_string(MaxAdsPerDay));
    if (btnAds_) btnAds_->SetInteractable(AdsViewed < MaxAdsPerDay);
}

void CoinsShopDialog::Show() {
    BaseDialog::Show();
    if (auto* records = Currency::LoadedRecords())
        AdsViewed = records->ShopInventory.CoinsAdsViewed;
    Refresh();
}

void CoinsShopDialog::WatchAds() {
    Ads::SetEventLog("btn_shop_coins_watch_ads");
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
    if (AdsViewed >= MaxAdsPerDay) {
        Notify::NotifyManager::ShowMessage("Please comeback tomorrow!", 1.5f);
        return;
    }
    Ref<CoinsShopDialog> self = this;
    const double coins = CoinsPerAds;
    auto earned = [self, coins] {
        // Counted, paid and stored as the reward arrives.
        auto* records = Currency::LoadedRecords();
        if (!records) return;
        records->ShopInventory.ViewCoinsAds();
        Currency::CurrencyManager::UpdateCoins(coins, true);
        records->FlushPendingSaves();
        if (!self) return;
        self->AdsViewed = records->ShopInventory.CoinsAdsViewed;
        if (GameObject* g = self->gameObject()->Find("Image/DialogCoinsBox"))
            if (auto* box = g->GetComponent<Currency::DialogCoinsBox>()) box->UpdateUI();
        self->Hide();
    };
    if (btnAds_) btnAds_->PlayAds(earned, "ads_rewarded_coins_shop");
}

}  // namespace Core::Shop
