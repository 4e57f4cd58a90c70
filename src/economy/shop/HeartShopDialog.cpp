#include "economy/shop/HeartShopDialog.h"

#include "ads/AdsManager.h"
#include "ads/ButtonAds.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/inventory/DialogHeartBox.h"
#include "economy/inventory/HeartBox.h"
#include "economy/notify/NotifyManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/SoundBase.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Ads = Core::AdsManager::AdsManager;
using Core::AdsManager::ButtonAds;
using Utility::UiBuilder;

namespace Core::Shop {

PONDLET_REGISTER_COMPONENT(HeartShopDialog)

HeartShopDialog* HeartShopDialog::Find() {
    if (Instance) return Instance;
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find("HeartShopDialog") : nullptr;
    return g ? g->GetComponent<HeartShopDialog>() : nullptr;
}

void HeartShopDialog::Awake() {
    BaseDialog::Awake();
    Instance = this;
    Inventory::HeartBox::openShop = [] {
        if (auto* shop = Find()) shop->Show();
    };
    if (GameObject* g = gameObject()->Find("Image/BtnAds")) btnAds_ = g->GetComponent<ButtonAds>();
    if (GameObject* g = gameObject()->Find("Image/Description"))
        description_ = g->GetComponent<Text>();
}

void HeartShopDialog::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    Inventory::HeartBox::openShop = nullptr;
}

void HeartShopDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Rect(panel, "DialogHeartBox", {0, 1}, {210, -80}, {340, 110})
        ->gameObject()
        ->AddComponent<Inventory::DialogHeartBox>();
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -200}, {700, 110}, 76, "More hearts");
    GameObject* list =
        UiBuilder::Rect(panel, "ListItems", {0.5f, 0.5f}, {0, 80}, {600, 320})->gameObject();
    GameObject* package =
        UiBuilder::Rect(list, "Package", {0.5f, 0.5f}, {0, 0}, {600, 320})->gameObject();
    UiBuilder::Picture(package, "Icon", "Inventory/heart", {0.5f, 0.5f}, {0, 50}, {220, 220});
    UiBuilder::Label(package, "Amount", {0.5f, 0}, {0, 20}, {400, 90}, 72, "");
    UiBuilder::Label(panel, "Description", {0.5f, 0}, {0, 330}, {700, 70}, 44, "");
    Button* ads =
        MakeButton(panel, "BtnAds", "Sprites/button_green", "", {0.5f, 0}, {0, 200}, {560, 140});
    UiBuilder::Label(ads->gameObject(), "Text", {0.5f, 0.5f}, {0, 6}, {520, 100}, 54, "");
    ads->gameObject()->AddComponent<ButtonAds>();
    MakeButton(panel, "BtnCancel", "Sprites/button_grey", "Later", {0.5f, 0}, {0, 70}, {360, 100});
}

void HeartShopDialog::Start() {
    BaseDialog::Start();
    if (auto* records = Currency::LoadedRecords()) {
        MaxAdsPerDay = records->GameRemoteConfig.MaxHeartAdsPerDay;
        HeartPerAds = records->GameRemoteConfig.HeartPerAdsCounter;
        AdsViewed = records->ShopInventory.HeartAdsViewed;
    }
    const std::string amount = std::to_string(HeartPerAds);
    if (GameObject* g = gameObject()->Find("Image/ListItems/Package/Amount"))
        if (auto* t = g->GetComponent<Text>()) t->SetText("+" + amount);
    if (GameObject* g = gameObject()->Find("Image/BtnAds/Text"))
        if (auto* t = g->GetComponent<Text>()) t->SetText("+" + amount + " HEART");
    Refresh();
    if (btnAds_) btnAds_->InitEvent([this] { WatchAds(); });
    if (GameObject* g = gameObject()->Find("Image/BtnCancel"))
        if (auto* cancel = g->GetComponent<Button>()) cancel->onClick.Subscribe([this] { Hide(); });
}

void HeartShopDialog::Refresh() {
    if (description_)
        description_->SetText("Free per day: " + std::to_string(AdsViewed) + "/" +
                              std::to_string(MaxAdsPerDay));
    if (btnAds_) btnAds_->SetInteractable(AdsViewed < MaxAdsPerDay);
}

void HeartShopDialog::Show() {
    BaseDialog::Show();
    if (auto* records = Currency::LoadedRecords())
        AdsViewed = records->ShopInventory.HeartAdsViewed;
    Refresh();
}

void HeartShopDialog::WatchAds() {
    Ads::SetEventLog("btn_shop_hearts_watch_ads");
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
    if (AdsViewed >= MaxAdsPerDay) {
        Notify::NotifyManager::ShowMessage("Please comeback tomorrow!", 1.5f);
        return;
    }
    Ref<HeartShopDialog> self = this;
    const int hearts = HeartPerAds;
    auto earned = [self, hearts] {
        // The hearts are given and stored as the reward arrives, not when a pop-up closes, so
        // a game closed meanwhile keeps them. At full hearts the ad still counts.
        auto* records = Currency::LoadedRecords();
        if (!records) return;
        records->UserInventory.AddHeart(hearts);
        records->ShopInventory.ViewHeartAds();
        records->FlushPendingSaves();
        if (!self) return;
        self->AdsViewed = records->ShopInventory.HeartAdsViewed;
        if (GameObject* g = self->gameObject()->Find("Image/DialogHeartBox"))
            if (auto* box = g->GetComponent<Inventory::DialogHeartBox>()) box->UpdateHeartCounter();
        self->Hide();
    };
    if (btnAds_) btnAds_->PlayAds(earned, "ads_rewarded_heart_shop");
}

}  // namespace Core::Shop
