/*
 * Checks helpers that need differing amounts of engine around them. The touch rule is run against
 * scene files written for each case and then loaded, the Monday search is pure date arithmetic
 * over a table, and the delayed calls and position helpers use live objects, with frames stepped
 * by hand where time matters.
 */
#include "utility/Utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;
using Utility::Utils;

namespace {

// One scene to build and the answer expected for it; `scene` is both the asset's file name and the
// name the scene is loaded under.
struct MapTouchCase {
    const char* name;
    const char* scene;
    const char* children;  ///< JSON list of CanvasGlobal's children
    bool blocked;
};

class CheckConditionToTouchOnMapTest : public EngineTest,
                                       public ::testing::WithParamInterface<MapTouchCase> {};

TEST_P(CheckConditionToTouchOnMapTest, BlocksMapTapsOnlyWhileADialogIsOpenOnTheMap) {
    const MapTouchCase& c = GetParam();
    // The asset must exist before the load. Children without an "active" key count as open, so a
    // lone Shop blocks the map.
    WriteAsset(
        std::string("Scenes/") + c.scene + ".json",
        std::string(R"({"objects": [{"name": "CanvasGlobal", "children": )") + c.children + "}]}");
    SceneManager::LoadSceneNow(c.scene);
    EXPECT_EQ(Utils::CheckConditionToTouchOnMap("CanvasGlobal"), c.blocked);
    // A missing canvas gives false even on the map with a dialog open.
    EXPECT_FALSE(Utils::CheckConditionToTouchOnMap("NoSuchObject"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckConditionToTouchOnMapTest,
    ::testing::Values(
        MapTouchCase{"DialogOpenOnMap", "map", R"([{"name": "Shop"}])", true},
        MapTouchCase{"OneOfSeveralOpen", "map",
                     R"([{"name": "Shop", "active": false}, {"name": "Daily"}])", true},
        MapTouchCase{"AllDialogsClosed", "map", R"([{"name": "Shop", "active": false}])", false},
        MapTouchCase{"NoChildren", "map", "[]", false},
        MapTouchCase{"OutsideTheMap", "level1", R"([{"name": "Shop"}])", false}),
    [](const ::testing::TestParamInfo<MapTouchCase>& info) { return info.param.name; });

}  // namespace

namespace {

using namespace std::chrono;

struct MondayCase {
    const char* name;
    year_month_day today;
    year_month_day monday;
};

class GetPreviousMondayTest : public ::testing::TestWithParam<MondayCase> {};

// Both sides become day counts before comparing. In the last row Saturday 2 January 2027 goes back
// five days, over the year's end, to 28 December 2026.
TEST_P(GetPreviousMondayTest, IsTodayOnAMondayElseTheMostRecentOne) {
    EXPECT_EQ(Utils::GetPreviousMonday(sys_days(GetParam().today)), sys_days(GetParam().monday));
}

// The week of Monday 21 December 2026.
INSTANTIATE_TEST_SUITE_P(
    EachWeekday, GetPreviousMondayTest,
    ::testing::Values(MondayCase{"Monday", 2026y / 12 / 21, 2026y / 12 / 21},
                      MondayCase{"Tuesday", 2026y / 12 / 22, 2026y / 12 / 21},
                      MondayCase{"Wednesday", 2026y / 12 / 23, 2026y / 12 / 21},
                      MondayCase{"Thursday", 2026y / 12 / 24, 2026y / 12 / 21},
                      MondayCase{"Friday", 2026y / 12 / 25, 2026y / 12 / 21},
                      MondayCase{"Saturday", 2026y / 12 / 26, 2026y / 12 / 21},
                      MondayCase{"Sunday", 2026y / 12 / 27, 2026y / 12 / 21},
                      MondayCase{"AcrossTheYear", 2027y / 1 / 2, 2026y / 12 / 28}),
    [](const auto& info) { return std::string(info.param.name); });

class DelayedCallTest : public EngineTest {};

TEST_F(DelayedCallTest, DelayThenCallWaitsAndCallThenDelayCallsAtOnce) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Component>();
    int calls = 0;
    owner->StartCoroutine(Utils::DelayThenCallAction([&] { ++calls; }, 0.5f));
    // The null action comes due within the first 20 frames, so this line checks that an empty
    // callback is tolerated and leaves `calls` alone.
    owner->StartCoroutine(Utils::DelayThenCallAction(nullptr, 0.1f));
    EXPECT_EQ(calls, 0);
    Frames(20);
    EXPECT_EQ(calls, 0);
    Frames(20);
    EXPECT_EQ(calls, 1);
    auto h = owner->StartCoroutine(Utils::CallActionThenDelay([&] { ++calls; }, 0.5f));
    // No frame has run since the start: the coroutine's body runs up to its first wait inside
    // StartCoroutine.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Routines::IsRunning(h));
    Frames(40);
    EXPECT_FALSE(Routines::IsRunning(h));
}

TEST_F(DelayedCallTest, PositionsThroughParents) {
    auto* root = GameObject::Create("Root");
    root->transform().SetLocalPosition({1, 2, 0});
    root->transform().SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("Child", root);
    child->transform().SetLocalPosition({3, 0, 0});
    // The parent's scale applies to the child's offset: x is 1 + 2 * 3 = 7. The extra parentheses
    // keep the macro from splitting the braces at their commas.
    EXPECT_EQ(Utils::GetTargetWorldPosition(child->transform()), (Vector3{7, 2, 0}));
    // Here local positions are just added and scale is ignored: x is 1 + 3 = 4.
    EXPECT_EQ(Utils::GetPositionInBaseCanvas(child->transform()), (Vector3{4, 2, 0}));
}

}  // namespace
