/*
 * Runs a prize wheel inside a ring of multipliers: Spin draws both results first, then turns the
 * two circles so that they stop on them, and ClaimSpin pays the prize times the multiplier. The
 * saved Spinner record decides what the player may do, and UpdateButtonsState turns it into one
 * visible control: spin, watch an ad, or a countdown. WatchAds adds a spin, while Update keeps the
 * countdown moving until an ad is allowed again. The spinning_ flag holds off a second spin, an ad
 * and button changes from the start of a turn until ClaimSpin.
 */
#include "economy/spinner/SpinnerDialog.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "ads/AdsManager.h"
#include "ads/ButtonAds.h"
#include "economy/config/SystemConfig.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/inventory/HeartRegeneration.h"
#include "economy/reward/CommonRewardManager.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "economy/reward/RewardList.h"
#include "economy/spinner/ItemMultiple.h"
#include "economy/spinner/SpinnerItem.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/LocalDateTime.h"
#include "shared/SoundBase.h"
#include "utility/SceneInstance.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Ads = Core::AdsManager::AdsManager;
using Core::AdsManager::ButtonAds;
using Core::Reward::RewardDetail;
using Core::Reward::RewardList;
using Utility::UiBuilder;

namespace Core::Spinner::Scripts::UI {

PONDLET_REGISTER_COMPONENT(SpinnerDialog)

namespace {
constexpr float kWheelSize = 680.0f;
constexpr float kRingSize = 900.0f;
// Items sit at 232, inside the wheel's half width of 340; multipliers sit at 392, in the band
// between the wheel's 340 and the ring's 450.
constexpr float kItemRadius = 232.0f;
constexpr float kMultipleRadius = 392.0f;
// Both turn values must stay multiples of 360. Otherwise the extra turns would shift the stopping
// point away from the drawn slot.
constexpr float kWheelTurns = 1080.0f;  // three turns before the prize
constexpr float kRingTurns = 1440.0f;   // four turns the other way

void Click() {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
}

// Maps 0 to 1 onto 0 to 1, slow at both ends: 0.25 gives about 0.07, 0.5 gives 0.5 and 0.75 gives
// about 0.93. The two halves meet at 0.5.
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

/// Turns `g` by `degrees` from where it stands (more than a full turn allowed), in-out circular.
TweenHandle TurnBy(GameObject* g, float degrees, float seconds) {
    // The start angle is read once, here, so each step is computed from a fixed base and rounding
    // does not build up over the turn.
    const float from = g->transform().localRotation();
    // The tween itself runs linearly from 0 to 1, because InOutCirc already shapes the motion;
    // another ease would be applied on top of it.
    return Tweens::To([] { return 0.0f; },
                      [g, from, degrees](float t) {
                          g->transform().SetLocalRotation(from + degrees * InOutCirc(t));
                      },
                      1.0f, seconds)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetTarget(g);
}

/// Places `g` at slot k of a circle of `radius`: slot 0 at the top, then clockwise, each one
/// upright towards the rim. A turn of k slots brings slot k to the top.
void PlaceOnCircle(GameObject* g, int k, float radius) {
    // Slot 0 gives 90 degrees, which is position (0, radius) with no rotation. Each further slot
    // takes kSlotDegrees off the angle, which moves it clockwise.
    const float degrees = 90.0f - SpinnerDialog::kSlotDegrees * static_cast<float>(k);
    const float r = degrees * Mathf::Deg2Rad;
    g->GetComponent<RectTransform>()->SetAnchoredPosition(
        {radius * std::cos(r), radius * std::sin(r)});
    g->transform().SetLocalRotation(degrees - 90.0f);
}
}  // namespace

// Before a dialog has claimed Instance, the search goes by name and includes an inactive
// "Ecosystem". The result may be null.
SpinnerDialog* SpinnerDialog::Find() {
    if (Instance) return Instance;
    GameObject* eco = GameObject::FindIncludingInactive("Ecosystem");
    GameObject* g = eco ? eco->Find("SpinnerDialog") : nullptr;
    return g ? g->GetComponent<SpinnerDialog>() : nullptr;
}

int SpinnerDialog::DrawPrizeSlot() {
    return Random::Range(0, 11);
}

int SpinnerDialog::DrawRingSlot() const {
    return RingSlotFor(Random::Range(1, 100));
}

// Treats the rates as neighbouring ranges counted from 1. With rates 50, 30 and 20, slot 0 takes 1
// to 50, slot 1 takes 51 to 80 and slot 2 takes 81 to 100, so r = 51 gives slot 1. A rate of 0
// makes an empty range that is never hit. A number beyond the last range falls to slot 0.
int SpinnerDialog::RingSlotFor(int r) const {
    int total = 0;
    for (int k = 0; k < kSlots; ++k) {
        const int from = total + 1;
        total += rateOfMultiles[static_cast<size_t>(k)];
        if (r >= from && r <= total) return k;
    }
    return 0;
}

void SpinnerDialog::Awake() {
    BaseDialog::Awake();
    Utility::SceneInstance::Claim(Instance, this);
    rewardList = RewardList::getInstance().SpinnerRewards;
    if (GameObject* g = gameObject()->Find("Image/BtnSpin")) spin_ = g->GetComponent<Button>();
    if (GameObject* g = gameObject()->Find("Image/BtnAds")) ads_ = g->GetComponent<ButtonAds>();
    if (GameObject* g = gameObject()->Find("Image/TextCountdown"))
        countdown_ = g->GetComponent<Text>();
    wheel_ = gameObject()->Find("Image/Spinner/ItemsCircle");
    ring_ = gameObject()->Find("Image/Spinner/MultipleCircle");
    for (int k = 0; k < kSlots; ++k) {
        // Object names count from 1 and the arrays from 0, so "SpinnerItem1" goes to items_[0].
        // BuildWheel passes k + 1 for the same reason.
        const std::string number = std::to_string(k + 1);
        if (GameObject* g = wheel_ ? wheel_->Find("SpinnerItem" + number) : nullptr)
            items_[static_cast<size_t>(k)] = g->GetComponent<SpinnerItem>();
        if (GameObject* g = ring_ ? ring_->Find("ItemMultiple" + number) : nullptr)
            rings_[static_cast<size_t>(k)] = g->GetComponent<ItemMultiple>();
    }
}

void SpinnerDialog::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void SpinnerDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -110}, {760, 120}, 84, "Lucky Spin");
    BuildWheel(panel);
    // The spin button, the ad button and the countdown share one spot on the panel, which is why
    // UpdateButtonsState must show no more than one of them.
    MakeButton(panel, "BtnSpin", "Sprites/button_green", "SPIN", {0.5f, 0}, {0, 150}, {440, 150});
    Button* ads =
        MakeButton(panel, "BtnAds", "Sprites/button_orange", "", {0.5f, 0}, {0, 150}, {500, 150});
    UiBuilder::Picture(ads->gameObject(), "AdIcon", "Sprites/icon_shop", {0, 0.5f}, {80, 4},
                       {90, 90});
    UiBuilder::Label(ads->gameObject(), "Text", {0.5f, 0.5f}, {40, 6}, {360, 110}, 56, "+1 Spin");
    ads->gameObject()->AddComponent<ButtonAds>();
    UiBuilder::Label(panel, "TextCountdown", {0.5f, 0}, {0, 150}, {860, 100}, 54, "");
}

