#pragma once
// Flies coins and hearts from a reward to the wallet: fifteen coins scatter a little, then race to
// the coins box; one big heart shrinks on its way to the hearts box. Put it on an object with its
// own overlay canvas drawn over every dialog. The motion runs on real time, as the dialogs do.
#include <deque>
#include <string>

#include "economy/config/SystemConfig.h"
#include "engine/Component.h"
#include "engine/Object.h"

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
    /// Where the coins and the heart land; unset, the map's coins and hearts boxes (and without
    /// them the top corners of the screen, where those boxes stand).
    engine::Ref<engine::GameObject> targetCoins;
    engine::Ref<engine::GameObject> targetHeart;

    static constexpr int maxCoins = Config::SystemConfig::CoinsCollectionMaxCoins;
    static constexpr float spread = Config::SystemConfig::CoinsCollectionSpread;
    static constexpr float tempPosMinTime =
        Config::SystemConfig::CoinsCollectionMoveToTemPosMinTime;
    static constexpr float tempPosMaxTime =
        Config::SystemConfig::CoinsCollectionMoveToTemPosMaxTime;

    /// Fifteen coins from `position` (world) to the coins target, the slowest in `maxDuration`.
    void AnimateCoins(engine::Vector3 position, float maxDuration);
    /// One heart from `position` (world) to the hearts target.
    void AnimateHart(engine::Vector3 position);

    /// Coins and hearts in flight now.
    int InFlight() const;

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

  private:
    engine::GameObject* MakeFlyer(const std::string& name, const std::string& sprite, float size);
    /// The target's world position: the given object, else the map's box, else a top corner.
    engine::Vector3 Target(const engine::Ref<engine::GameObject>& target, bool coins) const;

    std::deque<engine::GameObject*> coins_;  ///< prepared coins, inactive until they fly
};

}  // namespace Core::Reward
