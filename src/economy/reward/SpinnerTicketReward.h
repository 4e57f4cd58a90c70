#pragma once
// A spin of the lucky spinner, as a reward to show. The spin itself is given by the spinner's
// record, so claiming the ticket adds nothing.
#include "economy/currency/IReward.h"

namespace Core::Reward::Common {

class SpinnerTicketReward : public Currency::IReward {
  public:
    std::string Name() const override { return "SpinnerTicket"; }
    std::string Category() const override { return "CatCommonReward"; }
    std::string SpritePath() const override { return "CommonReward/spinner_ticket"; }
    bool IsEnough() const override { return Amount() > 0; }
    bool IsEnough(double compare) const override { return compare <= Amount(); }
    /// Spins available now; 0 before the records are loaded.
    double Amount() const override;
    void Claim(double) override {}
    void UpdateComponentUIRelate() override {}
};

}  // namespace Core::Reward::Common
