#pragma once
// The play scene's front door to the wallet, the hearts and the boosters: menus and shops change
// them through here, and boosters announce here that they were bought or spent. One per scene
// (the map and every level), published as Instance.
//
// The wallet and the hearts live in the player's records; `Coins` only mirrors User.Coins for
// the screens. Every change writes the record first and then copies the stored balance into the
// mirror, so the balance is never written from a stale copy. Nothing is changed before the
// records are loaded.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "session/BoostType.h"

using BoostEvent = engine::Event<BoostType>;

class InitScript : public engine::Component {
  public:
    static inline InitScript* Instance = nullptr;
    /// Level whose pre-level menu was opened last.
    static inline int openLevel = 0;
    /// The coin balance the screens show; always the stored User.Coins after a change.
    static inline double Coins = 0;
    /// Coins of a purchase waiting to be credited.
    static inline int waitedPurchaseGems = 0;
    static inline BoostEvent OnBoostBought;
    static inline BoostEvent OnBoostSpent;

    // Taken from the settings asset by name.
    int FirstGems = 1000;
    int rewardedGems = 5;
    bool losingLifeEveryGame = false;
    int ShowRateEvery = 0;
    std::string RateURL;
    std::string RateURLIOS;

    void SetGems(int count);
    void AddGems(int count);
    /// Plays the cash clip and takes `count` coins; the stored balance never goes below 0.
    void SpendGems(int count);
    /// Charges a price as shown on a button. A price that is not a whole number of coins is
    /// refused (never charged as 0), and so is one above the balance ("Not enough coins").
    /// True when charged.
    bool Purchase(std::string_view priceText);
    void PurchaseSucceded();

    int GetLife() const;
    void AddLife(int count);
    void RestoreLifes();
    /// One heart less (the argument is not used); from full hearts the countdown starts now.
    void SpendLife(int count = 1);

    void BuyBoost(BoostType boostType);
    /// Credits `count` boosters of the kind (the price is charged by the caller).
    void BuyBoost(BoostType boostType, int price, int count);
    void SpendBoost(BoostType boostType);

    /// Opens the rating prompt.
    void ShowRate();
    void SaveLevelStarsCount(int level, int starsCount);
    /// Loads level `num` into the session and opens its pre-level menu.
    void OpenMenuPlay(int num);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

  private:
    void ApplySettings();
    void ApplyVolumes();
    /// The stored balance after `change`, mirrored.
    void ChangeCoins(double newBalance);
    engine::EventToken settingsToken_{};
};
