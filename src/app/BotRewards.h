#pragma once
// The bot's part in the map's rewards, played through the same taps a player uses: it claims the
// daily reward when the calendar offers it (the plain claim, no ad) and spends the day's free
// spin of the lucky spinner, then closes each dialog. It never watches an ad for more.
#include <functional>

#include "engine/Math.h"

class BotRewards {
  public:
    using Tap = std::function<void(engine::Vector2 screen)>;

    /// Frames a dialog stays in view before the bot taps it (its opening motion is over).
    static constexpr int kDialogFrames = 30;
    /// Taps on the map's spinner button before the bot gives the free spin up.
    static constexpr int kMaxSpinnerTaps = 3;

    /// One frame on the map with no menu of "CanvasGlobal" on top. Taps through `tap`; true
    /// while a reward dialog is on screen or about to be (the map must not be tapped).
    bool Drive(const Tap& tap);

    /// Daily rewards claimed, and spins spent, as the game counted them.
    int dailyClaims() const { return dailyClaims_; }
    int spins() const { return spins_; }

  private:
    bool DriveCalendar(const Tap& tap);
    bool DriveSpinner(const Tap& tap);

    int dailyClaims_ = 0;
    int spins_ = 0;
    int frames_ = 0;  ///< frames the dialog on screen has waited for the bot
    bool claimTapped_ = false;
    bool spinTapped_ = false;
    int spinnerTaps_ = 0;
};
