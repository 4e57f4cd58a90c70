#pragma once
// One day of the login calendar. Children: "LockedReward" (the lock over a day still to come),
// "Claimed" (the mark of a claimed day), "TextCanClaim" and "CurrentEffect" (shown together on the
// day to claim now) and the reward itself, "Reward". Every overlay starts hidden.
#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace Core::Reward {
class DynamicIRewardUI;
}

namespace Core::DailyReward::Scripts::UI {

class DailyRewardBox : public engine::Component {
  public:
    /// The box laid out in code under `parent`, for day `day`.
    static DailyRewardBox* Create(engine::GameObject* parent, int day);

    void ShowClaimed();
    void ShowClaimNow();
    void ShowLocked();

    Reward::DynamicIRewardUI* reward() const { return reward_; }
    bool lockedShown() const;
    bool claimedShown() const;
    bool claimNowShown() const;

    void Awake() override;

  private:
    void Set(bool locked, bool claimed, bool claimNow, bool reward);

    engine::GameObject* locked_ = nullptr;
    engine::GameObject* claimed_ = nullptr;
    engine::GameObject* canClaim_ = nullptr;
    engine::GameObject* effect_ = nullptr;
    Reward::DynamicIRewardUI* reward_ = nullptr;
};

}  // namespace Core::DailyReward::Scripts::UI