void SpinnerDialog::BuildWheel(GameObject* panel) {
    GameObject* spinner =
        UiBuilder::Rect(panel, "Spinner", {0.5f, 0.5f}, {0, 10}, {kRingSize, kRingSize})
            ->gameObject();
    Image* ringImage = UiBuilder::Picture(spinner, "MultipleCircle", "Sprites/spinner_ring",
                                          {0.5f, 0.5f}, {0, 0}, {kRingSize, kRingSize});
    GameObject* ring = ringImage->gameObject();
    // Ring and wheel use the same slot order and the same angles, so one formula in Spin serves
    // both.
    for (int k = 0; k < kSlots; ++k)
        PlaceOnCircle(ItemMultiple::Create(ring, k + 1)->gameObject(), k, kMultipleRadius);
    Image* wheelImage = UiBuilder::Picture(spinner, "ItemsCircle", "Sprites/spinner_wheel",
                                           {0.5f, 0.5f}, {0, 0}, {kWheelSize, kWheelSize});
    GameObject* wheel = wheelImage->gameObject();
    for (int k = 0; k < kSlots; ++k)
        PlaceOnCircle(SpinnerItem::Create(wheel, k + 1)->gameObject(), k, kItemRadius);
    // The pointer stands above the ring, its tip on the rim: the multiplier it points at and the
    // prize below it are the ones won.
    UiBuilder::Picture(spinner, "Pointer", "Sprites/spinner_pointer", {0.5f, 0.5f},
                       {0, kRingSize / 2 + 40}, {92, 115});
}

