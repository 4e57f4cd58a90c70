/*
 * Feeds command lines to ServiceOptions::Parse and checks whether they are accepted. The table
 * covers both storage choices and the ways a line can be rejected; a separate test covers the
 * default listening address.
 */
#include "ServiceOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using leaderboard_service::ServiceOptions;

namespace {

struct LineCase {
    const char* name;
    std::vector<std::string> args;
    bool accepted;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class ServiceOptionsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ServiceOptionsTest, AcceptsOnlyACompleteCommandLine) {
    // Parse gets a full argv, so the program name comes first.
    std::vector<std::string> words{"pondlet-leaderboard"};
    words.insert(words.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char*> argv;
    // These pointers refer to the strings in `words`, which must not change or grow from here on.
    for (auto& w : words)
        argv.push_back(w.data());
    std::string error;
    const auto options = ServiceOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_EQ(options.has_value(), GetParam().accepted) << error;
    // The error text must be empty exactly when the line is accepted, so a rejection without a
    // message fails too.
    EXPECT_EQ(error.empty(), GetParam().accepted);
}

// Port 0 is accepted, 70000 is above the 65535 limit of TCP ports, and "80x" shows that the whole
// value must be a number. In MissingValue the flag is the last word, with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, ServiceOptionsTest,
    ::testing::Values(LineCase{"Sqlite", {"--port", "8080", "--data-dir", "/tmp/x"}, true},
                      LineCase{"RedisWithoutDataDir", {"--port", "0", "--redis", "h:6379"}, true},
                      LineCase{"NoPort", {"--data-dir", "/tmp/x"}, false},
                      LineCase{"NoStorage", {"--port", "1"}, false},
                      LineCase{"PortTooHigh", {"--port", "70000", "--data-dir", "d"}, false},
                      LineCase{"PortNotANumber", {"--port", "80x", "--data-dir", "d"}, false},
                      LineCase{"RedisWithoutPort", {"--port", "1", "--redis", "host"}, false},
                      LineCase{"MissingValue", {"--data-dir", "d", "--port"}, false},
                      LineCase{
                          "UnknownFlag", {"--port", "1", "--data-dir", "d", "--x", "1"}, false}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(ServiceOptionsDefaultsTest, ListensOnLoopbackUnlessToldOtherwise) {
    std::vector<std::string> words{"pondlet-leaderboard", "--port", "0", "--data-dir", "d"};
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    std::string error;
    EXPECT_EQ(ServiceOptions::Parse(5, argv.data(), error)->bind, "127.0.0.1");
}

}  // namespace
