// A storage backend that goes away: the service says so and comes back with it.
#include <string>

#include "ServiceFixture.h"

namespace {

class RedisOutageTest : public ServiceFixture {
  protected:
    void SetUp() override { Start(Backend::Redis); }
};

TEST_F(RedisOutageTest, AnswersUnavailableWhileRedisIsDownAndRecoversWhenItIsBack) {
    const std::string token = Register();
    Submit(token, "8");
    redis_->Crash();
    const HttpAnswer down = Get(Target(leaderboard_service::LeaderboardService::kLeaderboardPath,
                                       {{"token", token}, {"leaderboard", kBoard}}));
    EXPECT_EQ(down.status, 503);
    EXPECT_FALSE(down.Json().contains("data"));
    redis_->Start();
    EXPECT_EQ(Fetch(token)["data"]["user"]["score"], 8);
}

}  // namespace
