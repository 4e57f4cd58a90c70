// The shipped levels, headless, from the scene load to play: the session prepares the level, the
// camera's intro hands it over to Playing with the asset's moves, and the board shows its fill
// and its wooden walls.
#include <gtest/gtest.h>

#include <string>

#include "board/Camera2DFollow.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "session/GeneratorItems.h"
#include "session/LevelManager.h"
#include "session/LevelScriptable.h"
#include "session/LevelSettings.h"
#include "support/LevelTest.h"

using namespace engine;

namespace {

// Runs the same check over ten shipped levels, each paired with whether its camera must scroll.
// The level's asset is loaded separately from the scene, so the moves and target that the session
// reports are compared with the data itself. Once play is reached, the test inspects the built
// board: fill mesh, walls, and the generators' horizontal limits.
struct ShippedLevel {
    int number;
    bool scrolls;
};

class LevelSpine : public LevelTest, public testing::WithParamInterface<ShippedLevel> {};

TEST_P(LevelSpine, ReachesPlayingWithTheLevelsMovesAndShowsTheBoard) {
    const int n = GetParam().number;
    const LevelScriptable asset = LevelScriptable::Load(LevelScriptable::ResourcePath(n));
    ASSERT_NE(LoadLevel("level" + std::to_string(n)), nullptr);
    EXPECT_EQ(lm->currentLevel, n);

    // The moves, camera path and board are read only after this, when the intro has handed over to
    // play.
    ASSERT_NE(StepUntilPlaying(), nullptr);
    EXPECT_EQ(lm->Limit(), asset.Moves);
    EXPECT_EQ(lm->TotalCollect(), asset.Collect);
    ASSERT_NE(Camera2DFollow::Instance, nullptr);
    EXPECT_EQ(Camera2DFollow::Instance->needToScroll, GetParam().scrolls);
    EXPECT_FALSE(Camera2DFollow::Instance->path.empty());

    // The fill is drawn over the whole outline; the outline's own art is off.
    LevelSettings* board = LevelSettings::Instance;
    ASSERT_NE(board, nullptr);
    GameObject* fillObject = GameObject::FindByName("WaterMask Water");
    ASSERT_NE(fillObject, nullptr);
    auto* fill = fillObject->GetComponent<PolygonRenderer>();
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->enabled());
    EXPECT_GT(fill->color().a, 0.0f);
    // A simple outline of n points splits into n - 2 triangles of three indices each. The bound
    // allows one triangle fewer: 12 points need at least 27 indices, where a full split has 30.
    // The size is unsigned, so an outline of under three points wraps to a huge bound and fails.
    EXPECT_GE(fill->triangles().size(), 3 * (board->OutlinePoints().size() - 3));
    EXPECT_FALSE(board->GetComponent<LineRenderer>()->enabled());
    GameObject* walls = GameObject::FindByName("Walls");
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->layer(), LayerMask::NameToLayer("Border"));
    for (auto* rim : walls->GetComponentsInChildren<LineRenderer>()) {
        EXPECT_TRUE(rim->enabled());
        EXPECT_EQ(rim->sortingLayerName(), "Level");
    }

    // Generators found their walls.
    auto generators = GameObject::FindObjectsOfType<GeneratorItems>();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(generators.empty());
    // Strictly less, so a range left with two equal ends fails too.
    for (GeneratorItems* g : generators)
        EXPECT_LT(g->x_limit[0], g->x_limit[1]);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSpine,
                         testing::Values(ShippedLevel{1, false}, ShippedLevel{2, true},
                                         ShippedLevel{3, true}, ShippedLevel{4, true},
                                         ShippedLevel{5, true}, ShippedLevel{6, true},
                                         ShippedLevel{7, true}, ShippedLevel{8, false},
                                         ShippedLevel{9, false}, ShippedLevel{10, true}),
                         [](const testing::TestParamInfo<ShippedLevel>& i) {
                             // Test names must be unique within the suite, so a level number may
                             // appear only once in the list above.
                             return "level" + std::to_string(i.param.number);
                         });

}  // namespace
