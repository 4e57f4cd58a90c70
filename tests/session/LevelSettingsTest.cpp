/*
 * Exercises LevelSettings as a scene component: scanning the walls for borders and a path,
 * building the board fill and its mask, and loading the level asset that belongs to the scene. The
 * base fixture starts each test in an empty scene and builds boards from an outline, with physics
 * synced before any scan. The later fixture adds levels and scenes to cover loading by scene name
 * or by number. Those tests share the static LevelSettings::Instance, which follows the most
 * recently added loader.
 */
#include "session/LevelSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteMask.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class LevelSettingsTest : public EngineTest {
  protected:
    // The base fixture comes first, then the assets, because the scene load at the end needs its
    // file to exist.
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("Scenes/empty.json", R"({"objects": []})");
        WriteAsset("Settings/GameSettingsScriptable.json", R"({"levelColor": "#0B3F47C8"})");
        SceneManager::LoadSceneNow("empty");
    }
    // Leaves the test's scene before the base fixture is torn down, the reverse of the order in
    // SetUp.
    void TearDown() override {
        SceneManager::LoadSceneNow("empty");
        EngineTest::TearDown();
    }

    /// A board on the wall layer whose outline (in its own space) is `points`.
    LevelSettings* Board(std::vector<Vector2> points, Vector3 position = {}) {
        GameObject* g = GameObject::Create("Board");
        g->SetLayer(LayerMask::NameToLayer("Border"));
        g->transform().SetPosition(position);
        g->AddComponent<EdgeCollider2D>()->SetPoints(std::move(points));
        auto* art = g->AddComponent<LineRenderer>();
        art->SetSortingLayerName("Level");
        art->SetSortingOrder(3);
        auto* settings = g->AddComponent<LevelSettings>();
        // The collider was just created and placed, so its position is pushed to physics here; a
        // test can then scan for walls without running a frame.
        Physics2D::SyncTransforms();
        return settings;
    }
};

// The fifth point repeats the first because an edge collider is an open chain of segments; without
// it the left wall would be missing.
std::vector<Vector2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

struct ScanCase {
    std::string name;
    std::vector<Vector2> outline;
    Vector3 position;
    /// The walls are a cup 5.05 high instead of the outline (which then stands on no wall).
    bool lowCup;
    size_t rows;
    // World height of the lowest row, 0.1 above the foot of the board: 0.1 for a board at y = 0,
    // 5.1 for one raised by 5.
    float firstRowY;
    std::vector<Vector2> path;
};

class LevelSettingsScan : public LevelSettingsTest, public testing::WithParamInterface<ScanCase> {};

// A board 9.95 high is scanned at t = 0.1 ... 9.9 (99 rows); the path keeps rows 0 and 50. The
// first path point eases in from x = 0 while its row is below y = 1.
TEST_P(LevelSettingsScan, RowsAndPathPoints) {
    const ScanCase& c = GetParam();
    LevelSettings* board = Board(c.outline, c.position);
    if (c.lowCup) {
        // Off the wall layer the outline no longer counts as a wall, yet it still spans 9.95, so
        // the upper rows are scanned and find nothing.
        board->gameObject()->SetLayer(LayerMask::NameToLayer("Default"));
        GameObject* cup = GameObject::Create("Cup");
        cup->SetLayer(LayerMask::NameToLayer("Border"));
        cup->AddComponent<EdgeCollider2D>()->SetPoints({{2, 5.05f}, {2, 0}, {8, 0}, {8, 5.05f}});
        Physics2D::SyncTransforms();
    }
    std::vector<Vector2> right;
    std::vector<Vector2> left = board->GetBorders(right);
    // Both counts are fatal checks, since the loop below indexes the two lists together and
    // front() needs a row.
    ASSERT_EQ(left.size(), c.rows);
    ASSERT_EQ(right.size(), c.rows);
    EXPECT_NEAR(left.front().y, c.firstRowY, 1e-4f);
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_NEAR(left[i].x, 2 + c.position.x, 1e-3f) << "row " << i;
        EXPECT_NEAR(right[i].x, 8 + c.position.x, 1e-3f) << "row " << i;
        EXPECT_FLOAT_EQ(left[i].y, right[i].y);
    }
    std::vector<Vector2> path = board->GetPathCollider();
    ASSERT_EQ(path.size(), c.path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, c.path[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(path[i].y, c.path[i].y, 1e-3f) << "point " << i;
    }
}

