/*
 * Pairs a reward kind with an amount and passes the work on to the kind. Copies of a detail share
 * the kind through shared_ptr but have their own Amount. A null kind is allowed: the name and
 * category come back empty, there is no icon to fall back on, and claims give nothing.
 */
#include "economy/reward/RewardDetail.h"

#include <utility>

#include "economy/reward/RewardManager.h"
#include "engine/Log.h"
#include "engine/render/Sprite.h"

namespace Core::Reward {

RewardDetail::RewardDetail(std::shared_ptr<Currency::IReward> kind, double amount)
    : RewardType(std::move(kind)), Amount(amount) {}

RewardDetail::RewardDetail(const std::string& name) : RewardDetail(name, 0.0) {}

RewardDetail::RewardDetail(const std::string& name, double amount)
    : RewardType(RewardManager::GetRewardTypeByName(name)), Amount(amount) {}

RewardDetail::RewardDetail(const std::string& name, double amount, std::string spritePath)
    : RewardDetail(name, amount) {
    SpritePath = std::move(spritePath);
}

// An int as third argument is the rate, text is the picture path; whichever is not given keeps its
// default.
RewardDetail::RewardDetail(const std::string& name, double amount, int rate)
    : RewardDetail(name, amount) {
    Rate = rate;
}

RewardDetail::RewardDetail(const std::string& name, double amount, std::string spritePath, int rate)
    : RewardDetail(name, amount, std::move(spritePath)) {
    Rate = rate;
}

std::string RewardDetail::Name() const {
    return RewardType ? RewardType->Name() : std::string();
}

std::string RewardDetail::Category() const {
    return RewardType ? RewardType->Category() : std::string();
}

std::shared_ptr<engine::Sprite> RewardDetail::GetSprite() const {
    engine::Debug::Log("reward picture: " + SpritePath);
    // An explicit picture wins over the kind's icon and works even without a kind.
    if (!SpritePath.empty()) return engine::Sprite::Load(SpritePath);
    return RewardType ? RewardType->GetSprite() : nullptr;
}

void RewardDetail::Claim() {
    if (RewardType) RewardType->Claim(Amount);
}

void RewardDetail::Claim(double multiple) {
    // The product stays: an Amount of 50 claimed with 2 gives 100, and claiming with 2 again gives
    // 200.
    Amount *= multiple;
    Claim();
}

void RewardDetail::UpdateComponentUIRelate() const {
    if (RewardType) RewardType->UpdateComponentUIRelate();
}

}  // namespace Core::Reward
