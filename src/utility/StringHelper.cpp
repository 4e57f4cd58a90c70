/*
 * Formats numbers as interface text in short, grouped or plain form. The short form builds on the
 * plain one, while the grouped form counts in whole cents, which must fit a long long.
 */
#include "utility/StringHelper.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Utility {

std::string StringHelper::PlainNumber(double number) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", number);
    return buf;
}

// Each pass overwrites the text with the next larger unit until the scale exceeds the number: 1500
// gives "1500", then "1.5K", and stops at 1000000. Below 1 the first pass breaks and the plain
// text stays.
std::string StringHelper::NumberToShortString(double number) {
    static const char* letters[] = {"", "K", "M", "B", "T", "Q"};
    std::string text = PlainNumber(number);
    double scale = 1.0;
    for (int i = 0; i <= static_cast<int>(suffixes::Q); ++i, scale *= 1000.0) {
        if (scale > number) break;
        // Two decimals, halves to even.
        double rounded = std::nearbyint(number / scale * 100.0) / 100.0;
        text = PlainNumber(rounded) + letters[i];
    }
    return text;
}

std::string StringHelper::NumberToString(double number) {
    double rounded = std::nearbyint(std::fabs(number) * 100.0);
    auto cents = static_cast<long long>(rounded);
    long long whole = cents / 100;
    int frac = static_cast<int>(cents % 100);
    std::string digits = std::to_string(whole);
    std::string grouped;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) grouped.insert(grouped.begin(), '.');
        grouped.insert(grouped.begin(), *it);
        ++count;
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, ",%02d", frac);
    // The sign depends on the rounded cents too, so -0.001 gives "0,00" without a minus.
    return (number < 0 && cents != 0 ? "-" : "") + grouped + tail;
}

}  // namespace Utility
