/*
 * Turns the time since a stored start into hearts and into a countdown text. Tick is the writing
 * path: it takes the seconds from Elapsed, adds one heart per interval and moves the start
 * forward. CountdownText and SecondsToNextHeart only read, so they can be called as often as
 * needed without changing the inventory. The current time is passed in by the caller, which keeps
 * one call consistent with itself.
 */
#include "economy/inventory/HeartRegeneration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "economy/storage/GameRemoteConfig.h"
#include "shared/LocalDateTime.h"
#include "economy/storage/UserInventory.h"
#include "engine/Log.h"

namespace Core::Inventory {

using Storage::Clock;
using Storage::LocalDateTime;

namespace {
double SecondsBetween(Clock::TimePoint from, Clock::TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

/// The stored start, or nullopt when it cannot be read.
std::optional<Clock::TimePoint> StoredStart(const Storage::UserInventory& inventory) {
    auto parsed = LocalDateTime::ParseGeneral(inventory.TimeStartCountdownHeart);
    if (!parsed) return std::nullopt;
    return parsed->ToTimePoint();
}
}  // namespace

double HeartRegeneration::Interval(const Storage::GameRemoteConfig& tuning) {
    // A tuning of zero or less would make every moment a new heart.
    return std::max(1, tuning.HeartCountdownTime);
}

// Only a readable start that is not in the future returns early. The other two cases fall through
// to the end, where the countdown is restarted at now and zero seconds are reported.
double HeartRegeneration::Elapsed(Storage::UserInventory& inventory, Clock::TimePoint now) {
    auto start = StoredStart(inventory);
    if (!start) {
        // Once per unreadable text, not once per frame.
        static std::string warned;
        // Only the last unreadable text is remembered, so a different one is logged again.
        if (warned != inventory.TimeStartCountdownHeart) {
            warned = inventory.TimeStartCountdownHeart;
            engine::Debug::LogWarning("heart countdown start \"" +
                                      inventory.TimeStartCountdownHeart +
                                      "\" cannot be read: the countdown starts now");
        }
    } else if (*start <= now) {
        return SecondsBetween(*start, now);
    }
    inventory.StartCountdownHeart(LocalDateTime::FromTimePoint(now).ToGeneralString());
    return 0.0;
}

int HeartRegeneration::Tick(Storage::UserInventory& inventory,
                            const Storage::GameRemoteConfig& tuning, Clock::TimePoint now) {
    // At full hearts the stored start is neither read nor moved.
    if (inventory.HeartCounter >= tuning.MaxHeart) return 0;
    double elapsed = Elapsed(inventory, now);
    const double interval = Interval(tuning);
    int count = 0;
    // With an interval of 1800, 4000 seconds served and 2 of 5 hearts, the loop leaves 2200, then
    // 400: two hearts are added and the new start lies 400 seconds before now. The comparison is
    // strict, so exactly 1800 seconds grant nothing yet. The second condition stops the count at
    // MaxHeart.
    while (elapsed > interval && inventory.HeartCounter + count < tuning.MaxHeart) {
        ++count;
        elapsed -= interval;
    }
    if (count == 0) return 0;
    inventory.AddHeart(count);
    // The part of the running interval already served stays served.
    const auto leftover = std::chrono::duration_cast<Clock::TimePoint::duration>(
        std::chrono::duration<double>(elapsed));
    inventory.StartCountdownHeart(LocalDateTime::FromTimePoint(now - leftover).ToGeneralString());
    return count;
}

double HeartRegeneration::SecondsToNextHeart(const Storage::UserInventory& inventory,
                                             const Storage::GameRemoteConfig& tuning,
                                             Clock::TimePoint now) {
    if (inventory.HeartCounter >= tuning.MaxHeart) return 0.0;
    const double interval = Interval(tuning);
    auto start = StoredStart(inventory);
    // An unreadable start counts as nothing served, giving a full interval. It is not repaired
    // here because the inventory is const; Tick does that through Elapsed.
    const double elapsed = start ? SecondsBetween(*start, now) : 0.0;
    // A start 60 seconds ahead would give 1860 of 1800 and is cut to 1800; one 1900 seconds old
    // would give -100 and becomes 0.
    return std::clamp(interval - elapsed, 0.0, interval);
}

std::string HeartRegeneration::CountdownText(const Storage::UserInventory& inventory,
                                             const Storage::GameRemoteConfig& tuning,
                                             Clock::TimePoint now) {
    if (inventory.HeartCounter >= tuning.MaxHeart) return "Full";
    return FormatMinutesSeconds(SecondsToNextHeart(inventory, tuning, now));
}

std::string HeartRegeneration::FormatMinutesSeconds(double seconds) {
    // Infinity and NaN are sorted out before the cast, which is undefined for them. Fractions are
    // dropped, so 59.9 reads "0:59".
    const long whole = std::isfinite(seconds) ? std::max(0L, static_cast<long>(seconds)) : 0L;
    char text[32];
    // Minutes do not roll over into hours: 3725 seconds read "62:05".
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace Core::Inventory
