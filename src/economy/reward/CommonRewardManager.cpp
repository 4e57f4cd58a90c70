/*
 * Maps reward names to functions that build them, and answers lookups from that one table. A new
 * kind needs its name and an entry here; both lookups then know it.
 */
#include "economy/reward/CommonRewardManager.h"

#include "economy/reward/MovingReward.h"
#include "economy/reward/SpinnerTicketReward.h"

namespace Core::Reward::Common {

const std::map<std::string, CommonRewardManager::Constructor>&
CommonRewardManager::CommonRewardConstructors() {
    // Built on the first call and kept for the rest of the run, so it is ready whichever file asks
    // first.
    static const std::map<std::string, Constructor> constructors{
        {Moving, [] { return std::make_unique<MovingReward>(); }},
        {SpinnerTicket, [] { return std::make_unique<SpinnerTicketReward>(); }},
    };
    return constructors;
}

bool CommonRewardManager::ContainsKey(const std::string& name) {
    return CommonRewardConstructors().contains(name);
}

std::unique_ptr<Currency::IReward> CommonRewardManager::GetCommonRewardTypeByName(
    const std::string& name) {
    auto it = CommonRewardConstructors().find(name);
    return it == CommonRewardConstructors().end() ? nullptr : it->second();
}

}  // namespace Core::Reward::Common
