#pragma once
// For a look at the ads' screens in a headless run (--show-dialog outofmoves, shop or ad): once
// play begins it opens the one asked for; "ad" waits for the network to load an interstitial
// and shows it.
#include <string>

#include "engine/Component.h"

class AdShowcase : public engine::Component {
  public:
    /// Which screen: "outofmoves", "shop" (the hammer) or "ad".
    std::string what;

    static bool Knows(const std::string& what);

    void Update() override;

  private:
    bool done_ = false;
};
