/*
 * Forwards each reward call to the inner reward, or answers with a fixed neutral value when there
 * is none. The inner reward is held by shared_ptr, so a claim made here acts on the same object
 * that its other holders see.
 */
#include "economy/reward/MovingReward.h"

#include "engine/render/Sprite.h"

namespace Core::Reward::Common {

// Without an inner kind the name is the key under which CommonRewardManager registers this class.
std::string MovingReward::Name() const {
    return _rewardImplementation ? _rewardImplementation->Name() : "Moving";
}

std::string MovingReward::Category() const {
    return _rewardImplementation ? _rewardImplementation->Category() : "CatCommonReward";
}

std::string MovingReward::SpritePath() const {
    return _rewardImplementation ? _rewardImplementation->SpritePath() : std::string();
}

std::shared_ptr<engine::Sprite> MovingReward::GetSprite() const {
    return _rewardImplementation ? _rewardImplementation->GetSprite() : nullptr;
}

// Both checks answer false when there is nothing inside, even for a compare of 0.
bool MovingReward::IsEnough() const {
    return _rewardImplementation && _rewardImplementation->IsEnough();
}

bool MovingReward::IsEnough(double compare) const {
    return _rewardImplementation && _rewardImplementation->IsEnough(compare);
}

double MovingReward::Amount() const {
    return _rewardImplementation ? _rewardImplementation->Amount() : 0.0;
}

// An empty reward gives nothing and reports no error.
void MovingReward::Claim(double amount) {
    if (_rewardImplementation) _rewardImplementation->Claim(amount);
}

void MovingReward::UpdateComponentUIRelate() {
    if (_rewardImplementation) _rewardImplementation->UpdateComponentUIRelate();
}

}  // namespace Core::Reward::Common
