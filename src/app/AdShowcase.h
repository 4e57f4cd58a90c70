#pragma once
// For a look at the ads' screens in a headless run (--show-dialog outofmoves, shop, ad or
// coinsshop): once play begins it opens the one asked for; "ad" waits for the network to load an
// interstitial and shows it; "coinsshop" taps the map's coins box as a finger would.
#include <string>

#include "engine/Component.h"

class AdShowcase : public engine::Component {
  public:
    /// Which screen: "outofmoves", "shop" (the hammer), "ad" or "coinsshop".
    std::string what;

    static bool Knows(const std::string& what);

    void Update() override;

  private:
    /// Presses the map's coins box once the map has settled, and lifts the finger a frame later.
    void TapCoinsBox();

    bool done_ = false;
    int mapFrames_ = 0;
};
