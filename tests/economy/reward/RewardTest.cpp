// Rewards: names to kinds, a claim times a multiple, and the reward pop-up, which pays nothing
// itself, flies coins and hearts to their boxes and lets a second showing wait its turn.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "economy/currency/CoinsBox.h"
#include "economy/dialogs/DialogFixture.h"
#include "economy/inventory/HeartBox.h"
#include "economy/reward/MovingReward.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "economy/reward/RewardItemUI.h"
#include "economy/reward/RewardList.h"
#include "economy/reward/RewardManager.h"
#include "economy/reward/WalletCollection.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Core::Reward;

namespace {

// One name to look up and the answer expected for it. `name` and `kind` can differ: "Gems", an
// unknown name and the empty name must all come back as "Coins" in "CatCurrency".
struct NameCase {
    const char* name;
    const char* kind;
    const char* category;
};

class RewardNameTest : public DialogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RewardNameTest, NameGivesItsKind) {
    const NameCase& c = GetParam();
    auto kind = RewardManager::GetRewardTypeByName(c.name);
    // An assertion, since the next two lines read through the pointer.
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Name(), c.kind);
    EXPECT_EQ(kind->Category(), c.category);
}

// GoogleTest does not accept an empty parameter name, so the row with the empty string is listed
// as "Empty".
INSTANTIATE_TEST_SUITE_P(
    Names, RewardNameTest,
    ::testing::Values(NameCase{"Coins", "Coins", "CatCurrency"},
                      NameCase{"Gems", "Coins", "CatCurrency"},
                      NameCase{"HammerItem", "HammerItem", "CatInventory"},
                      NameCase{"Heart", "Heart", "CatInventory"},
                      NameCase{"SpinnerTicket", "SpinnerTicket", "CatCommonReward"},
                      NameCase{"Moving", "Moving", "CatCommonReward"},
                      // An unknown name is paid in coins.
                      NameCase{"GoldenGoose", "Coins", "CatCurrency"},
                      NameCase{"", "Coins", "CatCurrency"}),
    [](const auto& info) { return std::string(*info.param.name ? info.param.name : "Empty"); });

class RewardDetailTest : public DialogTest {};

// Index 1 is the reward of 500 coins. Claimed with a multiple of 2 it adds 1000 to the wallet and
// its own Amount becomes 1000, while the table's entry still reads 500. If the claim changed the
// table, the next player of that day would start from the doubled amount.
TEST_F(RewardDetailTest, ClaimTimesAMultipleKeepsTheMultipliedAmountAndLeavesTheTable) {
    const double coins = records->User.Coins;
    auto reward = RewardList::At(RewardList::getInstance().DailyLoginRewards, 1);
    ASSERT_TRUE(reward);
    reward->Claim(2);
    EXPECT_EQ(records->User.Coins, coins + 1000);
    EXPECT_EQ(reward->Amount, 1000);
    EXPECT_EQ(RewardList::getInstance().DailyLoginRewards[1].Amount, 500);
    // Seven rewards have indices 0 to 6, so 7 is just past the end and -1 just before the start.
    // Both must give an empty result.
    EXPECT_FALSE(RewardList::At(RewardList::getInstance().DailyLoginRewards, 7));
    EXPECT_FALSE(RewardList::At(RewardList::getInstance().SpinnerRewards, -1));
}

// 1e12 is far above the largest int, 2147483647, and converting such a double straight to int is
// undefined in C++. The first claim must stop at the limit, and the second starts from a full
// counter, where adding anything more would overflow.
TEST_F(RewardDetailTest, HugeItemClaimFillsTheCounterWithoutOverflow) {
    RewardDetail hammers("HammerItem", 1e12);
    hammers.Claim();
    EXPECT_EQ(records->UserInventory.HammerItemCounter, std::numeric_limits<int>::max());
    hammers.Claim();
    EXPECT_EQ(records->UserInventory.HammerItemCounter, std::numeric_limits<int>::max());
}

