// The hearts and coins boxes as tapped: the hearts shop opens only while hearts are missing;
// the coins box always opens the coins shop and shows the balance in short form.
#include <gtest/gtest.h>

#include <string>

#include "economy/currency/CoinsBox.h"
#include "economy/dialogs/DialogFixture.h"
#include "economy/inventory/HeartBox.h"
#include "engine/ui/Text.h"

using Core::Currency::CoinsBox;
using Core::Inventory::HeartBox;

namespace {

// The boxes are built under the global canvas and tapped through their child named "Button". Each
// test puts a counting callback in the static openShop hook, so opening a shop is seen as a number
// and no dialog is needed.
struct TapCase {
    const char* name;
    int hearts;
    int shopsOpened;
};

class HeartBoxTapTest : public DialogTest, public ::testing::WithParamInterface<TapCase> {
  protected:
    void TearDown() override {
        // The hook is static and captures a local of the test body by reference, so it must be
        // emptied before another test can tap a box.
        HeartBox::openShop = {};
        DialogTest::TearDown();
    }
};

TEST_P(HeartBoxTapTest, OpensTheShopOnlyWhileHeartsAreMissing) {
    records->UserInventory.HeartCounter = GetParam().hearts;
    int opened = 0;
    HeartBox::openShop = [&] { ++opened; };
    auto* box = engine::GameObject::Create("HeartBox", global)->AddComponent<HeartBox>();
    Frames(1);
    EXPECT_EQ(HeartBox::Instance, box);
    Tap(box->gameObject()->Find("Button")->GetComponent<engine::Button>());
    EXPECT_EQ(opened, GetParam().shopsOpened);
}

// Five hearts are the default maximum, so 5 opens nothing and 4 opens the shop once.
INSTANTIATE_TEST_SUITE_P(Hearts, HeartBoxTapTest,
                         ::testing::Values(TapCase{"Full", 5, 0}, TapCase{"OneMissing", 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, TheMapBoxesSayFullWhenTheHeartsFillUp) {
    records->UserInventory.HeartCounter = 2;
    auto* box = engine::GameObject::Create("HeartBox", global)->AddComponent<HeartBox>();
    Frames(1);
    EXPECT_EQ(box->timerText()->text(), "30:00");
    // 2 + 3 reaches the maximum of five. No frame runs before the check, so the box has to react
    // to the change itself.
    records->UserInventory.AddHeart(3);
    EXPECT_EQ(box->timerText()->text(), "Full");
}

TEST_F(DialogTest, TheCoinsBoxShowsTheBalanceShortAndOpensTheShop) {
    records->User.Coins = 12840;
    int opened = 0;
    CoinsBox::openShop = [&] { ++opened; };
    auto* box = engine::GameObject::Create("CoinsBox", global)->AddComponent<CoinsBox>();
    Frames(1);
    // 12840 / 1000 = 12.84, shown with both decimals.
    EXPECT_EQ(box->amountText()->text(), "12.84K");
    Tap(box->gameObject()->Find("Button")->GetComponent<engine::Button>());
    EXPECT_EQ(opened, 1);
    // This test uses the plain dialog fixture, which does not clear the hook, so it is emptied
    // here.
    CoinsBox::openShop = {};
}

}  // namespace
