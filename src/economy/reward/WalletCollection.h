#pragma once
// Flies coins and hearts from a reward to the wallet: fifteen coins scatter a little, then race to
// the coins box; one big heart shrinks on its way to the hearts box. Put it on an object with its
// own overlay canvas drawn over every dialog. The motion runs on real time, as the dialogs do.
#include <deque>
#include <string>

#include "economy/config/SystemConfig.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Core::Reward {

class WalletCollection : public engine::Component {
  public:
    /// The scene's wallet; the last created wins.
    static inline WalletCollection* Instance = nullptr;

    std::string animatedCoinPrefab = "Sprites/coin";
    std::string animatedHeartPrefab = "Sprites/heart";
    static constexpr int maxCoins = Config::SystemConfig::CoinsCollectionMaxCoins;
    static constexpr float spread = Config::SystemConfig::CoinsCollectionSpread;
    static constexpr float tempPosMinTime =
        Config::SystemConfig::CoinsCollectionMoveToTemPosMinTime;
    static constexpr float tempPosMaxTime =
        Config::SystemConfig::CoinsCollectionMoveToTemPosMaxTime;

    /// Fifteen coins from `position` (world) to the map's coins box (without one, to the top
    /// left corner, where it stands), the slowest in `maxDuration`.
    void AnimateCoins(engine::Vector3 position, float maxDuration);
    /// One heart from `position` (world), shrinking on its way to the map's hearts box (without
    /// one it shrinks where it is).
    void AnimateHart(engine::Vector3 position);

    /// Coins and hearts in flight now.
    int InFlight() const;

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

  private:
    engine::GameObject* MakeFlyer(const std::string& name, const std::string& sprite, float size);
    /// Where a coin lands: the icon of the map's coins box, else the top left corner.
    engine::Vector3 CoinsTarget() const;
    /// The icon of the map's hearts box, or null without one.
    engine::GameObject* HeartTarget() const;

    std::deque<engine::GameObject*> coins_;  ///< prepared coins, inactive until they fly
};

}  // namespace Core::Reward
