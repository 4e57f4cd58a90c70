#pragma once
// Number formatting for the interface.
#include <string>

namespace Utility {

/// Suffixes of short numbers: none, thousand, million, billion, trillion, quadrillion.
enum class suffixes { p = 0, K = 1, M = 2, B = 3, T = 4, Q = 5 };

class StringHelper {
  public:
    /// 999 -> "999", 1000 -> "1K", 1500 -> "1.5K", 2500000 -> "2.5M"; below 1 the plain number.
    static std::string NumberToShortString(double number);
    /// Grouped with two decimals, dot for thousands and comma for decimals: "1.234,50".
    static std::string NumberToString(double number);
    /// The shortest plain text of a number ("999", "0.5", "2500000").
    static std::string PlainNumber(double number);
};

}  // namespace Utility
