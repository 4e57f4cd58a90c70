// The end-of-level bonus on a calm 7 x 7 board: every move left sends a flower from the moves
// counter to a visible ball, which turns striped; then every striped ball fires and the bonus is
// added to the score.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "scenarios/SpecialsBoard.h"
#include "specials/FlowerFly.h"

using namespace engine;

namespace {

struct PreWinCase {
    const char* name;
    int movesLeft;
    int stripes;  ///< striped balls at the end: one per move, at most every visible ball
    bool stripeOnBoard = false;  ///< one ball is striped already (a flower only marks it)
};

class PreWinScenario : public SpecialsBoard, public ::testing::WithParamInterface<PreWinCase> {
  protected:
    static int Count(const char* tag) {
        int n = 0;
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
            n += g->activeInHierarchy();
        return n;
    }
    static int FlowersInFlight() {
        int n = 0;
        for (FlowerFly* f : GameObject::FindObjectsOfType<FlowerFly>())
            n += f->flying();
        return n;
    }
};

TEST_P(PreWinScenario, FlowersTurnBallsStripedAndEveryStripeFires) {
    const PreWinCase& p = GetParam();
    Load();
    if (p.stripeOnBoard) Special("striped", 3, 3);
    Grid([](int c, int r) { return (c + 2 * r) % 3; });
    LevelManager::Score = 0;
    lm->SetLimit(p.movesLeft);
    lm->SetGameStatus(GameState::PreWinAnimations);
    int mostStripes = 0, mostFlowers = 0, lowestLimitWhileFlying = p.movesLeft;
    for (int frame = 0; frame < 60 * 20 && lm->gameStatus() != GameState::Win; ++frame) {
        Frames(1);
        mostStripes = std::max(mostStripes, Count("striped"));
        const int flying = FlowersInFlight();
        mostFlowers = std::max(mostFlowers, flying);
        if (flying > 0) lowestLimitWhileFlying = std::min(lowestLimitWhileFlying, lm->Limit());
    }
    EXPECT_EQ(lm->gameStatus(), GameState::Win);
    EXPECT_EQ(lm->Limit(), 0);
    EXPECT_EQ(mostStripes, p.stripes);
    if (p.stripes > 0) {
        EXPECT_GT(mostFlowers, 0);
        EXPECT_LT(lowestLimitWhileFlying, p.movesLeft) << "the counter counts down as they fly";
    }
    EXPECT_EQ(fired, p.stripes) << "every stripe fires, once";
    EXPECT_EQ(Count("striped"), 0);
    // Each stripe is worth its score, times the number of stripes.
    EXPECT_EQ(LevelManager::Score, 10 * p.stripes * p.stripes);
    EXPECT_TRUE(FlowerFly::targets.empty());
}

INSTANTIATE_TEST_SUITE_P(MovesLeft, PreWinScenario,
                         ::testing::Values(PreWinCase{"None", 0, 0}, PreWinCase{"Three", 3, 3},
                                           PreWinCase{"MoreThanVisibleBalls", 100,
                                                      SpecialsBoard::kCols* SpecialsBoard::kRows},
                                           PreWinCase{"AStripeAlreadyOnTheBoard", 100,
                                                      SpecialsBoard::kCols* SpecialsBoard::kRows,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
