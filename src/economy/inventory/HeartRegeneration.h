#pragma once
// Hearts come back one every HeartCountdownTime seconds until MaxHeart, counted from the start
// time stored in UserInventory, so they keep coming while the game is closed.
//
// Sound behaviour where the stored time cannot be trusted: a start that cannot be read counts
// as now (logged once), and a start later than now (the clock was set back) grants nothing and
// is moved to now, so the countdown never runs backwards or below zero.
#include <string>

#include "shared/Clock.h"

namespace Core::Storage {
class GameRemoteConfig;
class UserInventory;
}  // namespace Core::Storage

namespace Core::Inventory {

class HeartRegeneration {
  public:
    /// Grants the hearts earned since the countdown start, keeping the part of the interval
    /// already served. Does nothing at full hearts. Returns the hearts added.
    static int Tick(Storage::UserInventory& inventory, const Storage::GameRemoteConfig& tuning,
                    Storage::Clock::TimePoint now);
    /// Seconds until the next heart, in [0, interval]; 0 at full hearts.
    static double SecondsToNextHeart(const Storage::UserInventory& inventory,
                                     const Storage::GameRemoteConfig& tuning,
                                     Storage::Clock::TimePoint now);
    /// "Full" at full hearts, else the time to the next heart as minutes and two-digit
    /// seconds ("29:59", "4:05").
    static std::string CountdownText(const Storage::UserInventory& inventory,
                                     const Storage::GameRemoteConfig& tuning,
                                     Storage::Clock::TimePoint now);
    /// "m:ss" of whole seconds, never negative.
    static std::string FormatMinutesSeconds(double seconds);

  private:
    /// Seconds since the stored start; a start that cannot be read or lies in the future is
    /// moved to now first.
    static double Elapsed(Storage::UserInventory& inventory, Storage::Clock::TimePoint now);
    static double Interval(const Storage::GameRemoteConfig& tuning);
};

}  // namespace Core::Inventory
