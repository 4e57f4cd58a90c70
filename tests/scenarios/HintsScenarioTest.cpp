// Idle hints and the reshuffle of a board without chains, played headless on a level scene built
// on the game's own play scene: balls placed where the camera shows them (or just below its
// hidden bottom band), the board left idle, and what pulses, recolours and shows on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/ReshuffleBoard.h"
#include "economy/storage/DataManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "shared/ServiceSettings.h"
#include "support/LevelTest.h"
#include "utility/CameraUtils.h"

using namespace engine;
using Core::Storage::DataManager;
using nlohmann::json;

namespace {

constexpr int kLevel = 950;
constexpr int kColours = 4;

/// A ball to place: its colour and where, relative to the middle of the view (or, with
/// `fromBand`, to the top of the view's hidden bottom band).
struct BallAt {
    int color;
    float x, y;
    bool fromBand = false;
};

class HintsScenario : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        Core::Config::ServiceSettings::Set({});
        WriteLevelOnThePlayScene(kLevel, {{"ColorLimit", kColours}});
        ASSERT_NE(PlayLevel("level" + std::to_string(kLevel)), nullptr);
        view = Utility::CameraUtils::GetCameraWorldRect(Camera::main());
    }
    /// Places still balls (no gravity, so they stay exactly where they are put).
    std::vector<IColorableComponent*> Place(const std::vector<BallAt>& balls) {
        std::vector<IColorableComponent*> out;
        const Vector2 middle = view.center();
        const float band = view.y + Camera2DFollow::HiddenBottom;
        for (const BallAt& b : balls) {
            const Vector3 at{middle.x + b.x, (b.fromBand ? band : middle.y) + b.y, 0};
            GameObject* g = SceneManager::Instantiate("Prefabs/Items/Item", at);
            auto* body = g->GetComponent<Rigidbody2D>();
            body->SetGravityScale(0);
            body->SetVelocity({0, 0});
            auto* c = g->GetComponent<IColorableComponent>();
            c->SetColor(b.color);
            out.push_back(c);
        }
        Frames(1);
        return out;
    }
    /// A move has settled: the hint loop starts from here.
    static void Settled() { LevelManager::OnNextMove.Invoke(); }

    static std::vector<bool> Pulsing(const std::vector<IColorableComponent*>& balls) {
        std::vector<bool> out;
        for (auto* b : balls)
            out.push_back(b->GetComponent<IHighlightableComponent>()->tip);
        return out;
    }
    static std::vector<int> Colours(const std::vector<IColorableComponent*>& balls) {
        std::vector<int> out;
        for (auto* b : balls)
            out.push_back(b->color);
        return out;
    }
    static GameObject* Message() {
        return GameObject::FindIncludingInactive("LevelUI")->Find(
            ReshuffleBoard::NoMoreMatchesPath);
    }
    /// Runs `seconds`, noting whether the session passed through RegenLevel.
    bool SecondsSeeingRegen(float seconds) {
        bool regen = false;
        for (int f = 0; f < static_cast<int>(seconds * 60.0f + 0.5f); ++f) {
            Frames(1);
            regen = regen || lm->gameStatus() == GameState::RegenLevel;
        }
        return regen;
    }
    void CaptureLog() {
        Debug::SetMinimumLevel(LogLevel::Info);
        Debug::SetSink([this](LogLevel, const std::string& m) { log.push_back(m); });
    }
    bool Logged(const std::string& text) const {
        for (const auto& m : log)
            if (m == text) return true;
        return false;
    }

    Vector2 ScreenOf(const IColorableComponent* c) const {
        Vector3 s = Camera::main()->WorldToScreenPoint(c->transform().position());
        return {s.x, s.y};
    }
    /// Finger 3 through the balls, resting a moment on each, then lifted.
    void Drag(const std::vector<IColorableComponent*>& path) {
        Input::InjectTouchBegan(3, ScreenOf(path.front()));
        Frames(1);
        for (auto* c : path) {
            Input::InjectTouchMoved(3, ScreenOf(c) + Vector2(1, 1));
            Frames(1);
            Input::InjectTouchMoved(3, ScreenOf(c));
            Frames(1);
        }
        Input::InjectTouchEnded(3, ScreenOf(path.back()));
        Frames(1);
    }

    Rect view;
    std::vector<std::string> log;
};

