#pragma once
// A local calendar date and time of day, and the two text forms the save files use.
//
// The desktop build writes dates in one fixed culture, en-US, whatever the machine's language:
// its general date-and-time form (short date, then long time) is "M/d/yyyy h:mm:ss tt", for
// example "3/7/2025 4:05:09 PM". A fixed culture keeps the files readable after the user changes
// the machine's language. Reward days use "dd/MM/yy", for example "07/03/25".
#include <optional>
#include <string>
#include <string_view>

#include "shared/Clock.h"

namespace Core::Storage {

struct LocalDateTime {
    int year = 1;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;   ///< 0..23
    int minute = 0;
    int second = 0;

    /// The clock's now in local time.
    static LocalDateTime Now();
    static LocalDateTime FromTimePoint(Clock::TimePoint time);
    /// The zero date-time, 1/1/0001 12:00:00 AM.
    static LocalDateTime Zero() { return {}; }
    Clock::TimePoint ToTimePoint() const;

    /// The same day at midnight.
    LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }
    /// Whole calendar days from `from`'s date to `to`'s date (negative when `to` is earlier).
    static long DaysBetween(const LocalDateTime& from, const LocalDateTime& to);

    /// "M/d/yyyy h:mm:ss tt".
    std::string ToGeneralString() const;
    /// Reads the general form back; nullopt for any other text or an impossible date.
    static std::optional<LocalDateTime> ParseGeneral(std::string_view text);
    /// "dd/MM/yy".
    std::string ToDayMonthYearString() const;

    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace Core::Storage