// Row i lies 0.1 + 0.1 * i above the foot, so row 50 is at 5.1. The middle between walls at 2 and
// 8 is 5; at y = 0.1 the easing leaves a tenth of it, 0.5. The raised board starts at y = 5.1,
// past the easing, and keeps x = 5. The cup has rows 0.1 to 5.0, which is 50, so row 50 does not
// exist and the path has one point.
INSTANTIATE_TEST_SUITE_P(
    Boards, LevelSettingsScan,
    testing::Values(
        ScanCase{"high9_95", Box(2, 0, 8, 9.95f), {}, false, 99, 0.1f, {{0.5f, 0.1f}, {5, 5.1f}}},
        ScanCase{
            "raised", Box(2, 0, 8, 9.95f), {0, 5, 0}, false, 99, 5.1f, {{5, 5.1f}, {5, 10.1f}}},
        // No wall above y = 5.05: those rows are skipped and the path ends lower.
        ScanCase{"wallsEndHalfway", Box(2, 0, 8, 9.95f), {}, true, 50, 0.1f, {{0.5f, 0.1f}}}),
    [](const testing::TestParamInfo<ScanCase>& i) { return i.param.name; });

TEST_F(LevelSettingsTest, AddMorePointsSplitsOnlyLongSegmentsAndDropsTheLastPoint) {
    LevelSettings* board = Board(Box(0, 0, 1, 1), {10, 20, 0});
    std::vector<Vector2> out = board->AddMorePoints({{0, 0}, {3, 0}, {3, 2500}, {0, 2500}});
    // Each segment contributes its start, moved by the board's position (10, 20). The 2500 long
    // side also gains points 1000 and 2000 along it, giving y = 1020 and 2020. The end of the last
    // segment, (0, 2500), is not emitted.
    std::vector<Vector2> expected = {{10, 20}, {13, 20}, {13, 1020}, {13, 2020}, {13, 2520}};
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x, expected[i].x, 1e-2f) << i;
        EXPECT_NEAR(out[i].y, expected[i].y, 1e-2f) << i;
    }
}

TEST_F(LevelSettingsTest, RectVerticesFollowScaleAndPosition) {
    GameObject* g = GameObject::Create("Reference");
    g->transform().SetPosition({1, 2, 0});
    g->transform().SetLocalScale({2, 3, 1});
    // Points are scaled, then moved: (-1, 0) becomes (-1, 2), (2, 1) becomes (5, 5) and (0, -2)
    // becomes (1, -4). The rectangle starts at the smallest x and y, (-1, -4), and measures 6 by
    // 9.
    Rect r = LevelSettings::GetRectVertices({{-1, 0}, {2, 1}, {0, -2}}, g->transform());
    EXPECT_FLOAT_EQ(r.x, -1);
    EXPECT_FLOAT_EQ(r.y, -4);
    EXPECT_FLOAT_EQ(r.width, 6);
    EXPECT_FLOAT_EQ(r.height, 9);
}