// Built without a kind, the reward has nothing to forward to, so reading and claiming must do
// nothing rather than fail. Built with the hammer's kind, it passes the claim on: a multiple of 2
// adds two hammers.
TEST_F(RewardDetailTest, EmptyMovingRewardOwnsAndGivesNothing) {
    Common::MovingReward empty;
    EXPECT_EQ(empty.Amount(), 0);
    EXPECT_FALSE(empty.IsEnough());
    empty.Claim(5);
    Common::MovingReward hammer(RewardManager::GetRewardTypeByName("HammerItem"));
    const int before = records->UserInventory.HammerItemCounter;
    hammer.Claim(2);
    EXPECT_EQ(records->UserInventory.HammerItemCounter, before + 2);
    EXPECT_EQ(hammer.Name(), "HammerItem");
}

/// The pop-up and the wallet in a scene with the map's coins and hearts boxes.
class RewardPopupTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        auto* map = engine::GameObject::Create("CanvasMap");
        map->AddComponent<engine::Canvas>();
        coinsBox =
            engine::GameObject::Create("Coins", map)->AddComponent<Core::Currency::CoinsBox>();
        heartBox =
            engine::GameObject::Create("Hearts", map)->AddComponent<Core::Inventory::HeartBox>();
        auto* walletObject = engine::GameObject::Create("WalletCollection");
        walletObject->AddComponent<engine::Canvas>()->SetSortingOrder(11111);
        wallet = walletObject->AddComponent<WalletCollection>();
        popup = MakeDialog<RewardClaimedDialog>("RewardClaimedDialog");
    }

    // 2.3 s is 138 frames, which leaves 12 of the 150 for closing.
    static constexpr int kShowingFrames = 150;  // 2.3 s at 60 frames a second, and the close

    Core::Currency::CoinsBox* coinsBox = nullptr;
    Core::Inventory::HeartBox* heartBox = nullptr;
    WalletCollection* wallet = nullptr;
    RewardClaimedDialog* popup = nullptr;
};

// The flying counts are pictures in the air, not amounts: 2000 coins fly as 15 and three hearts as
// one. `amountText` is empty where a single item is shown without a number.
struct KindCase {
    const char* name;
    double amount;
    const char* amountText;
    int coinsFlying;
    int heartsFlying;
};

class RewardPopupKindTest : public RewardPopupTest, public ::testing::WithParamInterface<KindCase> {
  protected:
    // Read through the kind, so that one test body can measure coins, boosters and hearts alike.
    double Owned(const std::string& name) {
        return RewardManager::GetRewardTypeByName(name)->Amount();
    }
};