void SpinnerDialog::Start() {
    BaseDialog::Start();
    for (int k = 0; k < kSlots; ++k) {
        if (ItemMultiple* m = rings_[static_cast<size_t>(k)])
            m->SetMultiple(multiples[static_cast<size_t>(k)]);
        // A slot for which the reward list has no entry is left as it was created.
        if (SpinnerItem* item = items_[static_cast<size_t>(k)])
            if (auto reward = RewardList::At(rewardList, k)) item->Show(*reward);
    }
    if (spin_) spin_->onClick.Subscribe([this] { Spin(); });
    if (ads_) ads_->InitEvent([this] { WatchAds(); });
    // Set once the slots and buttons are ready; OnOpened does nothing before this, and the call
    // below covers that first opening.
    started_ = true;
    UpdateButtonsState();
}

void SpinnerDialog::OnOpened() {
    // Left alone during a spin, since the record still holds the unused spin and ClaimSpin
    // refreshes the controls at the end.
    if (started_ && !spinning_) UpdateButtonsState();
}

void SpinnerDialog::UpdateButtonsState() {
    // Everything is hidden first, so without loaded records no control is offered. After that a
    // free spin takes precedence over an ad, and an ad over the countdown.
    if (ads_) ads_->SetActive(false);
    if (spin_) spin_->gameObject()->SetActive(false);
    if (countdown_) countdown_->gameObject()->SetActive(false);
    Storage::DataManager* records = Currency::LoadedRecords();
    if (!records) return;
    if (records->Spinner.FreeSpinCounter > 0) {
        if (spin_) spin_->gameObject()->SetActive(true);
    } else if (records->Spinner.CanViewAdsToGetFreeSpin) {
        if (ads_) ads_->SetActive(true);
    } else if (countdown_) {
        countdown_->gameObject()->SetActive(true);
        WaitForNextAd();
    }
}

// The close button is included, so the dialog cannot be closed with it while the wheel turns.
void SpinnerDialog::SetButtonsInteractable(bool interactable) {
    if (spin_) spin_->SetInteractable(interactable);
    if (ads_) ads_->SetInteractable(interactable);
    if (btnClose()) btnClose()->SetInteractable(interactable);
}

void SpinnerDialog::Spin() {
    Storage::DataManager* records = Currency::LoadedRecordsFor("a spin");
    // The spin is only checked here, not used up; ClaimSpin does that when the result is paid.
    // Until then spinning_ keeps the same spin from being started twice.
    if (spinning_ || !records || records->Spinner.FreeSpinCounter <= 0 || !wheel_ || !ring_) return;
    Ads::SetEventLog("btn_spinner_spin");
    Click();
    spinning_ = true;
    SetButtonsInteractable(false);
    // TurnBy adds to the present angle, and the last spin left the circles turned. Without this
    // reset, a stop at slot 3 followed by a draw of slot 2 would end on slot 5.
    wheel_->transform().SetLocalRotation(0);
    ring_->transform().SetLocalRotation(0);
    const int prize = DrawPrizeSlot();
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->spinner);
    Ref<SpinnerDialog> self = this;
    // Slot 2 turns the wheel by 1080 plus two slots, which ends two slots on from the start. It
    // stops one second before the ring, so the prize is seen first; itemsSpinnerRotateDuration
    // therefore has to be longer than one second.
    TurnBy(wheel_, static_cast<float>(prize) * kSlotDegrees + kWheelTurns,
           itemsSpinnerRotateDuration - 1.0f)
        .OnComplete([self, prize] {
            if (self && self->items_[static_cast<size_t>(prize)])
                self->items_[static_cast<size_t>(prize)]->PlayEffect();
        });
    const int slot = DrawRingSlot();
    const int multiple = multiples[static_cast<size_t>(slot)];
    // The ring runs backwards but stops by the same rule: slot 2 ends at two slots minus 1440, the
    // same angle as two slots. Being the longer turn, its completion is the one that leads on to
    // the claim.
    TurnBy(ring_, static_cast<float>(slot) * kSlotDegrees - kRingTurns, itemsSpinnerRotateDuration)
        .OnComplete([self, slot, prize, multiple] {
            if (!self) return;
            if (ItemMultiple* m = self->rings_[static_cast<size_t>(slot)]) m->PlayEffect();
            // The prize and multiplier drawn before the turn are passed on by value, so what is
            // paid does not depend on any angle read back from the circles.
            Tweens::DelayedCall(Config::SystemConfig::SpinnerDeylayToShowResult,
                                [self, prize, multiple] {
                                    if (self) self->ClaimSpin(prize, multiple);
                                })
                .SetUpdate(true)
                .SetTarget(self->wheel_);
        });
}

