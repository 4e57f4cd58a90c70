#pragma once
// The two fixed reward tables: the seven days of the login calendar and the twelve slots of the
// lucky spinner's wheel. Entries are handed out by copy (see RewardDetail).
#include <optional>
#include <vector>

#include "economy/reward/RewardDetail.h"

namespace Core::Reward {

class RewardList {
  public:
    /// The one shared instance, built on first use.
    static const RewardList& getInstance();

    /// Day 1 to 7.
    std::vector<RewardDetail> DailyLoginRewards;
    /// Wheel slots 0 to 11, in wheel order.
    std::vector<RewardDetail> SpinnerRewards;

    /// A copy of entry `index` of `table`, or nullopt when there is none (a stored counter out
    /// of range).
    static std::optional<RewardDetail> At(const std::vector<RewardDetail>& table, int index);

  private:
    RewardList();
};

}  // namespace Core::Reward
