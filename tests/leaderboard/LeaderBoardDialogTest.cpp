// The leaderboard screens against canned answers of a loopback server.
#include "economy/storage/DataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "leaderboard/LeaderBoardDialogFixture.h"
#include "leaderboard/LeaderBoardRow.h"

using Core::Leaderboard::Script::UI::LeaderBoardRow;
using Core::Leaderboard::Script::UI::UpdateUserName;

namespace {

// Ranks count from 0, so the player's rank 3 is shown as "4". The last row has a score of 0 and
// has to be left out of the table. The separate user entry repeats the name, rank and score of the
// fourth row, so the pinned row and the highlighted row can be checked against each other.
const char* kBoard = R"({"data":{"leaderboard":[
    {"user":{"name":"Lily Hopper","rank":0,"score":40}},
    {"user":{"name":"Ripple","rank":1,"score":34}},
    {"user":{"name":"Marsh Queen","rank":2,"score":31}},
    {"user":{"name":"Abcdefghijklmnopqrst","rank":3,"score":17}},
    {"user":{"name":"Idle","rank":4,"score":0}}],
  "leaderboardAroundMe":[],
  "user":{"name":"Abcdefghijklmnopqrst","rank":3,"score":17}},"status":200})";

// Each test starts with a stored user and a good ranking answer. A test that needs another answer
// replaces the route after Open() has settled, so that just its next fetch sees the change.
class LeaderBoardDialogTest : public LeaderBoardDialogFixture {
  protected:
    // The base SetUp has to run first: it creates the server and the storage that the next two
    // calls use.
    void SetUp() override {
        LeaderBoardDialogFixture::SetUp();
        StoreUser();
        server->SetRoute("/api/v1/gamesdk/leaderboard", 200, kBoard);
    }
    static std::string TextOf(engine::Text* t) { return t ? t->text() : "<none>"; }
};

// Five rows are answered and the one with score 0 is dropped, which leaves four. Index 3 is the
// highlighted one because the user entry has rank 3.
TEST_F(LeaderBoardDialogTest, ShowsOnlyPositiveScoresAndHighlightsThePlayersRank) {
    Open();
    // An ASSERT, because the loop below dereferences rows 0 to 3.
    ASSERT_EQ(Table::Instance->RowCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Table::Instance->Row(i)->highlight()->activeSelf(), i == 3) << "row " << i;
    EXPECT_FALSE(Table::Instance->loadingEffect->activeSelf());
    // The pinned row is held by the table apart from its rows; get() borrows it, and the table
    // stays the owner.
    LeaderBoardRow* me = Table::Instance->currentUser.get();
    EXPECT_EQ(TextOf(me->rank()), "4");
    EXPECT_TRUE(me->highlight()->activeSelf());
    // One log line means that opening the dialog fetched once. The board is the one for all levels
    // because the fixture sets the active tab to 0.
    EXPECT_EQ(LogsContaining("GetLeaderBoard LeaderBoardTable_" +
                             std::string(Config::LeaderboardAllLevels)),
              1);
}

// The name has 20 letters. The rows keep the first 15 and the name area the first 11, each
// followed by three dots.
TEST_F(LeaderBoardDialogTest, ALongNameIsCutInTheRowsAndShorterInTheNameArea) {
    Open();
    EXPECT_EQ(TextOf(Table::Instance->Row(3)->username()), "Abcdefghijklmno...");
    EXPECT_EQ(TextOf(Table::Instance->currentUser->username()), "Abcdefghijklmno...");
    ASSERT_NE(UpdateUserName::Instance, nullptr);
    EXPECT_EQ(TextOf(UpdateUserName::Instance->label()), "Abcdefghijk...");
}

// Going back from tab 0 wraps to 1, and going forward from 1 wraps to 0. The titles are read
// without Settle(), so they must change on the click itself and not when the answer comes. Fetches
// still running at the end are waited for in TearDown, before the server goes away.
TEST_F(LeaderBoardDialogTest, TheArrowsCycleThroughTheGroupBothWays) {
    Open();
    Tabs* tabs = Tabs::Instance;
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(TextOf(tabs->title()), "Levels");
    tabs->OnBtnPreviousTabClicked();
    EXPECT_EQ(Tabs::activeTab, 1);
    EXPECT_EQ(TextOf(tabs->title()), "Scores");
    tabs->OnBtnNextTabClicked();
    EXPECT_EQ(Tabs::activeTab, 0);
    EXPECT_EQ(TextOf(tabs->title()), "Levels");
}

// The good fetch comes first so that there are rows and a pinned user to clear; on a table that
// was never filled these checks would prove nothing.
TEST_F(LeaderBoardDialogTest, AFailedFetchAfterAGoodOneEmptiesTheTableAndThePinnedRow) {
    Open();
    // Open() has already settled, so the first answer is handled and the 500 meets the fetch that
    // the tab change starts.
    server->SetRoute("/api/v1/gamesdk/leaderboard", 500, "{}");
    Tabs::Instance->OnBtnNextTabClicked();
    Settle();
    EXPECT_EQ(Table::Instance->RowCount(), 0);
    EXPECT_EQ(TextOf(Table::Instance->currentUser->username()), "");
    EXPECT_FALSE(Table::Instance->currentUser->medal()->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(UpdateUserName::Instance->label()), "");
    EXPECT_TRUE(Table::Instance->loadingEffect->activeSelf());
    // Exactly one notice: the good fetch before it showed none.
    EXPECT_EQ(LogsContaining("notice: Network Error!"), 1);
}

