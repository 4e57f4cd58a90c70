/*
 * Converts between clock time points, local calendar fields and the two text forms. The C library
 * does the time-zone work, while day counting uses integer calendar arithmetic that no zone or
 * daylight-saving change can disturb. Parsing walks one position through the text with small
 * readers that report failure, then checks ranges before it returns a value.
 */
#include "shared/LocalDateTime.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace Core::Storage {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so the leap day falls at the end and the month formula needs
    // no leap case. For 2025-03-07: era 5, yoe 25, doy 6, doe 9137, giving 730485 + 9137 - 719468
    // = 20154.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down: year -1
    // belongs to era -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month must already be 1 to 12, since it indexes the table.
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// Reads 1..maxDigits digits at `pos`; false when there are none.
bool ReadNumber(std::string_view s, size_t& pos, int maxDigits, int& out) {
    // The digit limit keeps the value small enough for an int and leaves further digits unread. In
    // "123/" a two-digit read stops after 12, and the following Expect of '/' fails on the 3.
    int digits = 0;
    out = 0;
    while (pos < s.size() && digits < maxDigits &&
           std::isdigit(static_cast<unsigned char>(s[pos]))) {
        out = out * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
    return FromTimePoint(Clock::Now());
}

LocalDateTime LocalDateTime::FromTimePoint(Clock::TimePoint time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

Clock::TimePoint LocalDateTime::ToTimePoint() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies on that date; 0 would
    // force standard time and shift summer times.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) {
        // Outside what the C library can place in the local zone: read it as UTC.
        t = static_cast<std::time_t>(DaysFromCivil(year, month, day) * 86400L + hour * 3600L +
                                     minute * 60L + second);
    }
    return std::chrono::system_clock::from_time_t(t);
}

long LocalDateTime::DaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return DaysFromCivil(to.year, to.month, to.day) -
           DaysFromCivil(from.year, from.month, from.day);
}

std::string LocalDateTime::ToGeneralString() const {
    // Hours 0 and 12 both print as 12, and 13 prints as 1; the AM or PM suffix tells them apart.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", month, day, year, h12, minute,
                  second, hour < 12 ? "AM" : "PM");
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::ParseGeneral(std::string_view s) {
    LocalDateTime t;
    int h12 = 0;
    size_t pos = 0;
    if (!ReadNumber(s, pos, 2, t.month) || !Expect(s, pos, '/') || !ReadNumber(s, pos, 2, t.day) ||
        !Expect(s, pos, '/') || !ReadNumber(s, pos, 4, t.year) || !Expect(s, pos, ' ') ||
        !ReadNumber(s, pos, 2, h12) || !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, t.minute) ||
        !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, t.second) || !Expect(s, pos, ' '))
        return std::nullopt;
    // Exactly two characters must remain, so trailing text is refused and both reads below stay in
    // bounds.
    if (s.size() - pos != 2) return std::nullopt;
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos])));
    const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos + 1])));
    if ((a != 'A' && a != 'P') || m != 'M') return std::nullopt;
    // The month is tested before DaysInMonth uses it; 2/29/2025 fails here and 2/29/2024 passes.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || h12 < 1 || h12 > 12 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    // 12 AM becomes 0, 12 PM becomes 12 and 4 PM becomes 16.
    t.hour = h12 % 12 + (a == 'P' ? 12 : 0);
    return t;
}

std::string LocalDateTime::ToDayMonthYearString() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", day, month, year % 100);
    return buf;
}

}  // namespace Core::Storage
