/*
 * Checks which addresses the opener accepts, one table row per address, and then what a headless
 * run does with an accepted and a refused one. The table calls only IsOpenable, so nothing is
 * opened there. The headless test calls Open itself and reads the captured log.
 */
#include "engine/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "support/RowName.h"

using engine::UrlOpener;

namespace {

struct UrlCase {
    const char* name;
    const char* url;
    bool openable;
};

class UrlOpenerTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlOpenerTest, AcceptsOnlyWebAddresses) {
    EXPECT_EQ(UrlOpener::IsOpenable(GetParam().url), GetParam().openable) << GetParam().url;
}

// The scheme is matched without regard to case. A web scheme is not enough: a missing host, or a
// space or newline anywhere in the text, also refuses the address.
INSTANTIATE_TEST_SUITE_P(Urls, UrlOpenerTest,
                         ::testing::Values(UrlCase{"https", "https://example.org/privacy", true},
                                           UrlCase{"upperCaseHttpWithQuery",
                                                   "HTTP://example.org/?a=1&b=2", true},
                                           UrlCase{"noHost", "http://", false},
                                           UrlCase{"file", "file:///etc/passwd", false},
                                           UrlCase{"script", "javascript:alert(1)", false},
                                           UrlCase{"ftp", "ftp://example.org/", false},
                                           UrlCase{"optionFirst", "-x https://example.org", false},
                                           UrlCase{"space", "https://exa mple.org/", false},
                                           UrlCase{"newline", "https://example.org/\n", false},
                                           UrlCase{"empty", "", false}),
                         RowName());

TEST(UrlOpenerHeadlessTest, OnlyLogsWhatItWouldOpen) {
    // ASSERT leaves the test here in window mode, before Open is reached.
    ASSERT_NE(engine::Application::runMode, engine::RunMode::Window);
    std::string log;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& m) { log += m; });
    EXPECT_TRUE(UrlOpener::Open("https://example.org/rate?token=abc"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    // The sink writes to the local `log`, so it is removed before that string goes away.
    engine::Debug::SetSink(nullptr);
    EXPECT_NE(log.find("would open https://example.org"), std::string::npos) << log;
    // Only scheme and host may be logged, since a path or query can carry private values such as
    // the token here.
    EXPECT_EQ(log.find("/rate"), std::string::npos) << log;
    EXPECT_EQ(log.find("token"), std::string::npos) << log;
}

}  // namespace
