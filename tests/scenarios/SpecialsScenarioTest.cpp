// The special balls on a calm 7 x 7 board, fired the way a player fires them: a finger drags two
// balls of one colour and then the special, and lets go.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "board/Item.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "scenarios/SpecialsBoard.h"
#include "specials/FlowerFly.h"
#include "specials/MoveWave.h"
#include "specials/Striped.h"

using namespace engine;
using nlohmann::json;

namespace {

// The chain: two balls of colour 0 below the centre, then the special on the centre (3, 3).
constexpr int kMid = 3;
const std::vector<std::pair<int, int>> kChain = {{kMid, 1}, {kMid, 2}, {kMid, kMid}};

// Colours 1 and 2 alternate by parity, so side-by-side neighbours always differ: (0, 0) is 1 and
// (1, 0) is 2. Colour 0 is kept for the two chain balls, which leaves no other ball that matches
// them.
int Checker(int c, int r) {
    if (c == kMid && (r == 1 || r == 2)) return 0;
    return (c + r) % 2 + 1;
}

// Includes the special's own cell, (3, 3), which also empties when it fires.
bool InChain(int c, int r) {
    return c == kMid && r >= 1 && r <= kMid;
}

class SpecialsScenario : public SpecialsBoard {
  protected:
    /// Expects exactly the cells for which `cleared` holds (and the chain) to be gone.
    void ExpectCleared(const std::function<bool(int, int)>& cleared) const {
        // Checks all 49 cells both ways, so a ball cleared by mistake fails just like one left
        // standing. The checks are non-fatal, and one run lists every wrong cell.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                EXPECT_EQ(Gone(c, r), cleared(c, r) || InChain(c, r))
                    << "cell (" << c << ", " << r << ")";
    }
};

struct StripeCase {
    const char* name;
    StripeKind kind;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    bool (*onLines)(int dc, int dr);  ///< offsets from the fire point
};

class StripeKinds : public SpecialsScenario, public ::testing::WithParamInterface<StripeCase> {};

TEST_P(StripeKinds, ClearsExactlyItsLines) {
    const StripeCase& k = GetParam();
    Load();
    // The kind is set before the drag, as letting go is what fires the stripe. With the chain
    // included, Row empties 9 cells (seven in row 3 plus two chain balls), Column 7, Cross 13 and
    // Star 25.
    Special("striped", kMid, kMid)->GetComponent<Striped>()->SetType(k.kind);
    Grid(Checker);
    Drag(kChain);
    Seconds(2.0f);
    EXPECT_EQ(fired, 1);
    ExpectCleared([&](int c, int r) { return k.onLines(c - kMid, r - kMid); });
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StripeKinds,
    ::testing::Values(
        StripeCase{"Row", StripeKind::Row, [](int, int dr) { return dr == 0; }},
        StripeCase{"Column", StripeKind::Column, [](int dc, int) { return dc == 0; }},
        StripeCase{"Cross", StripeKind::Cross, [](int dc, int dr) { return dc == 0 || dr == 0; }},
        StripeCase{"Star", StripeKind::Star,
                   [](int dc, int dr) { return dc == 0 || dr == 0 || dc == dr || dc == -dr; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialsScenario, TheLineIsEatenFromTheFirePointOutwards) {
    Load();
    Special("striped", kMid, kMid)->GetComponent<Striped>()->SetType(StripeKind::Row);
    Grid(Checker);
    Drag(kChain);
    // The ball beside the fire point pops before the one at the wall.
    int nearGone = -1, farGone = -1;
    // Looks after every frame and keeps the first one at which each ball is gone; stops at the far
    // ball, or after 120 frames.
    for (int frame = 0; frame < 120 && farGone < 0; ++frame) {
        Frames(1);
        if (nearGone < 0 && Gone(kMid + 1, kMid)) nearGone = frame;
        if (farGone < 0 && Gone(kCols - 1, kMid)) farGone = frame;
    }
    // Without these checks a near ball that never popped would keep its -1 and pass the comparison
    // below.
    ASSERT_GE(nearGone, 0);
    ASSERT_GE(farGone, 0);
    EXPECT_LT(nearGone, farGone);
}

TEST_F(SpecialsScenario, ABlastThatReachesAnotherStripeFiresItAlongItsOwnPosition) {
    Load();
    Special("striped", kMid, kMid)->GetComponent<Striped>()->SetType(StripeKind::Row);
    // Sits at the end of row 3, inside the first stripe's line. Its own column is 6, so a blast
    // wrongly run along column 3 would show up in the cell check.
    Special("striped", 6, kMid)->GetComponent<Striped>()->SetType(StripeKind::Column);
    Grid(Checker);
    Drag(kChain);
    // Half a second longer than for a single stripe, as the second blast starts only once the
    // first has reached it.
    Seconds(2.5f);
    EXPECT_EQ(fired, 2) << "each stripe fires once";
    ExpectCleared([](int c, int r) { return r == kMid || c == 6; });
}

TEST_F(SpecialsScenario, ALongChainEndingOnAStripeFiresItInsteadOfSwappingIt) {
    Load();
    Special("striped", kMid, kMid)->GetComponent<Striped>()->SetType(StripeKind::Column);
    // Six balls and then the stripe. Column 3 and the path together make 10 cells: seven in the
    // column and three more in row 0.
    const std::vector<std::pair<int, int>> path = {{0, 0},    {1, 0},    {2, 0},      {kMid, 0},
                                                   {kMid, 1}, {kMid, 2}, {kMid, kMid}};
    auto onPath = [&](int c, int r) {
        return std::find(path.begin(), path.end(), std::pair{c, r}) != path.end();
    };
    Grid([&](int c, int r) { return onPath(c, r) ? 0 : (c + r) % 2 + 1; });
    Drag(path);
    Seconds(2.0f);
    EXPECT_EQ(fired, 1);
    ExpectCleared([&](int c, int r) { return c == kMid || onPath(c, r); });
    int stripes = 0;
    // Counts only stripes active in the scene, so idle pooled ones do not matter.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("striped"))
        stripes += g->activeInHierarchy();
    EXPECT_EQ(stripes, 0) << "the fired stripe is not replaced by a new one";
}

TEST_F(SpecialsScenario, TheMulticolorStrikesEveryVisibleBallOfTheChainColour) {
    Load();
    Special("multicolor", kMid, kMid);
    // None of these touches the chain, so the drag cannot collect them and only the multicolor can
    // clear them.
    const std::vector<std::pair<int, int>> zeros = {{0, 0}, {6, 0}, {0, 6}, {6, 6}, {5, 5}};
    Grid([&](int c, int r) {
        for (auto z : zeros)
            if (z == std::pair{c, r}) return 0;
        return Checker(c, r);
    });
    Drag(kChain);
    Seconds(0.5f);
    EXPECT_FALSE(Gone(6, 6)) << "one target every 0.1 s: not all struck yet";
    Seconds(1.5f);
    EXPECT_EQ(fired, 1);
    // Five scattered balls and the three chain cells: 8 go, and the other 41 must stay.
    ExpectCleared([&](int c, int r) {
        for (auto z : zeros)
            if (z == std::pair{c, r}) return true;
        return false;
    });
}

TEST_F(SpecialsScenario, TheSpiralClearsWhatTouchesItAndPushesTheRingAside) {
    Load();
    Special("spiral_bomb", kMid, kMid);
    Grid(Checker);
    Drag(kChain);
    // The ring two cells out is shoved outwards, then springs back.
    MoveWave* ring = At(kMid - 2, kMid)->GetComponent<MoveWave>();
    ASSERT_NE(ring, nullptr);
    float furthest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        // The push moves the ball's first child, not its root. It is brief, so each frame is
        // sampled and the leftmost offset kept.
        furthest = std::min(furthest, ring->transform().GetChild(0)->localPosition().x);
    }
    EXPECT_LT(furthest, -0.2f) << "pushed away from the blast, to the left";
    Seconds(2.0f);
    EXPECT_FALSE(ring->animationGoing);
    EXPECT_NEAR(ring->transform().GetChild(0)->localPosition().x, 0.0f, 1e-4f);
    EXPECT_EQ(fired, 1);
    // The 3 x 3 block around the centre, plus (3, 1) from the chain: 10 cells.
    ExpectCleared([](int c, int r) { return std::abs(c - kMid) <= 1 && std::abs(r - kMid) <= 1; });
}

TEST_F(SpecialsScenario, TheSpiralSparesAMulticolorBesideIt) {
    Load();
    Special("spiral_bomb", kMid, kMid);
    Special("multicolor", kMid + 1, kMid);
    Grid(Checker);
    Drag(kChain);
    Seconds(2.0f);
    // This cell lies within the block the spiral clears. The ball mirrored at (2, 3) shows that
    // the blast did happen.
    EXPECT_FALSE(Gone(kMid + 1, kMid));
    EXPECT_TRUE(Gone(kMid - 1, kMid));
}

struct ObstacleCase {
    const char* name;
    const char* templatePath;
};

class ObstacleKnocks : public SpecialsScenario,
                       public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleKnocks, ARowBlastBesideItKnocksIt) {
    // The obstacle sits on the cell above the far end of the row.
    const Vector2 at = Cell(0, kMid + 1);
    Load(json::array({{{"template", GetParam().templatePath},
                       {"name", "Obstacle"},
                       {"position", {at.x, at.y}}}}));
    // Entering the obstacle in `cells` makes Grid leave its position free of a ball.
    cells[{0, kMid + 1}] = GameObject::FindByName("Obstacle");
    auto* obstacle = cells[{0, kMid + 1}]->GetComponent<IDestroyableComponent>();
    Special("striped", kMid, kMid)->GetComponent<Striped>()->SetType(StripeKind::Row);
    Grid(Checker);
    // Rules out an obstacle that starts out destroyed, which would pass the final check without
    // any blast.
    ASSERT_FALSE(obstacle->destroyed);
    Drag(kChain);
    Seconds(2.0f);
    EXPECT_TRUE(obstacle->destroyed);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ObstacleKnocks,
                         ::testing::Values(ObstacleCase{"Box", "Prefabs/Specials/NestedBoxSmall"},
                                           ObstacleCase{"KeyHolder", "Prefabs/Specials/KeyHolder"},
                                           ObstacleCase{"Wire", "Prefabs/Specials/Wire"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialsScenario, TheLightOfALineStopsAtTheBoardsEdge) {
    Load();
    Special("striped", kMid, kMid)->GetComponent<Striped>()->SetType(StripeKind::Row);
    Grid(Checker);
    Drag(kChain);
    Seconds(0.25f);  // the band has grown past the board and not yet faded
    GameObject* beam = nullptr;
    // Beams that are not active are passed over, since they are not being shown.
    for (GameObject* g : GameObject::FindGameObjectsWithTag(Striped::kLineEffectTag))
        if (g->activeInHierarchy()) beam = g;
    ASSERT_NE(beam, nullptr);
    const auto* band = beam->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(band, nullptr);
    // The walls are 9 units apart, so only a wider band puts the clipping to the test.
    ASSERT_GT(band->bounds().size.x, 10.0f) << "unclipped, the band is wider than the board";
    // The board's walls are at x = -4.5 and 4.5 (SpecialsBoard).
    const float left = Camera::main()->WorldToScreenPoint({-4.5f, 0, 0}).x;
    const float right = Camera::main()->WorldToScreenPoint({4.5f, 0, 0}).x;
    const DrawList& list = RenderSystem::lastDrawList();
    // Starts inverted: if no draw item comes from the band, `lo` stays above `hi` and the check
    // after the loop fails.
    float lo = 1e9f, hi = -1e9f;
    for (const DrawItem& item : list.items()) {
        if (item.source != band) continue;
        for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
            const float x = list.vertices()[item.firstVertex + i].x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    ASSERT_LE(lo, hi) << "the band is drawn";
    // Each end may overshoot its wall by half a screen unit or fall short by one.
    EXPECT_GE(lo, left - 0.5f);
    EXPECT_LE(hi, right + 0.5f);
    EXPECT_LE(lo, left + 1.0f) << "it reaches the left wall";
    EXPECT_GE(hi, right - 1.0f) << "it reaches the right wall";
}

struct FlowerCase {
    const char* name;
    ItemsTypes kind;
    int gone;  ///< cells emptied: the chain, and the flower's target
};

class FlowerBalls : public SpecialsScenario, public ::testing::WithParamInterface<FlowerCase> {};

TEST_P(FlowerBalls, AFlowerBallSendsAFlowerToAnotherBallWhenItPops) {
    Load();
    // Hides the file-level InChain's role here: this chain runs along row 0 and contains no
    // special.
    auto inChain = [](int c, int r) { return r == 0 && c <= 2; };
    Grid([&](int c, int r) { return inChain(c, r) ? 0 : (c + r) % 2 + 1; });
    // Done after Grid, which creates the ball. It is the middle of the chain, so it pops with the
    // other two.
    At(1, 0)->GetComponent<Item>()->SetCurrentType(GetParam().kind);
    Drag({{0, 0}, {1, 0}, {2, 0}});
    Seconds(0.3f);
    int flying = 0;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("flower"))
        if (auto* f = g->GetComponent<FlowerFly>(); f && g->activeInHierarchy() && f->flying())
            ++flying;
    // The chain accounts for 3 cells, so one flower is expected in the air for Flower (4 - 3) and
    // none for Plain.
    EXPECT_EQ(flying, GetParam().gone - 3);
    Seconds(3.0f);
    int gone = 0;
    // Counts emptied cells instead of naming them, because the test does not fix which ball the
    // flower picks.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            gone += Gone(c, r);
    EXPECT_EQ(gone, GetParam().gone);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlowerBalls,
                         ::testing::Values(FlowerCase{"Flower", ItemsTypes::FLOWER, 4},
                                           FlowerCase{"Plain", ItemsTypes::NONE, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
