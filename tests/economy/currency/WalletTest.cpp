// The wallet through the scene's front door: the stored balance never goes below zero and the
// screens' mirror always equals it; prices that are no number of coins are never charged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economy/EconomyTest.h"
#include "economy/currency/CurrencyManager.h"

using Core::Currency::CurrencyManager;

namespace {

// Each row runs one wallet operation on a script that starts with 1000 coins and names the balance
// it must leave. That one number is then checked in three places: the loaded record, the static
// mirror the screens read, and the saved file one frame later. The later tests send price texts
// through the purchase call, look the coins up in the currency registry, and call the wallet
// before the records have loaded.
struct CoinsCase {
    const char* name;
    std::function<void(InitScript&)> op;
    double coins;
};

class FrontDoorWalletTest : public EconomyTest, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(FrontDoorWalletTest, TheMirrorIsTheStoredBalanceNeverBelowZero) {
    InitScript* script = MakeInitScript();  // 1000 coins of the default tuning
    InitScript::Coins = -12345;             // a stale mirror must never be written back
    // The operation must start from the stored balance and clamp its result: spending 1500 of 1000
    // gives 0 rather than -500, and adding -4000 also ends at 0.
    GetParam().op(*script);
    EXPECT_DOUBLE_EQ(records->User.Coins, GetParam().coins);
    EXPECT_DOUBLE_EQ(InitScript::Coins, GetParam().coins);
    // The file is read only after one more frame, so a change has that frame to reach the disk.
    Frames(1);
    EXPECT_DOUBLE_EQ(ReadJson("Data_User.dat")["Coins"].get<double>(), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(
    FrontDoor, FrontDoorWalletTest,
    ::testing::Values(CoinsCase{"Add", [](InitScript& s) { s.AddGems(250); }, 1250},
                      CoinsCase{"Spend", [](InitScript& s) { s.SpendGems(400); }, 600},
                      CoinsCase{"Overspend", [](InitScript& s) { s.SpendGems(1500); }, 0},
                      CoinsCase{"SetNegative", [](InitScript& s) { s.SetGems(-5); }, 0},
                      CoinsCase{"AddNegativeBeyondBalance", [](InitScript& s) { s.AddGems(-4000); },
                                0},
                      CoinsCase{"PendingPurchase",
                                [](InitScript& s) {
                                    // The purchase callback takes no argument, so the amount
                                    // reaches it through this static and must be set before the
                                    // call: 1000 + 70 = 1070. The fixture's TearDown clears it for
                                    // the next test.
                                    InitScript::waitedPurchaseGems = 70;
                                    s.PurchaseSucceded();
                                },
                                1070}),
    [](const auto& info) { return std::string(info.param.name); });

struct PriceCase {
    const char* name;
    const char* text;
    bool charged;
    double coinsAfter;
};

class PurchaseTest : public EconomyTest, public ::testing::WithParamInterface<PriceCase> {};

// The returned bool and the balance must agree: a refused price returns false and leaves all 1000
// coins in place.
TEST_P(PurchaseTest, OnlyAWholeNumberOfCoinsIsCharged) {
    InitScript* script = MakeInitScript();
    EXPECT_EQ(script->Purchase(GetParam().text), GetParam().charged);
    EXPECT_DOUBLE_EQ(records->User.Coins, GetParam().coinsAfter);
}

// The limits are exact: 1000 empties the wallet, while 1001 is refused without taking part of it.
// A text counts only as a whole, so "2.5" is not cut to 2 and "300 coins" is not read as 300. The
// last price does not fit a 32-bit int and must be refused too.
INSTANTIATE_TEST_SUITE_P(Prices, PurchaseTest,
                         ::testing::Values(PriceCase{"Plain", "300", true, 700},
                                           PriceCase{"AllCoins", "1000", true, 0},
                                           PriceCase{"MoreThanOwned", "1001", false, 1000},
                                           PriceCase{"Empty", "", false, 1000},
                                           PriceCase{"Words", "free", false, 1000},
                                           PriceCase{"Negative", "-300", false, 1000},
                                           PriceCase{"Fraction", "2.5", false, 1000},
                                           PriceCase{"TrailingText", "300 coins", false, 1000},
                                           PriceCase{"TooLarge", "99999999999", false, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both constants must lead to the same balance, and the currency found by either one gives its
// name as "Coins".
TEST_F(EconomyTest, CoinsBelongToTheCurrencyRegistryUnderBothNames) {
    for (const char* name : {CurrencyManager::Coins, CurrencyManager::Gems}) {
        auto coins = CurrencyManager::GetCurrencyTypeByName(name);
        ASSERT_NE(coins, nullptr) << name;
        EXPECT_EQ(coins->Name(), "Coins");
        EXPECT_DOUBLE_EQ(coins->Amount(), 1000);
        EXPECT_TRUE(coins->IsEnough(1000)) << "owning exactly the amount is enough";
        // The comparison keeps fractions: half a coin more than the balance is already too much.
        EXPECT_FALSE(coins->IsEnough(1000.5));
    }
    // An unknown name gives null, so callers have to check the result before using it.
    EXPECT_EQ(CurrencyManager::GetCurrencyTypeByName("Diamonds"), nullptr);
    // A negative claim takes coins away and obeys the same floor: 1000 - 3000 ends at 0.
    CurrencyManager::GetCurrencyTypeByName("Coins")->Claim(-3000);
    EXPECT_DOUBLE_EQ(records->User.Coins, 0);
}

// This builds on StorageTest because EconomyTest runs frames in SetUp until the records are
// loaded, and the test needs the time before that.
class RecordsNotLoadedTest : public StorageTest {
  protected:
    Core::Storage::DataManager* records_ = nullptr;
};

TEST_F(RecordsNotLoadedTest, NothingOfTheEconomyIsWrittenBeforeTheRecordsLoad) {
    records_ = StartManagers();  // awake, not yet loaded: the load runs in its first frame
    // The component is added by hand since MakeInitScript would run a frame, and the load with it.
    auto* script = engine::GameObject::Create("InitScript")->AddComponent<InitScript>();
    ASSERT_FALSE(records_->IsLoaded());
    script->AddGems(500);
    script->SpendLife();
    CurrencyManager::UpdateCoins(100, false);
    EXPECT_FALSE(script->Purchase("10"));
    for (int i = 0; i < 10 && !records_->IsLoaded(); ++i)
        Frames(1);
    // One more frame after the load gives a pending save its chance to run, so the missing file
    // below means that nothing was marked as changed.
    Frames(1);
    EXPECT_DOUBLE_EQ(records_->User.Coins, 1000);
    EXPECT_EQ(records_->UserInventory.HeartCounter, 5);
    EXPECT_FALSE(Exists("Data_User.dat")) << "no change, so nothing to write";
    // Four calls were made too early (add, spend a life, update, purchase), and at least four
    // warnings are expected, so none of them may be dropped silently.
    EXPECT_GE(LogsContaining("records are not loaded", engine::LogLevel::Warning), 4);
}

}  // namespace