TEST_P(RewardPopupKindTest, PaysOnceShowsItAndFliesItHome) {
    const KindCase& c = GetParam();
    // A known start of one heart, from which the claim of 3 must be added in full, giving 4.
    if (std::string(c.name) == "Heart") records->UserInventory.SetHeart(1);
    const double before = Owned(c.name);
    RewardDetail reward(c.name, c.amount);
    reward.Claim();  // the caller pays; the pop-up only shows
    int callbacks = 0;
    popup->Show(reward, [&callbacks] { ++callbacks; });
    Frames(1);
    ASSERT_EQ(popup->rewardItemUIList.size(), 1u);
    RewardItemUI* tile = popup->rewardItemUIList[0];
    EXPECT_EQ(tile->amountText()->text(), c.amountText);
    EXPECT_TRUE(tile->rewardImage()->gameObject()->activeSelf());
    // At 0.8 s the coins and the heart take off from the tile, whose picture goes.
    Frames(50);
    // 51 frames have passed since Show, 0.85 s, just after the take-off at 0.8 s (frame 48). Kinds
    // that do not fly, such as the hammer, keep their picture on the tile.
    const int flying = wallet->InFlight();
    EXPECT_EQ(flying, c.coinsFlying + c.heartsFlying);
    EXPECT_EQ(!tile->rewardImage()->gameObject()->activeSelf(), flying > 0);
    Frames(kShowingFrames);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(callbacks, 1);
    // The difference must be exactly one claim, which would fail if the pop-up paid too. The
    // ticket's kind reports no change in what is owned, hence 0.
    EXPECT_EQ(Owned(c.name) - before, std::string(c.name) == "SpinnerTicket" ? 0 : c.amount);
    // Flights may outlast the pop-up, so they get two more seconds. The callback count is read
    // again to catch a late second call.
    Frames(120);
    EXPECT_EQ(wallet->InFlight(), 0) << "every coin and heart has landed";
    EXPECT_EQ(callbacks, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RewardPopupKindTest,
                         ::testing::Values(KindCase{"Coins", 2000, "2K", 15, 0},
                                           KindCase{"HammerItem", 1, "", 0, 0},
                                           KindCase{"MoreMoveItem", 2, "2", 0, 0},
                                           KindCase{"FlowerBooster", 1, "", 0, 0},
                                           KindCase{"MulticolorBooster", 2, "2", 0, 0},
                                           KindCase{"SpiralBooster", 1, "", 0, 0},
                                           KindCase{"Heart", 3, "3", 0, 1},
                                           KindCase{"SpinnerTicket", 1, "", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPopupTest, CoinsLandOnTheCoinsBox) {
    popup->Show(RewardDetail("Coins", 500));
    Frames(50);
    ASSERT_EQ(wallet->InFlight(), 15);
    const engine::Vector3 box = coinsBox->gameObject()->Find("Image/Icon")->transform().position();
    // Late in the flight every coin still up is close to the box.
    Frames(125);
    // Children that are inactive or about to be destroyed are skipped, so only coins still flying
    // are measured, by their distance in the plane without z.
    for (const auto& child : wallet->gameObject()->children()) {
        if (!child->activeSelf() || child->destroyPending()) continue;
        const engine::Vector3 at = child->transform().position();
        EXPECT_LT(engine::Vector2::Distance({at.x, at.y}, {box.x, box.y}), 60.0f);
    }
}

TEST_F(RewardPopupTest, SecondShowingWaitsAndEachCallbackRunsOnce) {
    int first = 0, second = 0;
    popup->Show(RewardDetail("Coins", 100), [&first] { ++first; });
    Frames(10);
    popup->Show(std::vector<RewardDetail>{RewardDetail("HammerItem", 1), RewardDetail("Heart", 1)},
                [&second] { ++second; });
    EXPECT_EQ(popup->Pending(), 1);
    EXPECT_EQ(popup->rewardList.size(), 1u) << "the first showing stays on screen";
    // With the 10 frames before, this makes 140: just past the first showing's 138, so the second
    // has opened but is far from its end.
    Frames(kShowingFrames - 20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(popup->IsOpen());
    ASSERT_EQ(popup->rewardList.size(), 2u);
    EXPECT_EQ(popup->rewardItemUIList.size(), 2u) << "the tiles of the first showing are gone";
    EXPECT_EQ(popup->Pending(), 0);
    Frames(kShowingFrames);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(RewardPopupTest, ShowingFromItsOwnCallbackOpensNext) {
    int runs = 0;
    // The inner callback outlives this one, but its reference still leads to the test's own
    // `runs`. After 150 frames the second showing has only just begun, so the count is 1 until the
    // next wait.
    popup->Show(RewardDetail("Coins", 100), [this, &runs] {
        ++runs;
        popup->Show(RewardDetail("Coins", 200), [&runs] { ++runs; });
    });
    Frames(kShowingFrames);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->rewardList.at(0).Amount, 200);
    Frames(kShowingFrames);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(RewardPopupTest, ClosesOverAPausedGame) {
    // With scaled time stopped, the pop-up can only close if it counts unscaled time. The scale is
    // static and shared, so it is put back before the checks, or later tests could start paused.
    engine::Time::timeScale = 0;
    int runs = 0;
    popup->Show(RewardDetail("Coins", 100), [&runs] { ++runs; });
    Frames(kShowingFrames);
    engine::Time::timeScale = 1;
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(popup->IsOpen());
}

}  // namespace
