/*
 * Keeps the tuning as plain public fields with usable values from construction on, so code can
 * read a record that no file or remote text has touched. VisitFields is the single path by which
 * outside values enter and the fields are written out.
 */
#pragma once
// Game tuning. The constructor's values are the defaults; the stored file and then the remote
// configuration ("game_remote_config_data") may overwrite any field.
#include <string>

#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class GameRemoteConfig {
  public:
    // Names the save file, Data_GameRemoteConfig.dat; changing it would leave the stored tuning
    // unread.
    static constexpr const char* ClassName = "GameRemoteConfig";

    GameRemoteConfig();

    bool IsShowButtonNoAds = false;
    bool IsAllowInterstitialAds = true;
    int LevelStartToShowInterstitialAds = 5;
    std::string RatingUrl;  ///< the store page of the service settings
    int GameWonToShowRating = 5;
    int WinStreakToShowRating = 0;
    std::string DefaultUsername = "Player";
    double DefaultCoins = 1000;
    double DefaultGems = 0;
    int MaxCoinsAdsPerDay = 3;
    double CoinsPerAdsAmount = 500;
    double CoinsRewardWhenBrokeTheGame = 20000;
    int DefaultHammerItem = 1;
    int DefaultMoreMoveItem = 1;
    int DefaultFlowerBooster = 1;
    int DefaultMulticolorBooster = 1;
    int DefaultSpiralBooster = 1;
    int DefaultHeart = 5;
    int MaxHeart = 5;
    int MaxHammerItemAdsPerDay = 3;
    int MaxMoreMovingItemAdsPerDay = 3;
    int MaxFlowerBoosterAdsPerDay = 3;
    int MaxSpiralBoosterAdsPerDay = 3;
    int MaxMulticolorBoosterAdsPerDay = 3;
    int MaxHeartAdsPerDay = 3;
    // Half an hour; loaded values must lie between 1 and 604800.
    int HeartCountdownTime = 1800;  ///< seconds
    int HeartPerAdsCounter = 1;
    int MoveIncreasePerItemUsed = 5;
    int DefaultFreeSpin = 1;
    int SpinAdsCountdownTime = 1800;  ///< seconds
    int MaxSpinAdsPerDay = 1;
    int MaxLevel = 100;
    double HammerItemPrice = 500;
    double MovesItemPrice = 500;
    double FlowerBoosterPrice = 500;
    double SpiralBoosterPrice = 500;
    double MulticolorBoosterPrice = 500;

    // Not const, since a reader assigns to the fields; ToJson visits a copy for that reason.
    void VisitFields(RecordFields& f);
};

}  // namespace Core::Storage
