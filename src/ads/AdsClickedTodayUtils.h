#pragma once
// Caps on taps on ads within one run of the game: a player who has tapped an interstitial
// twice sees no further interstitial until the next start. The counts are not stored.
#include <memory>

namespace Core::AdsManager {

class AdsClickedTodayUtils {
  public:
    static constexpr const char* ConfigMaxInterstitialClickedPerDay = "max_intersclicked_perday";
    static constexpr const char* ConfigMaxRewardedClickedPerDay = "max_rewardedclicked_perday";

    int interstitialClickedToday = 0;
    int maxInterstitialClickedAllowPerDay = 2;
    int rewardedClickedToday = 0;
    int maxRewardedClickedAllowPerDay = 2;

    /// The run's instance, built on first request with zero counts and the remote maxima.
    /// Main thread only.
    static AdsClickedTodayUtils* getInstance();
    /// Drops the instance; the next request builds a fresh one (a new run, or a test).
    static void ResetInstance();

    bool CheckAllowToShowInterstitial() const;
    bool CheckAllowToShowRewarded() const;
    void InterstitialClicked();
    void RewardedClicked();
    /// Zero counts, maxima back to 2.
    void ResetData();
    /// Reads both maxima from the remote configuration (2 where it gives none).
    void SyncRemoteConfig();
};

}  // namespace Core::AdsManager
