#pragma once
// The lucky spinner: a wheel of twelve prizes inside a ring of twelve multipliers. A spin turns
// both; the prize that stops under the pointer is paid times the multiplier above it. One free
// spin a day; after it one more spin for each rewarded ad, with a wait after every spin an ad
// paid for. While the wheel turns every button of the dialog (close included) rests.
//
// The draws: the prize slot is uniform over 0..10, so slot 11 is shown but never won; the
// multiplier comes from a draw of 1..99 over the weights of the ring, so its last slot is won
// by 95..99 only.
#include <array>
#include <string>
#include <vector>

#include "economy/dialogs/BaseDialog.h"
#include "economy/reward/RewardDetail.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Core::AdsManager {
class ButtonAds;
}

namespace Core::Spinner::Scripts::UI {

class ItemMultiple;
class SpinnerItem;

class SpinnerDialog : public Common::BaseDialog {
  public:
    static constexpr int kSlots = 12;
    static constexpr float kSlotDegrees = 360.0f / kSlots;

    /// The scene's spinner; the last created wins.
    static inline SpinnerDialog* Instance = nullptr;
    /// Instance, or the one under "Ecosystem" that has not woken yet.
    static SpinnerDialog* Find();

    /// The multiplier of each ring slot, and its weight (the weights add up to 100).
    std::array<int, kSlots> multiples{1, 3, 5, 2, 4, 1, 2, 1, 2, 1, 1, 3};
    std::array<int, kSlots> rateOfMultiles{11, 6, 2, 9, 4, 11, 9, 11, 9, 11, 11, 6};
    /// How long the ring turns; the wheel stops a second earlier.
    float itemsSpinnerRotateDuration = 5.0f;
    /// The prizes, slot k shown by the child numbered k + 1.
    std::vector<Reward::RewardDetail> rewardList;

    /// A prize slot: uniform over 0..10.
    static int DrawPrizeSlot();
    /// A ring slot by weight: r uniform over 1..99, then RingSlotFor(r).
    int DrawRingSlot() const;
    /// The slot whose range of the running weights holds r (slot 0 when none does).
    int RingSlotFor(int r) const;

    /// The spin button: spins when a spin is available and the wheel is at rest.
    void Spin();
    /// The ad button: asks for a rewarded ad; once earned, one more spin.
    void WatchAds();
    /// Shows exactly one of: the spin button (a spin is available), the ad button (an ad may be
    /// watched), the countdown to the next ad.
    void UpdateButtonsState();

    bool spinning() const { return spinning_; }
    engine::Button* btnSpin() const { return spin_; }
    AdsManager::ButtonAds* btnAds() const { return ads_; }
    engine::Text* countdownText() const { return countdown_; }
    engine::GameObject* itemsCircle() const { return wheel_; }
    engine::GameObject* multipleCircle() const { return ring_; }
    SpinnerItem* item(int slot) const { return items_[static_cast<size_t>(slot)]; }
    ItemMultiple* ringItem(int slot) const { return rings_[static_cast<size_t>(slot)]; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    void OnOpened() override;
    engine::Vector2 PanelSize() const override { return {1000, 1480}; }

  private:
    void BuildWheel(engine::GameObject* panel);
    void SetButtonsInteractable(bool interactable);
    void ClaimSpin(int prizeSlot, int multiple);
    /// Before the next ad: allows ads again once the wait is over, else shows the time left.
    void WaitForNextAd();
    static void ShowReward(const Reward::RewardDetail& reward);

    engine::Button* spin_ = nullptr;
    AdsManager::ButtonAds* ads_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::GameObject* wheel_ = nullptr;
    engine::GameObject* ring_ = nullptr;
    std::array<SpinnerItem*, kSlots> items_{};
    std::array<ItemMultiple*, kSlots> rings_{};
    bool spinning_ = false;
    bool started_ = false;
};

}  // namespace Core::Spinner::Scripts::UI
