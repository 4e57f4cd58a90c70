/*
 * Runs a table of raw names through PlayerName::Cap and compares each result with the kept name,
 * or with no value where the name must be refused. Names are cut at 32 characters, not bytes, and
 * markup and control characters pass unchanged.
 */
#include "PlayerName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using leaderboard_service::PlayerName;

namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct NameCase {
    const char* name;
    std::string raw;
    std::optional<std::string> kept;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlayerNameTest, IsCappedOnWholeCharactersOrRefused) {
    EXPECT_EQ(PlayerName::Cap(GetParam().raw), GetParam().kept);
}

const std::string kEuro = "\xE2\x82\xAC";      // U+20AC, three bytes
const std::string kFrog = "\xF0\x9F\x90\xB8";  // U+1F438, four bytes

// Forty euro signs are 120 bytes and are cut to 32 signs, 96 bytes; "ab" leaves room for 30 frogs.
// The refused bytes include a two-byte form of "/", the surrogate U+D800 and U+110000, just above
// the last code point. The final case has its bad byte after the cut, so the whole input must be
// checked before it is shortened.
INSTANTIATE_TEST_SUITE_P(
    Names, PlayerNameTest,
    ::testing::Values(NameCase{"Plain", "Ripple", "Ripple"},
                      NameCase{"ExactlyTheCap", std::string(32, 'a'), std::string(32, 'a')},
                      NameCase{"OneOverTheCap", std::string(33, 'a'), std::string(32, 'a')},
                      NameCase{"ThreeByteCharacters", Repeat(kEuro, 40), Repeat(kEuro, 32)},
                      NameCase{"FourByteCharactersAfterAscii", "ab" + Repeat(kFrog, 40),
                               "ab" + Repeat(kFrog, 30)},
                      NameCase{"MarkupKeptAsGiven", "<i>o'neil</i>\"; --", "<i>o'neil</i>\"; --"},
                      NameCase{"ControlCharactersKeptAsGiven", "a\tb\nc", "a\tb\nc"},
                      NameCase{"Empty", "", std::nullopt},
                      NameCase{"LoneContinuationByte", "a\x80", std::nullopt},
                      NameCase{"TruncatedSequence", "a\xE2\x82", std::nullopt},
                      NameCase{"OverlongSlash", "\xC0\xAF", std::nullopt},
                      NameCase{"Surrogate", "\xED\xA0\x80", std::nullopt},
                      NameCase{"PastUnicode", "\xF4\x90\x80\x80", std::nullopt},
                      NameCase{"BrokenPastTheCap", std::string(40, 'a') + "\xFF", std::nullopt}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

}  // namespace