void SpinnerDialog::ClaimSpin(int prizeSlot, int multiple) {
    // Cleared before anything can return or fail to load, so the dialog does not stay locked when
    // the records are missing.
    spinning_ = false;
    Storage::DataManager* records = Currency::LoadedRecordsFor("a spin's prize");
    if (records) {
        // Spin() updates the record first, because the test after it and UpdateButtonsState below
        // both read the new state.
        records->Spinner.Spin();
        // An ad paid for this spin: the dialog goes, the wait for the next ad begins.
        if (!records->Spinner.CanViewAdsToGetFreeSpin) Hide();
        if (auto prize = RewardList::At(rewardList, prizeSlot)) {
            prize->Claim(multiple);
            // The spin used and its prize reach the disk together.
            records->FlushPendingSaves();
            ShowReward(*prize);
        }
    }
    // Reached with or without a prize, so the controls are always chosen again and unlocked after
    // a spin.
    UpdateButtonsState();
    SetButtonsInteractable(true);
}

void SpinnerDialog::WatchAds() {
    Ads::SetEventLog("btn_spinner_watch_ads");
    Click();
    Storage::DataManager* records = Currency::LoadedRecords();
    // Nothing is requested while the wheel turns or while the record does not allow an ad, even if
    // the tap got through.
    if (spinning_ || !ads_ || !records || !records->Spinner.CanViewAdsToGetFreeSpin) return;
    Ref<SpinnerDialog> self = this;
    ads_->PlayAds(
        [self] {
            // The spin is given and stored as the reward arrives; the pop-up only shows it.
            Storage::DataManager* records = Currency::LoadedRecordsFor("a spin for an ad");
            if (!records) return;
            records->Spinner.ViewAds();
            records->FlushPendingSaves();
            // The dialog may be gone when the ad ends. The spin is already saved by then, so only
            // the controls depend on it.
            if (self) {
                self->UpdateButtonsState();
                self->SetButtonsInteractable(true);
            }
            ShowReward(RewardDetail(Reward::Common::CommonRewardManager::SpinnerTicket, 1));
        },
        "ads_rewarded_spinner_more_turn");
}

void SpinnerDialog::Update() {
    if (!IsOpen() || spinning_) return;
    Storage::DataManager* records = Currency::LoadedRecords();
    // These are the two cases in which UpdateButtonsState shows a button; in the remaining one the
    // countdown is on screen and needs refreshing.
    if (!records || records->Spinner.FreeSpinCounter > 0 ||
        records->Spinner.CanViewAdsToGetFreeSpin)
        return;
    WaitForNextAd();
}

// Either ends the wait or shows what is left of it. With a wait of 300 seconds and 240 elapsed, 60
// go to the formatter; at exactly 300 the text still stands at zero, and the next moment ends the
// wait.
void SpinnerDialog::WaitForNextAd() {
    Storage::DataManager* records = Currency::LoadedRecords();
    if (!records) return;
    const double wait = records->GameRemoteConfig.SpinAdsCountdownTime;
    // No readable time of the last ad-paid spin: there is no wait to serve.
    double elapsed = std::numeric_limits<double>::infinity();
    if (auto last = Storage::LocalDateTime::ParseGeneral(records->Spinner.LastTimeSpin))
        elapsed =
            std::chrono::duration<double>(Storage::Clock::Now() - last->ToTimePoint()).count();
    if (elapsed > wait) {
        // UpdateButtonsState calls back into this method while neither a spin nor an ad is
        // available, so ResetAdsState has to make one of them available before that call.
        records->Spinner.ResetAdsState();
        UpdateButtonsState();
        return;
    }
    if (!countdown_) return;
    const std::string text =
        "Can Spin After: " + Inventory::HeartRegeneration::FormatMinutesSeconds(wait - elapsed);
    // Update comes here on every call, but the text changes only about once a second, so the label
    // is written only when it differs.
    if (countdown_->text() != text) countdown_->SetText(text);
}

// Display only: the reward has been given before this is called, so a missing pop-up costs the
// player nothing. The reward is captured by value, since the caller's object may be gone when the
// callback runs.
void SpinnerDialog::ShowReward(const RewardDetail& reward) {
    Reward::RewardClaimedDialog* popup = Reward::RewardClaimedDialog::Find();
    if (!popup) return;
    popup->Show(reward, [reward] { reward.UpdateComponentUIRelate(); });
}

}  // namespace Core::Spinner::Scripts::UI
