#pragma once
// The three kinds of full-screen ad the network serves.
namespace Core::Platform::AdsBase::Scripts {

enum class AdKind { Interstitial, Rewarded, AppOpen };

inline const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        default:
            return "app-open";
    }
}

}  // namespace Core::Platform::AdsBase::Scripts