// The rank is a double so that a case can hold a number far outside the integer range, such as
// 1e300. An empty medal means that the row shows none.
struct RowCase {
    const char* name;
    double rank, score;
    const char* rankText;
    const char* bar;
    const char* medal;
};

// These cases fill a row directly, so they need the engine but no server, stored user or dialog.
class LeaderBoardRowLookTest : public EngineTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(LeaderBoardRowLookTest, RankBarAndMedalFollowThePlace) {
    const RowCase& c = GetParam();
    auto* parent = engine::GameObject::Create("Rows");
    LeaderBoardRow* row = LeaderBoardRow::Create(parent, "Row", {0, 0}, {800, 110});
    row->Fill({"", "Pip", c.rank, c.score, ""}, false);
    EXPECT_EQ(row->rank()->text(), c.rankText);
    EXPECT_EQ(LeaderBoardRow::BarSprite(c.rank), c.bar);
    // The first character of an empty string is its terminator, so the medal is expected to be
    // visible exactly where the case names a sprite.
    EXPECT_EQ(row->medal()->gameObject()->activeSelf(), *c.medal != '\0');
    EXPECT_EQ(LeaderBoardRow::MedalSprite(c.rank), c.medal);
}

// The shown place is the rank plus one: 0 gives "1" and 2 gives "3". Negative ranks and ranks too
// large to convert give "-", the normal bar and no medal, even when the score is positive.
INSTANTIATE_TEST_SUITE_P(
    Places, LeaderBoardRowLookTest,
    ::testing::Values(RowCase{"First", 0, 40, "1", "Sprites/bar_top_1", "Sprites/medal_top_1"},
                      RowCase{"Third", 2, 31, "3", "Sprites/bar_top_3", "Sprites/medal_top_3"},
                      RowCase{"Fourth", 3, 17, "4", "Sprites/bar_normal", ""},
                      RowCase{"NoScoreYet", -1, 0, "-", "Sprites/bar_normal", ""},
                      // A server that answers a rank no board reaches shows no place.
                      RowCase{"RankPastALongLong", 1e300, 5, "-", "Sprites/bar_normal", ""},
                      RowCase{"NegativeRankWithAScore", -3, 5, "-", "Sprites/bar_normal", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the table tests, these start the persistent managers, because a name entry changes their
// records and the saved flags.
class LeaderBoardNameEntryTest : public LeaderBoardDialogFixture {
  protected:
    void SetUp() override {
        LeaderBoardDialogFixture::SetUp();
        StoreUser();
        server->SetRoute("/api/v1/gamesdk/leaderboard", 200, kBoard);
        server->SetRoute("/api/v1/gamesdk/user/edit", 200, kStoredUser);
        // The stored user and the routes must be in place by now, since start-up loads the records
        // and may already call the service.
        StartGame();
        before = server->Requests().size();
    }
    // Number of requests finished by the end of start-up; the tests count from here.
    std::size_t before = 0;
};

TEST_F(LeaderBoardNameEntryTest, AnEmptyFirstEntryClosesThePanelForGoodAndKeepsTheName) {
    Open();
    UpdateUserName* name = UpdateUserName::Instance;
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->firstPanel()->activeSelf());
    name->firstInput()->SetText("");
    name->firstInput()->DeactivateInputField();
    Settle();
    EXPECT_FALSE(name->firstPanel()->activeSelf());
    // The flag is checked in memory and in the file, because only the saved one can keep the panel
    // closed after a restart.
    EXPECT_TRUE(manager->LeaderBoardCommon.FirstUpDateUsername);
    EXPECT_TRUE(ReadJson("Data_LeaderBoardCommon.dat")["FirstUpDateUsername"].get<bool>());
    EXPECT_EQ(Core::Storage::DataManager::Instance->User.Name, "Player");
    EXPECT_EQ(server->Requests().size() - before, 1u) << "only the fetch, no rename";
}

TEST_F(LeaderBoardNameEntryTest, AnEditedNameIsStoredSentEncodedAndReloadsTheTable) {
    Open();
    UpdateUserName* name = UpdateUserName::Instance;
    name->OnBtnEditUsernameClicked();
    ASSERT_TRUE(name->input()->gameObject()->activeSelf());
    name->input()->SetText("Pond & Co");
    name->input()->DeactivateInputField();
    Settle();
    EXPECT_FALSE(name->input()->gameObject()->activeSelf());
    EXPECT_EQ(Core::Storage::DataManager::Instance->User.Name, "Pond & Co");
    // Kept in a variable so that both iterators below belong to the same vector.
    const auto all = server->Requests();
    // Skips the start-up requests: index 0 is the fetch on opening, 1 the rename and 2 the reload.
    const std::vector<LocalHttpServer::Request> requests(all.begin() + static_cast<long>(before),
                                                         all.end());
    ASSERT_EQ(requests.size(), 3u) << "fetch, rename, fetch again";
    EXPECT_EQ(requests[1].path, "/api/v1/gamesdk/user/edit");
    // The space becomes %20 and the ampersand %26. Sent raw, the ampersand would end the parameter
    // and the service would read the name as "Pond ".
    EXPECT_NE(requests[1].target.find("&name=Pond%20%26%20Co"), std::string::npos);
    EXPECT_EQ(requests[2].path, "/api/v1/gamesdk/leaderboard");
}

}  // namespace
