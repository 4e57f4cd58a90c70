// Chains drawn on a real level through injected touches, as a player's finger would.
#include <gtest/gtest.h>

#include <vector>

#include "app/AutoPlayer.h"
#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/SelectionManager.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "session/LevelManager.h"
#include "support/LevelTest.h"

using namespace engine;

namespace {

class SelectionScenario : public LevelTest {
  protected:
    // The balls must lie still before a test works out where to touch them, or the finger would
    // miss. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_NE(PlayLevel("level1"), nullptr);
        Frames(120);  // let the board settle
    }

    // Worked out anew on each call from where the ball is now, since balls can shift between the
    // frames of a drag.
    static Vector2 Screen(const IHighlightableComponent* h) {
        Vector3 s = Camera::main()->WorldToScreenPoint(h->transform().position());
        return {s.x, s.y};
    }

    /// Drags finger 3 through the balls, resting a moment on each, then lifts it.
    static void Drag(const std::vector<IHighlightableComponent*>& path, bool lift = true) {
        // Each injected event gets a frame of its own, so the game sees the positions one by one.
        // The path must not be empty.
        Input::InjectTouchBegan(3, Screen(path.front()));
        Frames(1);
        for (size_t i = 0; i < path.size(); ++i) {
            // One pixel off and then back gives two real changes of position per ball, even for
            // the first, where the finger already rests.
            Input::InjectTouchMoved(3, Screen(path[i]) + Vector2(1, 1));
            Frames(1);
            Input::InjectTouchMoved(3, Screen(path[i]));
            Frames(1);
        }
        // With `lift` false the finger stays down so that a test can look at the unfinished chain.
        // That test then sends any further touches itself, with the same finger number 3.
        if (lift) {
            Input::InjectTouchEnded(3, Screen(path.back()));
            Frames(1);
        }
    }

    static SelectionManager* Selection() {
        return LevelManager::Instance->GetComponent<SelectionManager>();
    }
};

TEST_F(SelectionScenario, AChainOfThreeOrMorePopsAndSpendsOneMove) {
    auto chain = AutoPlayer::ChooseChain();
    ASSERT_GE(chain.size(), 3u);
    std::vector<IHighlightableComponent*> three(chain.begin(), chain.begin() + 3);
    int moves = lm->Limit(), moveID = lm->moveID();
    Drag(three, false);
    // At least three, not exactly: the check leaves room for other balls joining the chain under
    // the finger.
    EXPECT_GE(Selection()->highlightedList.size(), 3u);
    for (auto* h : three)
        EXPECT_TRUE(h->highlighted);
    Input::InjectTouchEnded(3, Screen(three.back()));
    Frames(1);
    // The move is spent within a frame of the release, before the pops are over; the score is only
    // read after the long wait below.
    EXPECT_EQ(lm->Limit(), moves - 1);
    EXPECT_EQ(lm->moveID(), moveID + 1);
    EXPECT_TRUE(Selection()->highlightedList.empty());
    Frames(240);
    // 90 is 10 x 3 x 3, the points of the chain alone. More is allowed, as a longer chain scores
    // higher.
    EXPECT_GE(LevelManager::Score, 90);
}

TEST_F(SelectionScenario, TwoBallsPopNothingAndCostNoMove) {
    auto chain = AutoPlayer::ChooseChain();
    ASSERT_GE(chain.size(), 2u);
    int moves = lm->Limit();
    Drag({chain[0], chain[1]});
    EXPECT_EQ(lm->Limit(), moves);
    EXPECT_EQ(LevelManager::Score, 0);
}

TEST_F(SelectionScenario, AnotherColourIsIgnored) {
    auto chain = AutoPlayer::ChooseChain();
    ASSERT_GE(chain.size(), 1u);
    int color = chain[0]->iColorableComponent->color;
    IHighlightableComponent* other = nullptr;
    // Keeps the last ball that fits. Pieces with a negative colour are passed over, because the
    // test needs an ordinary ball of a different colour that could be selected.
    for (auto* h : GameObject::FindObjectsOfType<IHighlightableComponent>())
        if (h->iColorableComponent && h->iColorableComponent->color >= 0 &&
            h->iColorableComponent->color != color && h->selectable)
            other = h;
    ASSERT_NE(other, nullptr);
    Drag({chain[0], other}, false);
    EXPECT_FALSE(other->highlighted);
    for (auto* h : Selection()->highlightedList) {
        int c = h->iColorableComponent->color;
        // Pieces with a saveColor of -1 may join a chain of any colour, so they are not counted as
        // a foreign colour.
        EXPECT_TRUE(c == color || h->saveColor == -1) << c;
    }
}

TEST_F(SelectionScenario, MovingTenUnitsAwayDropsTheChain) {
    auto chain = AutoPlayer::ChooseChain();
    ASSERT_GE(chain.size(), 3u);
    Drag({chain[0], chain[1], chain[2]}, false);
    ASSERT_FALSE(Selection()->highlightedList.empty());
    // Just over ten units from the last dragged ball, towards the screen corner farthest away.
    ASSERT_TRUE(Selection()->chain().lastDraggedItem());
    Camera* cam = Camera::main();
    Vector2 last = Selection()->chain().lastDraggedItem()->transform().position();
    // `corner` starts at the ball itself, at distance 0, so the first real corner replaces it.
    // Corners are turned into world positions before comparing, because the ten units are world
    // units.
    Vector2 size = cam->screenSize(), corner = last;
    for (Vector2 c : {Vector2{0, 0}, Vector2{size.x, 0}, Vector2{0, size.y}, size}) {
        Vector2 w = cam->ScreenToWorldPoint(Vector3(c.x, c.y, 0));
        if (Vector2::Distance(w, last) > Vector2::Distance(corner, last)) corner = w;
    }
    // The view must reach farther than the drag, or the target would lie off the screen.
    ASSERT_GT(Vector2::Distance(corner, last), 10.2f);
    // From a ball at (0, 0) with the farthest corner at (9, 12), the direction is (0.6, 0.8) and
    // the finger goes to (6.12, 8.16), 10.2 units away.
    Vector3 far = cam->WorldToScreenPoint(last + (corner - last).normalized() * 10.2f);
    Input::InjectTouchMoved(3, {far.x, far.y});
    Frames(1);
    EXPECT_TRUE(Selection()->highlightedList.empty());
    // Read after the chain has been dropped and before the lift, so the comparison shows that
    // lifting with nothing selected costs no move.
    int moves = LevelManager::Instance->Limit();
    Input::InjectTouchEnded(3, {far.x, far.y});
    Frames(1);
    EXPECT_EQ(LevelManager::Instance->Limit(), moves);
}

TEST_F(SelectionScenario, TheBotPlaysMovesThroughTheTouchPath) {
    auto* bot = GameObject::Create("Bot")->AddComponent<AutoPlayer>();
    int moves = LevelManager::Instance->Limit();
    // While the level is played: a win hands the moves left to the end bonus.
    for (int i = 0; i < 600 && LevelManager::Instance->gameStatus() == GameState::Playing; ++i)
        Frames(1);
    // Without this check a bot that never moved would pass the comparison below with 0 moves used.
    EXPECT_GT(bot->movesUsed(), 0);
    EXPECT_EQ(LevelManager::Instance->Limit(), moves - bot->movesUsed());
}

}  // namespace
