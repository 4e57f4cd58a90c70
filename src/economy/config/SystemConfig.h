#pragma once
// Timing and size constants shared by several screens.
#include "engine/Math.h"

namespace Core::Config {

struct SystemConfig {
    static constexpr float ClaimRewardEffectSoundDelayTime = 0.3f;
    static constexpr float ClaimRewardEffectCoinsMovedDelayTime = 0.8f;
    static constexpr float ClaimRewardEffectDelayTime = 2.3f;
    static constexpr float ClaimRewardCoinsMoveTime = 1.5f;
    static constexpr int CoinsCollectionMaxCoins = 15;
    static constexpr float CoinsCollectionMoveToTemPosMinTime = 0.2f;
    static constexpr float CoinsCollectionMoveToTemPosMaxTime = 0.4f;
    static constexpr float CoinsCollectionSpread = 90.0f;
    /// Each half of the bump of the coins and hearts boxes.
    static constexpr float CoinsBoxUpdateZoomTime = 0.15f;
    static constexpr float LoadingBarProgressTime = 3.0f;
    static constexpr float WaitToLoadRemoteConfigDataTime = 1.0f;
    static constexpr int UsernameMaxLenghtUI = 15;
    static constexpr float BubbleNearMatchesDistance = 1.1f;
    static constexpr float NestedAndPotionNearMatchesDistance = 1.5f;
    static constexpr float SpinnerDeylayToShowResult = 1.5f;
    static constexpr float ItemsSpinnerRotateDuration = 5.0f;
    static constexpr float DiamondCollectedDelayTime = 1.43f;
    static constexpr engine::Color DefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Dialogs grow from this scale when they open.
    static constexpr float DialogOpenFromScale = 0.8f;
    static constexpr float DialogOpenTime = 0.25f;
    static constexpr float DialogCloseTime = 0.15f;
    /// How long a notice stays.
    static constexpr float NoticeSeconds = 1.5f;
};

}  // namespace Core::Config
