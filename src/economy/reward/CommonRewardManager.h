#pragma once
// The rewards that are neither coins nor inventory items.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "economy/currency/IReward.h"

namespace Core::Reward::Common {

class CommonRewardManager {
  public:
    static constexpr const char* Moving = "Moving";
    static constexpr const char* SpinnerTicket = "SpinnerTicket";

    using Constructor = std::function<std::unique_ptr<Currency::IReward>()>;
    static const std::map<std::string, Constructor>& CommonRewardConstructors();

    static bool ContainsKey(const std::string& name);
    /// A new reward of that name, else null.
    static std::unique_ptr<Currency::IReward> GetCommonRewardTypeByName(const std::string& name);
};

}  // namespace Core::Reward::Common
