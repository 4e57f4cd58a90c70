// Boosters in play, headless on level scenes built on the game's own play scene: the hammer armed
// and brought down with taps, the extra moves flown to the counter, the hammer offered on a board
// without chains (and used there by the bot), and the booster offer of the menus.
#include "boosters/BoostersScenario.h"

#include <optional>

#include "support/PlatformServices.h"

using namespace boosters;

namespace {

// ---- the hammer ---------------------------------------------------------------------------------

struct HammerCase {
    const char* name;
    // Each ball is given as colour, x, y. The list order fixes the indices used by `tapped` and
    // `smashed`, so all three must be changed together.
    std::vector<BallAt> balls;
    size_t tapped;              ///< the ball tapped once the hammer is armed
    std::vector<bool> smashed;  ///< per ball, after the blow
};

class HammerTest : public BoostersScenario, public ::testing::WithParamInterface<HammerCase> {};

// The blow is judged in two stages. The armed state, the tooltip and the inventory are checked
// right after the tap, while the balls are checked a second later, once their destruction has had
// time to finish.
TEST_P(HammerTest, ATapWithTheHammerArmedSmashesTheBallAndItsNeighbours) {
    const HammerCase& c = GetParam();
    DataManager* r = Records();
    ASSERT_NE(r, nullptr);
    // Owning two leaves one after the blow, so spending a single hammer can be told from emptying
    // the stock.
    r->UserInventory.HammerItemCounter = 2;
    PlayEmptyLevel();
    auto balls = Place(c.balls);
    BoostIcon* hammer = HudButton(BoosterPanel::kHammerName);
    BoostIcon* moves = HudButton(BoosterPanel::kMovesName);
    ASSERT_TRUE(hammer && moves);
    Frames(10);
    EXPECT_EQ(hammer->BoostCount(), 2);

    TapAt(CentreOf(hammer));
    // Asserted rather than expected: if the hammer is not armed, the tap below is an ordinary
    // touch on a ball and the later checks mean nothing.
    ASSERT_EQ(lm->ActivatedBoostType(), BoostType::Hammer) << "armed";
    EXPECT_TRUE(hammer->highlighted());
    EXPECT_FALSE(moves->GetComponent<Button>()->interactable()) << "the other buttons lock";
    GameObject* tip = GameObject::FindIncludingInactive("LevelUI")->Find("Canvas/HammerToolTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->activeSelf());

    // Read after arming, so the comparison at the end covers the blow alone.
    const int moveBefore = lm->Limit();
    TapAt(ScreenOf(balls[c.tapped]));
    EXPECT_EQ(lm->ActivatedBoostType(), BoostType::None) << "used up by the blow";
    EXPECT_EQ(r->UserInventory.HammerItemCounter, 1) << "one hammer spent";
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_TRUE(moves->GetComponent<Button>()->interactable());
    Seconds(1.0f);
    std::vector<bool> smashed;
    for (auto* b : balls)
        smashed.push_back(Gone(b));
    // Whole lists are compared, so a failure shows the fate of each ball at once, including those
    // that should have survived.
    EXPECT_EQ(smashed, c.smashed);
    EXPECT_EQ(lm->Limit(), moveBefore) << "a hammer blow is no move";
}

// The rows mix colours to show that distance decides and not colour. Tapping x = 0 in the first
// row takes the balls at -1 and 1, one unit away, and leaves those at -2 and 2. Tapping the end at
// -2 takes only -2 and -1.
INSTANTIATE_TEST_SUITE_P(
    Boosters, HammerTest,
    ::testing::Values(HammerCase{"TheMiddleOfARow",
                                 {{0, -2, 0}, {1, -1, 0}, {2, 0, 0}, {3, 1, 0}, {0, 2, 0}},
                                 2,
                                 {false, true, true, true, false}},
                      HammerCase{"TheEndOfARow",
                                 {{0, -2, 0}, {1, -1, 0}, {2, 0, 0}, {3, 1, 0}, {0, 2, 0}},
                                 0,
                                 {true, true, false, false, false}},
                      HammerCase{"AColumnAndAFarBall",
                                 {{1, 0, -1}, {1, 0, 0}, {1, 0, 1}, {2, 3, 0}},
                                 1,
                                 {true, true, true, false}},
                      HammerCase{"ALoneBall", {{0, 0, 0}, {1, 3, 3}}, 0, {true, false}}),
    RowName());

TEST_F(BoostersScenario, TheArmedHammerPressedAgainIsPutAwayUnspent) {
    Records()->UserInventory.HammerItemCounter = 1;
    PlayEmptyLevel();
    auto balls = Place({{0, 0, 0}});
    BoostIcon* hammer = HudButton(BoosterPanel::kHammerName);
    ASSERT_NE(hammer, nullptr);
    TapAt(CentreOf(hammer));
    ASSERT_EQ(lm->ActivatedBoostType(), BoostType::Hammer);
    // The second press on the same button disarms. The count must still be 1 afterwards, so arming
    // by itself spends nothing.
    TapAt(CentreOf(hammer));
    EXPECT_EQ(lm->ActivatedBoostType(), BoostType::None);
    EXPECT_FALSE(hammer->highlighted());
    EXPECT_EQ(records->UserInventory.HammerItemCounter, 1);
    // This shows that disarming also reaches the board: the same tap would smash the ball if the
    // hammer were still armed.
    TapAt(ScreenOf(balls[0]));
    Seconds(0.5f);
    EXPECT_FALSE(Gone(balls[0])) << "a tap without the hammer is no blow";
}

TEST_F(BoostersScenario, TheHammerStrikesEachBallOnce) {
    // The tapped ball is hit, then again among its neighbours: the second hit does nothing.
    Records()->UserInventory.HammerItemCounter = 1;
    PlayEmptyLevel();
    // The balls are 0.9 apart, closer than the one-unit spacing the hammer reaches in the rows
    // above, so a single blow takes both.
    auto balls = Place({{0, 0, 0}, {1, 0.9f, 0}});
    TapAt(CentreOf(HudButton(BoosterPanel::kHammerName)));
    std::vector<std::string> destroyed;
    Debug::SetMinimumLevel(LogLevel::Info);
    // Destructions are counted through the log, because `Gone` cannot tell one destruction from
    // two. The sink holds a reference to the local list, so it has to be removed before the test
    // returns.
    Debug::SetSink([&destroyed](LogLevel, const std::string& m) {
        // `rfind` with position 0 can match only at the very start, which makes this a prefix
        // test.
        if (m.rfind("Destroy:", 0) == 0) destroyed.push_back(m);
    });
    TapAt(ScreenOf(balls[0]));
    Seconds(1.0f);
    Debug::SetSink(nullptr);
    EXPECT_TRUE(Gone(balls[0]) && Gone(balls[1]));
    EXPECT_EQ(destroyed.size(), 2u) << "one destruction a ball";
}

TEST_F(BoostersScenario, AColourBombSmashedBeforeAnyChainStrikesTheFirstColour) {
    // Before the first chain the selection holds colour 0, and the bomb strikes that colour.
    Records()->UserInventory.HammerItemCounter = 1;
    PlayEmptyLevel();
    // The three outer balls lie about 4.2 units from the centre, well beyond the hammer's own
    // reach, so whatever happens to them comes from the bomb. The ball of colour 1 is the control.
    auto balls = Place({{2, 0, 0}, {0, 3, 3}, {0, -3, 3}, {1, 3, -3}});
    // `ChangeType` returns the object that stands for the ball from here on, so the tap below aims
    // at `bomb` and not at `balls[0]`.
    GameObject* bomb = balls[0]->GetComponent<Item>()->ChangeType("multicolor");
    ASSERT_NE(bomb, nullptr);
    // With gravity left on, the bomb could drift from its place before it is tapped.
    bomb->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Frames(1);
    TapAt(CentreOf(HudButton(BoosterPanel::kHammerName)));
    TapAt(ScreenOf(bomb->GetComponent<IColorableComponent>()));
    Seconds(1.5f);
    EXPECT_TRUE(Gone(balls[1]) && Gone(balls[2])) << "colour 0 struck";
    EXPECT_FALSE(Gone(balls[3])) << "colour 1 left";
}

// ---- extra moves --------------------------------------------------------------------------------

struct MovesCase {
    const char* name;
    int presses;  ///< taps on the button, one frame apart
    int owned;
    int added;  ///< moves once the flight has landed
    int spent;
};

class ExtraMovesTest : public BoostersScenario, public ::testing::WithParamInterface<MovesCase> {};

// Presses made while a flight is under way neither spend a booster nor add moves. The limit is
// therefore checked twice: unchanged right after the last tap, and raised once the flight has had
// a second to land.
TEST_P(ExtraMovesTest, TheFlightAddsFiveMovesOncePerFlight) {
    const MovesCase& c = GetParam();
    Records()->UserInventory.MoreMoveItemCounter = c.owned;
    PlayEmptyLevel();
    BoostIcon* moves = HudButton(BoosterPanel::kMovesName);
    ASSERT_NE(moves, nullptr);
    Frames(10);
    const int before = lm->Limit();
    for (int i = 0; i < c.presses; ++i)
        TapAt(CentreOf(moves));
    EXPECT_EQ(lm->Limit(), before) << "nothing until the flight lands";
    Seconds(1.0f);
    EXPECT_EQ(lm->Limit(), before + c.added);
    EXPECT_EQ(records->UserInventory.MoreMoveItemCounter, c.owned - c.spent);
    EXPECT_FALSE(moves->flightRunning());
}

// With five presses and three owned, only the first press counts: five moves are added, one
// booster is spent and two remain. With none owned, both the limit and the counter stay as they
// were.
INSTANTIATE_TEST_SUITE_P(Boosters, ExtraMovesTest,
                         ::testing::Values(MovesCase{"OnePress", 1, 2, 5, 1},
                                           MovesCase{"ADoublePress", 2, 2, 5, 1},
                                           MovesCase{"FivePressesInARow", 5, 3, 5, 1},
                                           MovesCase{"NoneOwnedOpensTheShop", 1, 0, 0, 0}),
                         RowName());

TEST_F(BoostersScenario, ASecondFlightAfterTheFirstLandedAddsFiveMore) {
    Records()->UserInventory.MoreMoveItemCounter = 2;
    PlayEmptyLevel();
    BoostIcon* moves = HudButton(BoosterPanel::kMovesName);
    const int before = lm->Limit();
    TapAt(CentreOf(moves));
    // The wait lets the first flight land. A tap made sooner would fall into the running flight
    // and be ignored, as in the double press above.
    Seconds(1.0f);
    TapAt(CentreOf(moves));
    Seconds(1.0f);
    EXPECT_EQ(lm->Limit(), before + 10);
    EXPECT_EQ(records->UserInventory.MoreMoveItemCounter, 0);
    Frames(10);
    EXPECT_EQ(moves->boostCount->text(), "+") << "an empty booster offers the shop";
}

TEST_F(BoostersScenario, OutOfMovesTheLossWaitsForTheFlightOnItsWay) {
    Records()->UserInventory.MoreMoveItemCounter = 1;
    PlayEmptyLevel();
    // The three balls of colour 1 form the chain that uses the last move. The ball of colour 2 in
    // the corner stays out of it.
    auto balls = Place({{1, -1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 3, 3}});
    lm->SetLimit(1);
    // The last move, and at once the extra moves: the move settles before the flight lands.
    Input::InjectTouchBegan(support::kTapFinger, ScreenOf(balls[0]));
    Frames(1);
    // The finger visits each ball by way of a point slightly off it. It already rests on the first
    // ball, so without the detour the first move event would carry no change of position.
    for (size_t i = 0; i < 3; ++i) {
        Input::InjectTouchMoved(support::kTapFinger, ScreenOf(balls[i]) + Vector2(1, 1));
        Frames(1);
        Input::InjectTouchMoved(support::kTapFinger, ScreenOf(balls[i]));
        Frames(1);
    }
    Input::InjectTouchEnded(support::kTapFinger, ScreenOf(balls[2]));
    Frames(1);
    // The move must be spent before the booster is tapped, otherwise the test would not reach the
    // state with no moves left and a flight on its way.
    ASSERT_EQ(lm->Limit(), 0);
    TapAt(CentreOf(HudButton(BoosterPanel::kMovesName)));
    bool offered = false;
    // The status is sampled on each frame, because a look at the end alone would miss an offer
    // that appeared and was withdrawn when the moves arrived.
    for (int f = 0; f < 180; ++f) {
        Frames(1);
        offered = offered || lm->gameStatus() == GameState::PreFailed;
    }
    EXPECT_FALSE(offered) << "no out-of-moves offer while five moves are on their way";
    EXPECT_EQ(lm->gameStatus(), GameState::Playing);
    EXPECT_EQ(lm->Limit(), 5);
    EXPECT_EQ(records->UserInventory.MoreMoveItemCounter, 0);
}

// ---- a board without chains ---------------------------------------------------------------------

struct NoChainCase {
    const char* name;
    int hammers;
    bool adLoaded;    ///< a rewarded ad is ready to show
    int hammerAds;    ///< ads already watched today for a hammer (three a day)
    bool glows;       ///< the hammer button is highlighted
    bool reshuffles;  ///< the board went through RegenLevel
};

class NoChainTest : public BoostersScenario, public ::testing::WithParamInterface<NoChainCase> {};

// Three balls of three different colours leave no chain to draw. The outcome then depends on
// whether a hammer can be had: from the inventory, or through a rewarded ad while the day's
// allowance lasts.
TEST_P(NoChainTest, TheHammerGlowsWhenOwnedElseTheBoardIsReshuffled) {
    const NoChainCase& c = GetParam();
    DataManager* r = Records();
    r->UserInventory.HammerItemCounter = c.hammers;
    // With no coins, a purchase cannot be the reason for the glow, which leaves the owned hammer
    // and the ad.
    r->User.Coins = 0;
    r->ShopInventory.HammerItemAdsViewed = c.hammerAds;
    // The services are created only for the rows with an ad, before the level starts, and live
    // until the test ends.
    std::optional<PlatformServicesForTest> services;
    if (c.adLoaded) {
        services.emplace();
        services->network->Answer(ScriptedAdNetwork::AdKind::Rewarded);
    }
    PlayEmptyLevel();
    auto balls = Place({{0, -1, 0}, {1, 0, 0}, {2, 1, 0}});
    BoostIcon* hammer = HudButton(BoosterPanel::kHammerName);
    ASSERT_NE(hammer, nullptr);
    EXPECT_FALSE(hammer->highlighted());
    // Raising the event by hand stands in for a finished move and sets off the search for chains.
    LevelManager::OnNextMove.Invoke();
    bool regen = false;
    // The reshuffle is a passing state, so it is noted on whichever frame it shows up.
    for (int f = 0; f < 270; ++f) {
        Frames(1);
        regen = regen || lm->gameStatus() == GameState::RegenLevel;
    }
    EXPECT_EQ(hammer->highlighted(), c.glows);
    EXPECT_EQ(regen, c.reshuffles);

    if (!c.glows) return;
    // Starting a chain takes the reminder off.
    const Vector2 at = ScreenOf(balls[0]);
    Input::InjectTouchBegan(support::kTapFinger, at);
    Frames(1);
    Input::InjectTouchEnded(support::kTapFinger, at);
    Frames(1);
    EXPECT_FALSE(hammer->highlighted());
}

// Each row expects either the glow or the reshuffle, never both. With two of the three daily ads
// watched one is left, so the hammer glows; with three watched the board is reshuffled even though
// an ad is loaded.
INSTANTIATE_TEST_SUITE_P(
    Boosters, NoChainTest,
    ::testing::Values(NoChainCase{"AHammerOwned", 1, false, 0, true, false},
                      NoChainCase{"NoHammer", 0, false, 0, false, true},
                      NoChainCase{"AnAdCanPayAHammer", 0, true, 2, true, false},
                      // Offering then would leave the board without a move.
                      NoChainCase{"TheDaysHammerAdsSpent", 0, true, 3, false, true}),
    RowName());

// The balls stand at -1, 0 and 1, so one hammer clears them all only when it lands on the middle
// one. The unchanged limit and the single booster used rule out a chain.
TEST_F(BoostersScenario, TheBotBringsTheHammerDownOnABoardWithoutChains) {
    Records()->UserInventory.HammerItemCounter = 1;
    PlayEmptyLevel();
    auto balls = Place({{0, -1, 0}, {1, 0, 0}, {2, 1, 0}});
    auto* bot = GameObject::Create("Bot")->AddComponent<AutoPlayer>();
    const int limit = lm->Limit();
    Seconds(8.0f);
    EXPECT_EQ(bot->boostersUsed(), 1);
    EXPECT_EQ(records->UserInventory.HammerItemCounter, 0);
    EXPECT_TRUE(Gone(balls[0]) && Gone(balls[1]) && Gone(balls[2]));
    EXPECT_EQ(lm->Limit(), limit) << "through the hammer, not a move";
}

// ---- the booster offer of the menus
// ---------------------------------------------------------------

struct OfferCase {
    const char* name;
    BoostType type;
    int coins;
    bool bought;  ///< else the coin shop opens and nothing is charged
};

class BoostShopTest : public BoostersScenario, public ::testing::WithParamInterface<OfferCase> {};

// The price is read from the label the player sees and then used to check the charge, so the shown
// and the charged amounts must agree.
TEST_P(BoostShopTest, TheOfferIsPaidInCoinsAndCreditsItsBoosters) {
    const OfferCase& c = GetParam();
    DataManager* r = Records();
    PlayEmptyLevel();
    ASSERT_NE(InitScript::Instance, nullptr);
    // The balance set here is the one read back as `User.Coins` after the purchase.
    InitScript::Instance->SetGems(c.coins);
    BoostShop* shop = BoostShop::Find();
    ASSERT_NE(shop, nullptr);
    shop->SetBoost(c.type);
    ASSERT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->boostType, c.type);
    const int price = std::stoi(shop->price->text());
    EXPECT_EQ(price, 500) << "one booster at its shop price";
    EXPECT_EQ(shop->count, 1);
    Frames(30);
    // The count is taken just before buying, so the check does not depend on what the inventory
    // started with.
    const int before = BoostIcon::CountOf(c.type);
    ASSERT_TRUE(support::TapGlobal("BoostShop/Image/BtnBuy"));
    Frames(30);
    EXPECT_EQ(BoostIcon::CountOf(c.type), before + (c.bought ? 1 : 0));
    EXPECT_EQ(r->User.Coins, c.bought ? c.coins - price : c.coins);
    EXPECT_EQ(shop->gameObject()->activeSelf(), !c.bought) << "a purchase closes the offer";
    auto* coinShop = Core::Shop::CoinsShopDialog::Find();
    // A coin shop that cannot be found counts as closed, which suits a successful purchase and
    // fails the row with too few coins.
    EXPECT_EQ(coinShop && coinShop->IsOpen(), !c.bought);
}

// At a price of 500, a balance of 1000 leaves 500 and a balance of exactly 500 leaves 0. One coin
// short, at 499, nothing is charged, the offer stays up and the coin shop opens.
INSTANTIATE_TEST_SUITE_P(Boosters, BoostShopTest,
                         ::testing::Values(OfferCase{"Flowers", BoostType::Flower, 1000, true},
                                           OfferCase{"AHammer", BoostType::Hammer, 500, true},
                                           OfferCase{"TooFewCoins", BoostType::Spiral, 499, false}),
                         RowName());

}  // namespace
