/*
 * Feeds command lines to the option parser and checks that it either accepts them or gives an
 * error containing the expected text. Each row of the table is one test, named after the row.
 */
#include "app/RunOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct CommandLine {
    const char* name;
    std::vector<std::string> args;
    const char* error;  ///< part of the error; empty: accepted
};

// Makes googletest print the row's name in its output instead of the raw bytes of the struct.
void PrintTo(const CommandLine& c, std::ostream* out) {
    *out << c.name;
}

class RunOptionsTest : public ::testing::TestWithParam<CommandLine> {};

TEST_P(RunOptionsTest, AcceptsOnlyNumbersThatFit) {
    const CommandLine& c = GetParam();
    std::vector<char*> argv{const_cast<char*>("pondlet")};
    // Parse takes writable char pointers, so the arguments are copied out of the constant
    // parameter. The loop goes by reference because the pointers must refer to these strings,
    // which outlive the call.
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::string error;
    const auto options = RunOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(options) << error;
    } else {
        EXPECT_FALSE(options);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The large values sit past type limits: 4294967297 is 2^32 + 1 and would become level 1 if cut to
// 32 bits, while 2147483648 is one more than the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunOptionsTest,
    ::testing::Values(
        CommandLine{"LevelAndFrames", {"--level", "3", "--frames", "600"}, ""},
        CommandLine{"LevelPastAnInt", {"--level", "4294967297"}, "--level needs a whole number"},
        CommandLine{"LevelPastALong", {"--level", "99999999999999999999"}, "--level"},
        CommandLine{"LevelZero", {"--level", "0"}, "from 1 to"},
        CommandLine{"FramesPastAnInt", {"--frames", "2147483648"}, "--frames"},
        CommandLine{"SeedNegative", {"--seed", "-1"}, "--seed"},
        CommandLine{"TrailingText", {"--level", "3x"}, "not '3x'"},
        CommandLine{"LeadingSpace", {"--level", " 3"}, "--level"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
