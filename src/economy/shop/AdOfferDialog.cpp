/*
 * Runs the flow shared by the shops that pay for a watched ad, leaving the tuning, the payment and
 * the balance boxes to virtual hooks. Start writes the package and wires the buttons, and Show
 * re-reads the day's count each time the dialog opens. A tap leads to WatchAds, which gives
 * ButtonAds a callback that pays, saves, hides the dialog and then announces the reward.
 */
#include "economy/shop/AdOfferDialog.h"

#include "ads/AdsManager.h"
#include "ads/ButtonAds.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/notify/NotifyManager.h"
#include "economy/reward/RewardClaimedDialog.h"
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

void AdOfferDialog::Awake() {
    BaseDialog::Awake();
    if (GameObject* g = gameObject()->Find("Image/BtnAds")) btnAds_ = g->GetComponent<ButtonAds>();
    if (GameObject* g = gameObject()->Find("Image/Description"))
        description_ = g->GetComponent<Text>();
}

// The child names are a contract: Awake and ShowPackage find these objects again by path, and a
// renamed one would simply stay blank or unwired. The returned button has no ButtonAds yet; the
// shop must add it, or Awake finds none and the button does nothing. "Amount" and "Description"
// start empty and are filled by ShowPackage and Refresh.
GameObject* AdOfferDialog::BuildOffer(GameObject* panel, const std::string& title,
                                      const std::string& icon) {
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -200}, {700, 110}, 76, title);
    GameObject* list =
        UiBuilder::Rect(panel, "ListItems", {0.5f, 0.5f}, {0, 80}, {600, 320})->gameObject();
    GameObject* package =
        UiBuilder::Rect(list, "Package", {0.5f, 0.5f}, {0, 0}, {600, 320})->gameObject();
    UiBuilder::Picture(package, "Icon", icon, {0.5f, 0.5f}, {0, 50}, {220, 220});
    UiBuilder::Label(package, "Amount", {0.5f, 0}, {0, 20}, {400, 90}, 72, "");
    UiBuilder::Label(panel, "Description", {0.5f, 0}, {0, 330}, {700, 70}, 44, "");
    GameObject* ads =
        MakeButton(panel, "BtnAds", "Sprites/button_green", "", {0.5f, 0}, {0, 200}, {560, 140})
            ->gameObject();
    MakeButton(panel, "BtnCancel", "Sprites/button_grey", "Later", {0.5f, 0}, {0, 70}, {360, 100});
    return ads;
}

void AdOfferDialog::Start() {
    BaseDialog::Start();
    // Must run before Refresh, which compares the count with the MaxAdsPerDay set here. Show does
    // not repeat it, so a reopened dialog keeps the tuning read at Start.
    ShowPackage();
    if (auto* records = Currency::LoadedRecords()) AdsViewed = ViewedToday(*records);
    Refresh();
    if (btnAds_) btnAds_->InitEvent([this] { WatchAds(); });
    if (GameObject* g = gameObject()->Find("Image/BtnCancel"))
        if (auto* cancel = g->GetComponent<Button>()) cancel->onClick.Subscribe([this] { Hide(); });
}

void AdOfferDialog::SetText(const char* path, const std::string& text) {
    if (GameObject* g = gameObject()->Find(path))
        if (auto* t = g->GetComponent<Text>()) t->SetText(text);
}

void AdOfferDialog::Refresh() {
    if (description_)
        description_->SetText("Free per day: " + std::to_string(AdsViewed) + "/" +
                              std::to_string(MaxAdsPerDay));
    // With a limit of 3, two viewed ads leave the button active and the third turns it off.
    if (btnAds_) btnAds_->SetInteractable(AdsViewed < MaxAdsPerDay);
}

void AdOfferDialog::Show() {
    BaseDialog::Show();
    if (auto* records = Currency::LoadedRecords()) AdsViewed = ViewedToday(*records);
    Refresh();
}

void AdOfferDialog::WatchAds() {
    Ads::SetEventLog(TapEvent());
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
    // WatchAds is public, so the limit is checked here as well as through the button's state.
    if (AdsViewed >= MaxAdsPerDay) {
        Notify::NotifyManager::ShowMessage("Please comeback tomorrow!", 1.5f);
        return;
    }
    // The dialog may be destroyed while the ad plays, so the callback holds a checked reference to
    // it. The payment and the reward are captured by value before the ad starts, so they need no
    // dialog and agree with each other.
    Ref<AdOfferDialog> self = this;
    auto earned = [self, pay = Payment(), reward = Earned()] {
        // Counted, given and stored as the reward arrives, not when the pop-up closes, so a game
        // closed meanwhile keeps it; the pop-up only brings the boxes up to date.
        auto* records = Currency::LoadedRecords();
        // Without records nothing is paid, and no pop-up claims otherwise.
        if (!records) return;
        pay(*records);
        records->FlushPendingSaves();
        if (self) {
            // The payment has just raised the stored count, so it is read again after it.
            self->AdsViewed = self->ViewedToday(*records);
            self->Hide();
        }
        // Checked a second time, because the dialog can also go away between the payment and this
        // later call.
        Reward::RewardClaimedDialog::Announce(reward, [self] {
            if (self) self->RefreshBoxes();
        });
    };
    if (btnAds_) btnAds_->PlayAds(earned, RewardEvent());
}

}  // namespace Core::Shop
