#include "app/AdShowcase.h"

#include "ads/AdNetworkController.h"
#include "economy/currency/CoinsBox.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/shop/OutOfMovesDialog.h"
#include "economy/shop/ShopDialog.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "session/LevelManager.h"

using Core::Platform::AdsBase::Scripts::AdNetworkController;

bool AdShowcase::Knows(const std::string& what) {
    return what == "outofmoves" || what == "ad" || what == "shop" || what == "shopbuy" ||
           what == "coinsshop";
}

void AdShowcase::TapCoinsBox() {
    constexpr int kFinger = 7;
    auto* box = Core::Currency::CoinsBox::Instance;
    if (engine::SceneManager::activeSceneName() != "map" || !box) return;
    // The map's marker walk and the box's own start settle first.
    if (++mapFrames_ < 60) return;
    engine::GameObject* target = box->gameObject()->Find("Button");
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    if (mapFrames_ == 60) {
        engine::Input::InjectTouchBegan(kFinger, at);
        return;
    }
    engine::Input::InjectTouchEnded(kFinger, at);
    done_ = true;
}

void AdShowcase::BuyHammers() {
    auto* shop = Core::Shop::ShopDialog::Find();
    auto* records = Core::Currency::LoadedRecords();
    if (!shop || !records) return;
    shop->Show("HammerItem");
    // The largest package the coins pay for, so the purchase goes through to its pop-up.
    int package = 0;
    for (int i = 1; i < 3; ++i)
        if (shop->GetPackagePrice(i) <= records->User.Coins) package = i;
    shop->SelectPackage(package);
    shop->Buy();
}

void AdShowcase::Update() {
    if (what == "coinsshop") {
        if (!done_) TapCoinsBox();
        return;
    }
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
    } else if (what == "shopbuy") {
        BuyHammers();
        done_ = true;
    } else if (what == "ad") {
        auto* adapter = AdNetworkController::getInstace();
        if (!adapter || !adapter->HoldsInterstitial()) return;
        // Past the level rule too: this is a look at the ad, not a placement.
        adapter->ForceShowInterstitialAds({});
        done_ = true;
    }
}
