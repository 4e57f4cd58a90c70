#pragma once
// The seven-day login calendar. Each calendar day the player claims one reward, or watches a
// rewarded ad to claim it doubled; until today's is claimed the dialog cannot be closed. The
// reward paid is the next of the table in sequence, which differs from the highlighted day when
// days were missed. A calendar counter out of its range (a damaged record) reads as day 1 and
// nothing claimed.
#include <array>

#include "economy/dialogs/BaseDialog.h"

namespace engine {
class Button;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine
namespace Core::AdsManager {
class ButtonAds;
}
namespace Core::Reward {
class RewardDetail;
}

namespace Core::DailyReward::Scripts::UI {

class DailyBreakPoint;
class DailyRewardBox;

class DailyRewardDialog : public Common::BaseDialog {
  public:
    static constexpr int kDays = 7;
    /// Width of one day in the scroll view, and how far its content can scroll.
    static constexpr float kDayWidth = 270.0f;
    static constexpr float kScrollRange = 1060.0f;

    /// The scene's calendar; the last created wins.
    static inline DailyRewardDialog* Instance = nullptr;
    /// Instance, or the one under "Ecosystem" that has not woken yet.
    static DailyRewardDialog* Find();

    /// The day of the round as it is shown: CurrentDayCounterInRound when it is 1..7, else 1.
    static int CurrentDay();
    /// Rewards claimed in the round as they are counted: 0..7 (anything else reads 0).
    static int ClaimedInRound();
    /// The table entry a claim pays: the one after those claimed before it, within the table.
    static int ClaimIndex();
    /// Today's reward has been claimed.
    static bool ClaimedToday();

    /// Redraws from the record.
    void UpdateUI();
    /// Claims today's reward (the claim button).
    void Claim();
    /// Asks for a rewarded ad; once it is earned, claims today's reward doubled.
    void ClaimDouble();

    engine::Button* btnClaim() const { return claim_; }
    AdsManager::ButtonAds* btnClaimDouble() const { return claimDouble_; }
    DailyRewardBox* box(int index) const { return boxes_[static_cast<size_t>(index)]; }
    DailyBreakPoint* breakPoint(int index) const { return points_[static_cast<size_t>(index)]; }
    engine::Text* currentDayText() const { return currentDay_; }
    engine::GameObject* rewardClaimedText() const { return claimedText_; }
    engine::Slider* progress() const { return progress_; }
    engine::ScrollRect* scrollView() const { return scroll_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    void OnOpened() override;
    engine::Vector2 PanelSize() const override { return {1000, 1200}; }

  private:
    /// Shows `reward` in the reward pop-up; its counter on screen refreshes when that closes.
    static void ShowReward(const Reward::RewardDetail& reward);
    void BuildCalendar(engine::GameObject* panel);

    engine::Button* claim_ = nullptr;
    AdsManager::ButtonAds* claimDouble_ = nullptr;
    engine::Text* currentDay_ = nullptr;
    engine::GameObject* claimedText_ = nullptr;
    engine::Slider* progress_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    std::array<DailyRewardBox*, kDays> boxes_{};
    std::array<DailyBreakPoint*, kDays> points_{};
    bool started_ = false;
};

}  // namespace Core::DailyReward::Scripts::UI
