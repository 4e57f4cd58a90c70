// The potion: hit, it raises the water straight below it, or every water of the level when
// none lies below or the board's wall is in between; then it leaves the board.
#include "specials/Potion.h"

#include <gtest/gtest.h>

#include "board/IDestroyableComponent.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "session/LevelSettings.h"
#include "specials/DiamondFixture.h"
#include "specials/Water.h"

using namespace engine;

namespace {

// Sets up two waters side by side, a potion above and, in one case, a wall between them. Each case
// gives the potion's x, the wall and which waters must rise. The test strikes the potion once,
// reads both heights during the pour, then reads the left one again when the pour has had time to
// end.
struct PotionCase {
    const char* name;
    float potionX;
    bool wallBetween;
    bool leftRises, rightRises;
};

class PotionTest : public DiamondFixture, public ::testing::WithParamInterface<PotionCase> {
  protected:
    /// A water 6 wide and 2 high whose bottom is at (x, -8).
    static RectTransform* MakeWater(const char* name, float x) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition({x, -8, 0});
        auto* rect = g->AddComponent<RectTransform>();
        // With the pivot on the bottom edge the rect grows upwards from y = -8, so its height
        // alone shows the rise.
        rect->SetPivot({0.5f, 0.0f});
        rect->SetSizeDelta({6, 2});
        g->AddComponent<Water>();
        return rect;
    }
};

TEST_P(PotionTest, RaisesTheWaterBelowItElseEveryWater) {
    const PotionCase& c = GetParam();
    StartLevel(kFullPool, 1);
    RectTransform* left = MakeWater("LeftWater", 0);
    RectTransform* right = MakeWater("RightWater", 10);
    // The wall runs at y = -3 from x = -4 to 14, under the potion at y = 0 and over both waters,
    // whose tops start at -6.
    if (c.wallBetween) {
        GameObject* wall = GameObject::Create("Border");
        wall->SetLayer(LayerMask::NameToLayer("Border"));
        wall->AddComponent<EdgeCollider2D>()->SetPoints({{-4, -3}, {14, -3}});
        wall->AddComponent<LevelSettings>();
    }
    GameObject* potion = Lay("Prefabs/Specials/Potion", {c.potionX, 0});
    Frames(2);
    potion->GetComponent<IDestroyableComponent>()->Hit(potion->transform().position(), true, true);
    Seconds(2.0f);
    EXPECT_NEAR(left->rect().height, c.leftRises ? 4.0f : 2.0f, 0.1f);
    EXPECT_NEAR(right->rect().height, c.rightRises ? 4.0f : 2.0f, 0.1f);
    EXPECT_FALSE(potion->activeSelf()) << "the poured potion leaves the board";
    // In total 2 + FillAmount seconds have now passed, longer than a rise of one unit per second
    // needs, so overfilling would show.
    Seconds(Potion::FillAmount);
    EXPECT_NEAR(left->rect().height, c.leftRises ? 2.0f + Potion::FillAmount : 2.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Potion, PotionTest,
                         ::testing::Values(PotionCase{"OverTheWater", 0, false, true, false},
                                           PotionCase{"OverNoWater", 20, false, true, true},
                                           PotionCase{"BehindTheWall", 0, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
