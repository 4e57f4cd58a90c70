#include "app/AdShowcase.h"

#include "ads/AdNetworkController.h"
#include "economy/shop/OutOfMovesDialog.h"
#include "economy/shop/ShopDialog.h"
#include "engine/GameObject.h"
#include "session/LevelManager.h"

using Core::Platform::AdsBase::Scripts::AdNetworkController;

bool AdShowcase::Knows(const std::string& what) {
    return what == "outofmoves" || what == "ad" || what == "shop";
}

void AdShowcase::Update() {
    LevelManager* lm = LevelManager::Instance;
    if (done_ || !lm || lm->gameStatus() != GameState::Playing) return;
    if (what == "outofmoves") {
        // The moves run out the way a last move leaves them.
        lm->SetLimit(0);
        lm->CheckWinLose();
        done_ = true;
    } else if (what == "shop") {
        if (auto* shop = Core::Shop::ShopDialog::Find()) shop->Show("HammerItem");
        done_ = true;
    } else if (what == "ad") {
        auto* adapter = AdNetworkController::getInstace();
        if (!adapter || !adapter->HoldsInterstitial()) return;
        // Past the level rule too: this is a look at the ad, not a placement.
        adapter->ForceShowInterstitialAds({});
        done_ = true;
    }
}