TEST_F(LevelSettingsTest, TheBoardFillCoversTheOutlineAndTheMaskClipsToItWithoutWater) {
    LevelSettings* board = Board(Box(-2, 0, 2, 6));
    Frames(1);  // Start: no water in the scene, and still the clip (the stripe beams use it)
    GameObject* mask = GameObject::FindIncludingInactive("WaterMask Water");
    ASSERT_NE(mask, nullptr);
    auto* fill = mask->GetComponent<PolygonRenderer>();
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->enabled());
    EXPECT_TRUE(mask->GetComponent<SpriteMask>()->enabled());
    // Layer and order match those Board gave the outline's LineRenderer, so the fill draws where
    // the outline art would have.
    EXPECT_EQ(fill->sortingLayerName(), "Level");
    EXPECT_EQ(fill->sortingOrder(), 3);
    EXPECT_EQ(fill->color(), board->gameSetting.levelColor);
    EXPECT_FALSE(board->GetComponent<LineRenderer>()->enabled()) << "outline art stays on";
    float area = 0;
    const auto& v = fill->vertices();
    const auto& t = fill->triangles();
    ASSERT_EQ(t.size() % 3, 0u);
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector2 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // Half the absolute cross product is a triangle's area whatever its winding. A gap lowers
        // the sum and an overlap raises it, so a 4 by 6 box must give 24.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    EXPECT_NEAR(area, 24.0f, 1e-3f);

    // The water's own call reuses the object and keeps the clip on.
    GameObject* again = board->CreateBorderMask("Water", false, true);
    // The same object must come back, as the fill and mask are looked up by name and a second one
    // would leave a stale clip behind.
    EXPECT_EQ(again, mask);
    EXPECT_FALSE(fill->enabled());
    EXPECT_TRUE(mask->GetComponent<SpriteMask>()->enabled());
    EXPECT_EQ(mask->GetComponent<SpriteMask>()->triangles(), t);
}

// Each level's Collect equals its number, which shows which asset was loaded. Level 2 has an asset
// but no scene, and level 7 a scene but no asset.
class LevelSettingsAssets : public LevelSettingsTest {
  protected:
    void SetUp() override {
        LevelSettingsTest::SetUp();
        WriteAsset("Levels/level15.json", R"({"Collect": 15})");
        WriteAsset("Levels/level2.json", R"({"Collect": 2})");
        WriteAsset("Scenes/level15.json", R"({"objects": [{"name": "Board",
            "components": [{"type": "LevelSettings"}]}]})");
        WriteAsset("Scenes/level7.json", R"({"objects": [{"name": "Board",
            "components": [{"type": "LevelSettings"}]}]})");
    }
};

TEST_F(LevelSettingsAssets, TheSceneNamesItsLevelAndANumberOverridesIt) {
    SceneManager::LoadSceneNow("level15");
    ASSERT_NE(LevelSettings::Instance, nullptr);
    // Fatal, because the next line dereferences the asset and a failed load leaves it empty.
    ASSERT_TRUE(LevelSettings::Instance->LevelScriptable);
    EXPECT_EQ(LevelSettings::Instance->LevelScriptable->Collect, 15);
    EXPECT_EQ(LevelSettings::Instance->loadedLevel, 15);

    LevelSettings::Instance->LoadLevel(2);
    ASSERT_TRUE(LevelSettings::Instance->LevelScriptable);
    EXPECT_EQ(LevelSettings::Instance->LevelScriptable->Collect, 2);

    LevelSettings::Instance->LoadLevel(15);
    EXPECT_EQ(LevelSettings::Instance->LevelScriptable->Collect, 15);
}

// A failed load does not stop the scene: the component still registers as Instance and keeps the
// error for later reading.
TEST_F(LevelSettingsAssets, AMissingLevelLeavesNoAssetAndNamesTheFile) {
    SceneManager::LoadSceneNow("level7");
    ASSERT_NE(LevelSettings::Instance, nullptr);
    EXPECT_FALSE(LevelSettings::Instance->LevelScriptable);
    EXPECT_NE(std::string(LevelSettings::Instance->loadError().what()).find("level7.json"),
              std::string::npos);
}

TEST_F(LevelSettingsAssets, TheLastLoaderRegistersAndDestroyingItClearsIt) {
    SceneManager::LoadSceneNow("level15");
    LevelSettings* first = LevelSettings::Instance;
    GameObject* other = GameObject::Create("Second");
    auto* second = other->AddComponent<LevelSettings>();
    // No frame has run since AddComponent, so registering and loading must both happen while the
    // component is being added.
    EXPECT_EQ(LevelSettings::Instance, second);
    ASSERT_TRUE(second->LevelScriptable) << "the registered loader loads the scene's level";
    EXPECT_EQ(second->loadedLevel, 15);
    // Destruction is given a frame to take effect. A loader being destroyed may clear Instance
    // only if it is the registered one; otherwise removing the older board would unregister the
    // newer.
    GameObject::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(LevelSettings::Instance, second) << "the older one going leaves it";
    GameObject::Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(LevelSettings::Instance, nullptr);
}

}  // namespace
