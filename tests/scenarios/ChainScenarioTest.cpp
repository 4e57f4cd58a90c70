// The chain as the player feels it, played headless on a small level built on the game's own
// play scene: balls taken from the pool and held still where they are put, then swipes, drags
// back over the chain, touches in the hidden bottom band, and the idle hints and reshuffle
// around a held chain and around wild balls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/SelectionManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "session/LevelManager.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"
#include "shared/ServiceSettings.h"
#include "support/LevelTest.h"
#include "utility/CameraUtils.h"

using namespace engine;
using nlohmann::json;

namespace {

constexpr int kLevel = 951;
constexpr int kWild = -1;
constexpr int kFinger = 3;

/// A ball to place: its colour (kWild for a striped, colourless ball) and where, relative to the
/// middle of the view (or, with `fromBand`, to the top of the view's hidden bottom band).
struct BallAt {
    int color;
    float x, y;
    bool fromBand = false;
};

enum class Pointer { Touch, Mouse };

class ChainScenario : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        Core::Config::ServiceSettings::Set({});
        WriteLevelOnThePlayScene(kLevel, {{"ColorLimit", 4}});
        ASSERT_NE(PlayLevel("level" + std::to_string(kLevel)), nullptr);
        view = Utility::CameraUtils::GetCameraWorldRect(Camera::main());
    }

    /// Still balls from the pool (no gravity, so they stay exactly where they are put).
    std::vector<IHighlightableComponent*> Place(const std::vector<BallAt>& balls) {
        std::vector<IHighlightableComponent*> out;
        for (const BallAt& b : balls) {
            GameObject* g =
                ObjectPooler::Instance->GetPooledObject(b.color == kWild ? "striped" : "Item");
            out.push_back(PutBack(g, b));
        }
        Frames(1);
        return out;
    }
    IHighlightableComponent* PutBack(GameObject* g, const BallAt& b) {
        const float y = b.fromBand ? view.y + Camera2DFollow::HiddenBottom : view.center().y;
        g->GetComponent<IPoolableComponent>()->SetupFromPool({view.center().x + b.x, y + b.y});
        auto* body = g->GetComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
        if (b.color != kWild) g->GetComponent<IColorableComponent>()->SetColor(b.color);
        return g->GetComponent<IHighlightableComponent>();
    }
    /// A row of touching balls along y = 0, one unit apart, starting at x = -2.
    std::vector<IHighlightableComponent*> Row(const std::vector<int>& colors) {
        std::vector<BallAt> at;
        for (size_t i = 0; i < colors.size(); ++i)
            at.push_back({colors[i], -2.0f + static_cast<float>(i), 0});
        return Place(at);
    }

    static void Settled() { LevelManager::OnNextMove.Invoke(); }

    static Vector2 ScreenOf(Vector2 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(Vector3(world.x, world.y, 0));
        return {s.x, s.y};
    }
    static Vector2 ScreenOf(const IHighlightableComponent* h) {
        return ScreenOf(Vector2(h->transform().position()));
    }

    void Down(Vector2 screen) {
        if (pointer == Pointer::Mouse)
            Input::InjectMouseButtonDown(0, screen);
        else
            Input::InjectTouchBegan(kFinger, screen);
        Frames(1);
    }
    void Move(Vector2 screen) {
        if (pointer == Pointer::Mouse)
            Input::InjectMouseMove(screen);
        else
            Input::InjectTouchMoved(kFinger, screen);
        Frames(1);
    }
    void Up(Vector2 screen) {
        if (pointer == Pointer::Mouse)
            Input::InjectMouseButtonUp(0, screen);
        else
            Input::InjectTouchEnded(kFinger, screen);
        Frames(1);
    }
    /// Through the balls, resting a moment on each as a player's finger does.
    void Drag(const std::vector<IHighlightableComponent*>& path, bool lift) {
        Down(ScreenOf(path.front()));
        for (auto* h : path) {
            Move(ScreenOf(h) + Vector2(1, 1));
            Move(ScreenOf(h));
        }
        if (lift) Up(ScreenOf(path.back()));
    }

    SelectionManager* Selection() const { return lm->GetComponent<SelectionManager>(); }
    /// The chain in joining order, as indices into `balls` (-1 for a ball not among them).
    std::vector<int> Chain(const std::vector<IHighlightableComponent*>& balls) const {
        std::vector<int> out;
        for (auto* h : Selection()->highlightedList) {
            auto at = std::find(balls.begin(), balls.end(), h);
            out.push_back(at == balls.end() ? -1 : static_cast<int>(at - balls.begin()));
        }
        return out;
    }
    static SpriteRenderer* LinkMark(IHighlightableComponent* h) {
        GameObject* o =
            h->selectionOutlineObjects.empty() ? nullptr : h->selectionOutlineObjects[0].get();
        return o && o->activeSelf() ? o->GetComponent<SpriteRenderer>() : nullptr;
    }

    Rect view;
    Pointer pointer = Pointer::Touch;
};

