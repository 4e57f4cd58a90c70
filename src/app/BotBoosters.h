#pragma once
// The autoplay bot's boosters, used through the buttons a player presses: the pre-level boosters
// it owns ticked in the pre-level menu once a level was lost before; the hammer on a board with no
// chain (bought in the booster shop when the game offers it and none is owned); the extra moves
// when the moves run out with diamonds still to collect, before the out-of-moves offer is
// answered. It counts every booster spent while it plays.
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/Math.h"

class BoostIcon;
class IHighlightableComponent;

class BotBoosters {
  public:
    /// Starts and stops counting the boosters spent.
    void Enable();
    void Disable();
    /// Boosters spent while the bot played (pre-level ones included).
    int boostersUsed() const { return used_; }

    /// The button (a path under the pre-level menu) to tick next: an owned pre-level booster
    /// not yet ticked, when the level was lost before; empty when there is none left to tick.
    static std::string PreLevelTick(bool lostBefore);
    /// Whether a lost level should be replayed through the map, where the pre-level menu lets
    /// the bot tick its boosters: it owns at least one.
    static bool ReplayThroughMenu();
    /// The booster shop's button to press: buy one hammer with coins, else watch an ad for one,
    /// else close.
    static std::string ShopButton();

    /// Where to tap for a booster now, in a level being played, or nothing. `boardCalm`: the
    /// board has come to rest; `chainFound`: the bot has a chain to drag.
    std::optional<engine::Vector2> InPlayTap(bool boardCalm, bool chainFound);
    /// The ball the hammer should strike: the one with most items around it, balls under a
    /// diamond first.
    static IHighlightableComponent* HammerTarget();

  private:
    /// The HUD's button at `path` under "LevelUI", when it is in view.
    static BoostIcon* InPlayButton(const std::string& path);
    static std::optional<engine::Vector2> ScreenCentre(const BoostIcon* icon);
    int used_ = 0;
    engine::EventToken spentToken_ = 0;
};
