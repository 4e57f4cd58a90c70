#include "economy/storage/GameRemoteConfig.h"

#include "shared/ServiceSettings.h"

namespace Core::Storage {

GameRemoteConfig::GameRemoteConfig()
    : RatingUrl(Core::Config::ServiceSettings::Current().storePageUrl) {}

void GameRemoteConfig::VisitFields(RecordFields& f) {
    f.Field("IsShowButtonNoAds", IsShowButtonNoAds);
    f.Field("IsAllowInterstitialAds", IsAllowInterstitialAds);
    f.Field("LevelStartToShowInterstitialAds", LevelStartToShowInterstitialAds);
    f.Field("RatingUrl", RatingUrl);
    f.Field("GameWonToShowRating", GameWonToShowRating);
    f.Field("WinStreakToShowRating", WinStreakToShowRating);
    f.Field("DefaultUsername", DefaultUsername);
    f.Field("DefaultCoins", DefaultCoins);
    f.Field("DefaultGems", DefaultGems);
    f.Field("MaxCoinsAdsPerDay", MaxCoinsAdsPerDay);
    f.Field("CoinsPerAdsAmount", CoinsPerAdsAmount);
    f.Field("CoinsRewardWhenBrokeTheGame", CoinsRewardWhenBrokeTheGame);
    f.Field("DefaultHammerItem", DefaultHammerItem);
    f.Field("DefaultMoreMoveItem", DefaultMoreMoveItem);
    f.Field("DefaultFlowerBooster", DefaultFlowerBooster);
    f.Field("DefaultMulticolorBooster", DefaultMulticolorBooster);
    f.Field("DefaultSpiralBooster", DefaultSpiralBooster);
    f.Field("DefaultHeart", DefaultHeart);
    f.Field("MaxHeart", MaxHeart);
    f.Field("MaxHammerItemAdsPerDay", MaxHammerItemAdsPerDay);
    f.Field("MaxMoreMovingItemAdsPerDay", MaxMoreMovingItemAdsPerDay);
    f.Field("MaxFlowerBoosterAdsPerDay", MaxFlowerBoosterAdsPerDay);
    f.Field("MaxSpiralBoosterAdsPerDay", MaxSpiralBoosterAdsPerDay);
    f.Field("MaxMulticolorBoosterAdsPerDay", MaxMulticolorBoosterAdsPerDay);
    f.Field("MaxHeartAdsPerDay", MaxHeartAdsPerDay);
    f.Field("HeartCountdownTime", HeartCountdownTime);
    f.Field("HeartPerAdsCounter", HeartPerAdsCounter);
    f.Field("MoveIncreasePerItemUsed", MoveIncreasePerItemUsed);
    f.Field("DefaultFreeSpin", DefaultFreeSpin);
    f.Field("SpinAdsCountdownTime", SpinAdsCountdownTime);
    f.Field("MaxSpinAdsPerDay", MaxSpinAdsPerDay);
    f.Field("MaxLevel", MaxLevel);
    f.Field("HammerItemPrice", HammerItemPrice);
    f.Field("MovesItemPrice", MovesItemPrice);
    f.Field("FlowerBoosterPrice", FlowerBoosterPrice);
    f.Field("SpiralBoosterPrice", SpiralBoosterPrice);
    f.Field("MulticolorBoosterPrice", MulticolorBoosterPrice);
}

}  // namespace Core::Storage
