// What the game does when the service misbehaves: every fault ends on the failure path with
// "Network Error!" on the screen, frames keep running, nothing stored is damaged and the token
// reaches no log line.
#include <chrono>

#include "leaderboard/LeaderBoardDialogFixture.h"

using namespace std::chrono_literals;

namespace {

// Refused is the one fault that needs no route, because nothing listens on the port; the others
// are played by the loopback server.
enum class Fault { Refused, HangUp, NoAnswer, Status500, Garbage, EmptyBody, HugeBody, SlowDrip };

struct FaultCase {
    const char* name;
    Fault fault;
};

// A valid answer with one row that would be shown. NoAnswer and SlowDrip use it so that time alone
// can make them fail: if the limit did not end the request, the table would hold a row instead of
// none.
const char* kGoodBoard =
    R"({"data":{"leaderboard":[{"user":{"name":"Lily","rank":0,"score":40}}],"leaderboardAroundMe":[],"user":{"name":"Player","rank":4,"score":17}},"status":200})";

LocalHttpServer::Route RouteFor(Fault fault) {
    switch (fault) {
        case Fault::HangUp:
            return LocalHttpServer::Route::HangUp();
        case Fault::NoAnswer:
            // The delay is far beyond the one second that SetUp allows for a whole request.
            return LocalHttpServer::Route(200, kGoodBoard).After(60s);
        case Fault::Status500:
            return LocalHttpServer::Route(500, R"({"status":500})");
        case Fault::Garbage:
            // The status is 200, so the failure has to come from parsing the body, which is not
            // JSON and holds a byte that is not valid UTF-8.
            return LocalHttpServer::Route(200, "<html>\x01\xff not json");
        case Fault::EmptyBody:
            return LocalHttpServer::Route(200, "");
        case Fault::HugeBody:
            // 10,485,760 opening braces: the body is large and, to a JSON parser, also extremely
            // deeply nested.
            return LocalHttpServer::Route(200, std::string(10 * 1024 * 1024, '{'));
        case Fault::SlowDrip:
            return LocalHttpServer::Route(200, kGoodBoard).Drip(100ms);
        // SetUp handles this case without calling here; the return below the switch gives every
        // path a value.
        case Fault::Refused:
            break;
    }
    return LocalHttpServer::Route(200, kGoodBoard);
}

// The second parameter tells whether a user is stored before the dialog opens, so each fault is
// met both with a token and without one.
class LeaderBoardFaultTest : public LeaderBoardDialogFixture,
                             public ::testing::WithParamInterface<std::tuple<FaultCase, bool>> {
  protected:
    void SetUp() override {
        LeaderBoardDialogFixture::SetUp();
        // The timeout is a static shared by all tests, so it is saved here and put back in
        // TearDown.
        savedTotal_ = Config::totalTimeout;
        // The bounds are those of the game, shortened so that a stalled answer ends soon.
        Config::totalTimeout = 1s;
        const Fault fault = std::get<0>(GetParam()).fault;
        if (fault == Fault::Refused) {
            // Replaces the address of the running server that the fixture has just set.
            UseService("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()));
        } else {
            // Both routes get the same fault, so it is met whether the client asks for a user
            // first or goes straight to the ranking.
            server->SetRoute("/api/v1/gamesdk/user", RouteFor(fault));
            server->SetRoute("/api/v1/gamesdk/leaderboard", RouteFor(fault));
        }
    }
    void TearDown() override {
        Config::totalTimeout = savedTotal_;
        LeaderBoardDialogFixture::TearDown();
    }

  private:
    std::chrono::milliseconds savedTotal_{};
};

TEST_P(LeaderBoardFaultTest, ShowsNetworkErrorKeepsRunningAndDamagesNothingStored) {
    const bool registered = std::get<1>(GetParam());
    if (registered) StoreUser();
    // The whole file is kept as text, so that even a rewrite with other formatting would count as
    // a change.
    const std::string before = registered ? ReadFile("Data_LeaderBoardUser.dat") : "";

    Dialog* dialog = Open();
    ASSERT_NE(Table::Instance, nullptr);
    EXPECT_EQ(LogsContaining("notice: Network Error!"), 1);
    EXPECT_EQ(Table::Instance->RowCount(), 0);
    EXPECT_TRUE(Table::Instance->loadingEffect->activeSelf()) << "the spinner stays";
    EXPECT_TRUE(dialog->IsOpen());

    // Open() has settled already. The extra frames show that the loop goes on and that no retry is
    // left in flight.
    Frames(30);
    EXPECT_EQ(engine::Http::InFlight(), 0);
    if (registered)
        EXPECT_EQ(ReadFile("Data_LeaderBoardUser.dat"), before);
    else
        EXPECT_FALSE(Exists("Data_LeaderBoardUser.dat"));
    // This is the token that StoreUser() writes, so the check matters in the registered cases.
    EXPECT_EQ(LogsContaining(kToken), 0);
}

constexpr FaultCase kFaults[] = {
    {"Refused", Fault::Refused},       {"HangUp", Fault::HangUp},
    {"NoAnswer", Fault::NoAnswer},     {"Status500", Fault::Status500},
    {"Garbage", Fault::Garbage},       {"EmptyBody", Fault::EmptyBody},
    {"TenMegabytes", Fault::HugeBody}, {"SlowDrip", Fault::SlowDrip},
};

// Eight faults with two states each make 16 tests, with names such as "HangUp_Registered".
INSTANTIATE_TEST_SUITE_P(Faults, LeaderBoardFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kFaults), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<FaultCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Registered" : "_Unregistered");
                         });

}  // namespace
