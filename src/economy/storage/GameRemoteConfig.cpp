/*
 * Ties each tuning field to its JSON key and, for numbers, to the range it may take. The one list
 * serves both directions: DataStorage passes a reader to fill the fields from stored or remote
 * JSON, or a writer to turn them into text. The keys are thus shared by the save file and the
 * remote configuration, and renaming one cuts its field off from values already stored.
 */
#include "economy/storage/GameRemoteConfig.h"

#include "shared/ServiceSettings.h"

namespace Core::Storage {

namespace {

// What the game can live with; a remote or stored value outside keeps the default. Amounts of
// coins and prices stay far below the point where a double stops counting in ones.
constexpr Range kCount{0, 100000};
// A double counts in ones up to 2^53, about 9e15, so even a million additions of 1e9 stay exact.
constexpr Range kAmount{0, 1e9};
constexpr Range kPerDay{0, 1000};
constexpr Range kItems{0, 1000};
constexpr Range kHearts{0, 100};
// Starts at 1, unlike kHearts: a MaxHeart of 0 is refused, while a DefaultHeart of 0 is accepted.
constexpr Range kMaxHearts{1, 100};
// One second to 604800, a week; zero is refused.
constexpr Range kCountdown{1, 7 * 24 * 3600};  // seconds
constexpr Range kMoves{0, 1000};
constexpr Range kLevels{1, 100000};

}  // namespace

// Runs for every fresh record, the one Load fills included, so the address is looked up before a
// stored RatingUrl can replace it.
GameRemoteConfig::GameRemoteConfig()
    : RatingUrl(Core::Config::ServiceSettings::Current().storePageUrl) {}

// A field added to the class but not here is neither saved, loaded nor tuned remotely. The order
// of the calls is the key order in the file.
void GameRemoteConfig::VisitFields(RecordFields& f) {
    f.Field("IsShowButtonNoAds", IsShowButtonNoAds);
    f.Field("IsAllowInterstitialAds", IsAllowInterstitialAds);
    f.Field("LevelStartToShowInterstitialAds", LevelStartToShowInterstitialAds, kCount);
    f.Field("RatingUrl", RatingUrl);
    f.Field("GameWonToShowRating", GameWonToShowRating, kCount);
    f.Field("WinStreakToShowRating", WinStreakToShowRating, kCount);
    f.Field("DefaultUsername", DefaultUsername);
    f.Field("DefaultCoins", DefaultCoins, kAmount);
    f.Field("DefaultGems", DefaultGems, kAmount);
    f.Field("MaxCoinsAdsPerDay", MaxCoinsAdsPerDay, kPerDay);
    f.Field("CoinsPerAdsAmount", CoinsPerAdsAmount, kAmount);
    f.Field("CoinsRewardWhenBrokeTheGame", CoinsRewardWhenBrokeTheGame, kAmount);
    f.Field("DefaultHammerItem", DefaultHammerItem, kItems);
    f.Field("DefaultMoreMoveItem", DefaultMoreMoveItem, kItems);
    f.Field("DefaultFlowerBooster", DefaultFlowerBooster, kItems);
    f.Field("DefaultMulticolorBooster", DefaultMulticolorBooster, kItems);
    f.Field("DefaultSpiralBooster", DefaultSpiralBooster, kItems);
    f.Field("DefaultHeart", DefaultHeart, kHearts);
    f.Field("MaxHeart", MaxHeart, kMaxHearts);
    f.Field("MaxHammerItemAdsPerDay", MaxHammerItemAdsPerDay, kPerDay);
    f.Field("MaxMoreMovingItemAdsPerDay", MaxMoreMovingItemAdsPerDay, kPerDay);
    f.Field("MaxFlowerBoosterAdsPerDay", MaxFlowerBoosterAdsPerDay, kPerDay);
    f.Field("MaxSpiralBoosterAdsPerDay", MaxSpiralBoosterAdsPerDay, kPerDay);
    f.Field("MaxMulticolorBoosterAdsPerDay", MaxMulticolorBoosterAdsPerDay, kPerDay);
    f.Field("MaxHeartAdsPerDay", MaxHeartAdsPerDay, kPerDay);
    f.Field("HeartCountdownTime", HeartCountdownTime, kCountdown);
    f.Field("HeartPerAdsCounter", HeartPerAdsCounter, kHearts);
    f.Field("MoveIncreasePerItemUsed", MoveIncreasePerItemUsed, kMoves);
    f.Field("DefaultFreeSpin", DefaultFreeSpin, kItems);
    f.Field("SpinAdsCountdownTime", SpinAdsCountdownTime, kCountdown);
    f.Field("MaxSpinAdsPerDay", MaxSpinAdsPerDay, kPerDay);
    f.Field("MaxLevel", MaxLevel, kLevels);
    f.Field("HammerItemPrice", HammerItemPrice, kAmount);
    f.Field("MovesItemPrice", MovesItemPrice, kAmount);
    f.Field("FlowerBoosterPrice", FlowerBoosterPrice, kAmount);
    f.Field("SpiralBoosterPrice", SpiralBoosterPrice, kAmount);
    f.Field("MulticolorBoosterPrice", MulticolorBoosterPrice, kAmount);
}

}  // namespace Core::Storage