// ---- one straight swipe ----------------------------------------------------------------------

struct SwipeCase {
    const char* name;
    std::vector<int> row;    ///< colours, left to right
    float endX;              ///< where the finger stops, from the first ball
    std::vector<int> chain;  ///< what the swipe linked, in joining order
};

class SwipeTest : public ChainScenario, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, OneFrameOfSwipeLinksTheGroupOnItsLineInDistanceOrder) {
    const SwipeCase& c = GetParam();
    // Placed right to left, so that the order of joining is not the order of making.
    std::vector<BallAt> at;
    for (size_t i = c.row.size(); i-- > 0;)
        at.push_back({c.row[i], -2.0f + static_cast<float>(i), 0});
    auto balls = Place(at);
    std::reverse(balls.begin(), balls.end());
    const Vector2 first = balls.front()->transform().position();
    Down(ScreenOf(first));
    Move(ScreenOf(first + Vector2(c.endX, 0)));
    EXPECT_EQ(Chain(balls), c.chain);
}

INSTANTIATE_TEST_SUITE_P(
    Chain, SwipeTest,
    ::testing::Values(
        SwipeCase{"OneColourToTheFinger", {1, 1, 1, 1, 1}, 4.0f, {0, 1, 2, 3, 4}},
        SwipeCase{"TheLookAheadTakesTheNextBall", {1, 1, 1, 1, 1}, 2.35f, {0, 1, 2, 3}},
        SwipeCase{"AnotherColourEndsTheGroup", {1, 1, 2, 1, 1}, 4.0f, {0, 1}},
        SwipeCase{"AWildBallJoinsAndLinksOn", {1, kWild, 1, 1}, 3.0f, {0, 1, 2, 3}},
        SwipeCase{"BegunOnAWildTheFirstColourLeads", {kWild, 2, 2, 1}, 3.0f, {0, 1, 2}},
        SwipeCase{"BegunOnAWildAnotherColourIsRefused", {kWild, 1, 2, 2}, 3.0f, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- going back over the chain ---------------------------------------------------------------

class GoingBackTest : public ChainScenario, public ::testing::WithParamInterface<Pointer> {};

TEST_P(GoingBackTest, TheBallUnderTheFingerTakesTheMarkAndTheStripe) {
    pointer = GetParam();
    auto balls = Row({1, 1, 1, 1, 1, 1});
    const Vector2 third = balls[3]->transform().position();
    Drag({balls[0], balls[1], balls[2], balls[3], balls[4], balls[5], balls[4], balls[3]}, false);
    EXPECT_EQ(Chain(balls), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "going back removes nothing";
    ASSERT_TRUE(lm->lastDraggedItem());
    EXPECT_EQ(lm->lastDraggedItem().get(), balls[3]->iColorableComponent);
    EXPECT_TRUE(balls[3]->selected);
    EXPECT_FALSE(balls[5]->selected);

    // Six balls earn a striped ball, where the finger was last.
    Up(ScreenOf(balls[3]));
    Seconds(0.15f);
    auto striped = GameObject::FindGameObjectsWithTag("striped");
    ASSERT_EQ(striped.size(), 1u);
    EXPECT_LT(Vector2::Distance(striped[0]->transform().position(), third), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Chain, GoingBackTest, ::testing::Values(Pointer::Touch, Pointer::Mouse),
                         [](const auto& info) {
                             return std::string(info.param == Pointer::Touch ? "Touch" : "Mouse");
                         });

// ---- where and when no chain starts ----------------------------------------------------------

TEST_F(ChainScenario, ATouchInTheBottomBandStartsNothing) {
    auto balls = Place({{1, -1, -1.0f, true}, {1, 0, -1.0f, true}, {1, 1, -1.0f, true}});
    const int moves = lm->Limit();
    Drag(balls, false);
    EXPECT_TRUE(Selection()->highlightedList.empty());
    for (auto* b : balls)
        EXPECT_EQ(b->spriteRenderers.front()->color(), Color::white()) << "the board is not dimmed";
    Up(ScreenOf(balls.back()));
    EXPECT_EQ(lm->Limit(), moves);
    EXPECT_EQ(lm->moveID(), 0);
    for (auto* b : balls)
        EXPECT_TRUE(b->gameObject()->activeSelf()) << "nothing popped";
}

TEST_F(ChainScenario, ADragIntoTheBottomBandLeavesTheBallsThereOut) {
    // One column of one colour, its lowest ball under the top of the band.
    auto balls = Place({{1, 0, 1.6f, true}, {1, 0, 0.6f, true}, {1, 0, -0.4f, true}});
    Drag(balls, false);
    EXPECT_EQ(Chain(balls), (std::vector<int>{0, 1}));
}

TEST_F(ChainScenario, WithNoMovesLeftNoChainStarts) {
    auto balls = Row({1, 1, 1});
    lm->SetLimit(0);
    Drag(balls, false);
    EXPECT_TRUE(Selection()->highlightedList.empty());
    Up(ScreenOf(balls.back()));
    EXPECT_EQ(lm->moveID(), 0);
    for (auto* b : balls)
        EXPECT_TRUE(b->gameObject()->activeSelf()) << "nothing popped";
}

// ---- wild balls stay wild --------------------------------------------------------------------

TEST_F(ChainScenario, TheIdleHintLeavesAWildBallWildForTheNextChain) {
    auto balls = Row({1, 1, kWild});
    Settled();
    Seconds(10.0f);
    for (auto* b : balls)
        EXPECT_TRUE(b->tip) << "the hint links the wild ball in";
    Seconds(2.0f);
    EXPECT_EQ(balls[2]->iColorableComponent->color, kWild);
    // Begun on the wild ball, the chain takes its neighbours' colour.
    Drag({balls[2], balls[1], balls[0]}, false);
    EXPECT_EQ(Chain(balls), (std::vector<int>{2, 1, 0}));
}

TEST_F(ChainScenario, AReshuffleLeavesAStripedBallAsItIs) {
    // Three touching balls of three colours, and a striped ball on its own: no chain anywhere.
    auto balls = Place({{0, -1, 0}, {1, 0, 0}, {2, 1, 0}, {kWild, 0, 3}});
    auto* look = balls[3]->spriteRenderers.front();
    const auto sprite = look->sprite();
    Settled();
    bool reshuffled = false;
    for (int f = 0; f < 5 * 60; ++f) {
        Frames(1);
        reshuffled = reshuffled || lm->gameStatus() == GameState::RegenLevel;
    }
    ASSERT_TRUE(reshuffled);
    EXPECT_EQ(balls[1]->iColorableComponent->color, balls[0]->iColorableComponent->color);
    EXPECT_EQ(balls[3]->iColorableComponent->color, kWild);
    EXPECT_EQ(look->sprite(), sprite) << "still drawn striped";
}

// ---- the hint pulse and the link marks -------------------------------------------------------

TEST_F(ChainScenario, APulseEndingUnderAHeldChainLeavesItsLinkMarksOn) {
    auto balls = Row({1, 1, 1});
    Settled();
    Seconds(9.5f);
    ASSERT_TRUE(balls[0]->tip) << "the pulse is running";
    Drag(balls, false);
    Seconds(3.0f);  // the pulse has run out
    for (auto* b : balls) {
        EXPECT_TRUE(b->highlighted);
        SpriteRenderer* mark = LinkMark(b);
        ASSERT_NE(mark, nullptr) << "link mark shown";
        EXPECT_FLOAT_EQ(mark->color().a, 1.0f);
    }
}

TEST_F(ChainScenario, ABallPoppedMidPulseComesBackWithItsOutlineOpaque) {
    auto balls = Row({1, 1, 1});
    Settled();
    Seconds(9.5f);
    ASSERT_TRUE(balls[0]->tip) << "the pulse is running";
    Drag(balls, true);
    Seconds(0.5f);
    for (auto* b : balls)
        ASSERT_FALSE(b->gameObject()->activeSelf()) << "popped";

    std::vector<IHighlightableComponent*> again;
    for (int i = 0; i < 3; ++i)
        again.push_back(PutBack(ObjectPooler::Instance->GetPooledObject("Item"),
                                {2, -2.0f + static_cast<float>(i), 2}));
    Frames(1);
    std::vector<IHighlightableComponent*> sorted = again, popped = balls;
    std::sort(sorted.begin(), sorted.end());
    std::sort(popped.begin(), popped.end());
    ASSERT_EQ(sorted, popped) << "the pool hands the same balls out again";
    // Whatever shows the outline next (a link, a bridge, a blast preview) shows it opaque.
    for (auto* b : again)
        EXPECT_FLOAT_EQ(b->selectionOutlineObjects[0]->GetComponent<SpriteRenderer>()->color().a,
                        1.0f);
    Drag(again, false);
    for (auto* b : again) {
        SpriteRenderer* mark = LinkMark(b);
        ASSERT_NE(mark, nullptr) << "link mark shown";
        EXPECT_FLOAT_EQ(mark->color().a, 1.0f);
    }
}

}  // namespace