// ---- which group pulses ----------------------------------------------------------------------

struct HintCase {
    const char* name;
    std::vector<BallAt> balls;
    std::vector<bool> pulses;  ///< per ball, about 9 s after the move settled
    bool reshuffles;           ///< no chain was found: the board went through RegenLevel
};

class HintsPulseTest : public HintsScenario, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintsPulseTest, AfterNineIdleSecondsTheFirstVisibleGroupPulses) {
    const HintCase& c = GetParam();
    auto balls = Place(c.balls);
    Settled();
    const bool regen = SecondsSeeingRegen(8.8f);
    EXPECT_EQ(Pulsing(balls), std::vector<bool>(balls.size(), false)) << "not before 9 s";
    Seconds(0.4f);
    EXPECT_EQ(Pulsing(balls), c.pulses);
    EXPECT_EQ(regen, c.reshuffles);
}

INSTANTIATE_TEST_SUITE_P(
    Hints, HintsPulseTest,
    ::testing::Values(HintCase{"ARowOfThree",
                               {{1, -1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 3, 0}, {2, 3, 2}},
                               {true, true, true, false, false},
                               false},
                      HintCase{
                          "TheFirstOfTwoGroups",
                          {{2, -1, 2}, {2, 0, 2}, {2, 1, 2}, {1, -1, -1}, {1, 0, -1}, {1, 1, -1}},
                          {true, true, true, false, false, false},
                          false},
                      HintCase{"OneOfThreeInTheBottomBand",
                               {{1, 0, -0.5f, true}, {1, 0, 0.5f, true}, {1, 0, 1.5f, true}},
                               {false, false, false},
                               true},
                      HintCase{"ThreeJustAboveTheBand",
                               {{1, 0, 0.1f, true}, {1, 0, 1.1f, true}, {1, 0, 2.1f, true}},
                               {true, true, true},
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintsScenario, AMovingBallHoldsTheHintUntilTheBoardRests) {
    auto balls = Place({{1, -1, 0}, {1, 0, 0}, {1, 1, 0}, {3, -2, 3}});
    auto* mover = balls[3]->GetComponent<Rigidbody2D>();
    Settled();
    // The far ball keeps swaying for 5 s, then stops: the first look that finds the board at
    // rest is 6 s in, and the hint follows 5 s later.
    for (int f = 0; f < 5 * 60; ++f) {
        mover->SetVelocity({(f / 60) % 2 == 0 ? 0.3f : -0.3f, 0});
        Frames(1);
    }
    mover->SetVelocity({0, 0});
    Seconds(5.5f);
    EXPECT_FALSE(balls[0]->GetComponent<IHighlightableComponent>()->tip) << "at 10.5 s";
    Seconds(1.0f);
    EXPECT_EQ(Pulsing(balls), (std::vector<bool>{true, true, true, false}));
}

TEST_F(HintsScenario, AShortChainLeavesTheHintsOffUntilTheNextMove) {
    // A bent group: the drag down its upright pair does not reach the third ball.
    auto balls = Place({{1, 0, 1}, {1, 0, 0}, {1, -1, 0}});
    Settled();
    Seconds(1.0f);
    Drag({balls[0], balls[1]});
    const bool regen = SecondsSeeingRegen(15.0f);
    EXPECT_EQ(Pulsing(balls), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(regen) << "no board check while the hints are off";
    EXPECT_EQ(lm->Limit(), 20) << "two balls are no move";

    Settled();
    Seconds(9.2f);
    EXPECT_EQ(Pulsing(balls), (std::vector<bool>{true, true, true}));
}

// ---- a board without chains --------------------------------------------------------------------

TEST_F(HintsScenario, ABoardWithoutChainsIsReshuffledIntoOne) {
    // Three touching balls of three colours, and a lone ball of the level's last colour.
    auto balls = Place({{0, -1, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 3}});
    ASSERT_NE(Message(), nullptr);
    EXPECT_FALSE(Message()->activeSelf());
    Settled();
    Seconds(4.0f);
    for (int f = 0; f < 30 && lm->gameStatus() == GameState::Playing; ++f)
        Frames(1);
    ASSERT_EQ(lm->gameStatus(), GameState::RegenLevel);
    EXPECT_TRUE(Message()->activeSelf());
    EXPECT_EQ(Message()->GetComponent<Text>()->text(), "No more matches!");
    const std::vector<int> after = Colours(balls);
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[1], 0);
    EXPECT_EQ(after[2], 0);
    EXPECT_LT(after[3], kColours - 1) << "drawn from one colour fewer";

    Seconds(0.9f);
    EXPECT_EQ(lm->gameStatus(), GameState::RegenLevel);
    Seconds(0.2f);
    EXPECT_EQ(lm->gameStatus(), GameState::Playing);
    Seconds(0.5f);
    EXPECT_FALSE(Message()->activeSelf()) << "the message hides itself";
    for (auto* b : balls)
        EXPECT_NEAR(b->GetComponent<IHighlightableComponent>()->visual()->localScale().x, 1.0f,
                    1e-3f)
            << "shrunk and grown back";

    // The next looks at the board find the new chain and pulse it.
    Seconds(12.0f);
    const std::vector<bool> pulsing = Pulsing(balls);
    EXPECT_TRUE(pulsing[0] && pulsing[1] && pulsing[2]);
    EXPECT_FALSE(pulsing[3]);
}

TEST_F(HintsScenario, WithoutThreeTouchingBallsNothingIsRecoloured) {
    // A touching pair and a lone ball: no run of three exists.
    auto balls = Place({{0, -1, 0}, {1, 0, 0}, {2, 3, 2}});
    CaptureLog();
    Settled();
    EXPECT_TRUE(SecondsSeeingRegen(4.5f));
    EXPECT_TRUE(Logged("Spawn them item"));
    EXPECT_EQ(Colours(balls), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Message()->activeSelf());
}

// ---- the hammer instead of a reshuffle ---------------------------------------------------------

struct HammerCase {
    const char* name;
    bool icon;        ///< a hammer button is on screen
    int hammers;      ///< in the inventory
    double coins;     ///< the price is the tuning's default, 500
    bool reshuffles;  ///< otherwise the board stays as it is
};

class HintsHammerTest : public HintsScenario, public ::testing::WithParamInterface<HammerCase> {};

TEST_P(HintsHammerTest, ABoardWithoutChainsOffersTheHammerWhenThePlayerCanGetOne) {
    const HammerCase& c = GetParam();
    auto* records = GameObject::Create("Records")->AddComponent<DataManager>();
    for (int f = 0; f < 10 && !records->IsLoaded(); ++f)
        Frames(1);
    ASSERT_TRUE(records->IsLoaded());
    records->UserInventory.HammerItemCounter = c.hammers;
    records->User.Coins = c.coins;
    records->GameRemoteConfig.HammerItemPrice = 500;
    // The level's HUD shows the hammer button; a level without one is this one with it hidden.
    if (!c.icon)
        GameObject::FindIncludingInactive("LevelUI")->Find("Canvas/BoostHammer")->SetActive(false);

    auto balls = Place({{0, -1, 0}, {1, 0, 0}, {2, 1, 0}});
    Settled();
    const bool regen = SecondsSeeingRegen(4.5f);
    EXPECT_EQ(regen, c.reshuffles);
    EXPECT_EQ(Message()->activeSelf(), c.reshuffles);
    EXPECT_EQ(Colours(balls) == (std::vector<int>{0, 1, 2}), !c.reshuffles);
}

INSTANTIATE_TEST_SUITE_P(Hints, HintsHammerTest,
                         ::testing::Values(HammerCase{"NoButtonReshuffles", false, 3, 900, true},
                                           HammerCase{"AHammerInHand", true, 1, 0, false},
                                           HammerCase{"CoinsAboveThePrice", true, 0, 501, false},
                                           HammerCase{"CoinsAtThePrice", true, 0, 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
