#pragma once
// For a look at the ads' screens in a headless run (--show-dialog outofmoves, shop, shopbuy, ad or
// coinsshop): once play begins it opens the one asked for; "shopbuy" buys hammers in the shop, for
// the reward pop-up; "ad" waits for the network to load an interstitial and shows it; "coinsshop"
// taps the map's coins box as a finger would.
#include <string>

#include "engine/Component.h"

class AdShowcase : public engine::Component {
  public:
    /// Which screen: "outofmoves", "shop" (the hammer), "shopbuy", "ad" or "coinsshop".
    std::string what;

    static bool Knows(const std::string& what);

    void Update() override;

  private:
    /// Presses the map's coins box once the map has settled, and lifts the finger a frame later.
    void TapCoinsBox();
    /// Opens the shop for the hammer and buys the largest package the coins pay for.
    void BuyHammers();

    bool done_ = false;
    int mapFrames_ = 0;
};
