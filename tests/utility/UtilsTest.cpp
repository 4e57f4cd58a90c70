#include "utility/Utils.h"

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;
using Utility::Utils;

namespace {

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
    WriteAsset(
        std::string("Scenes/") + c.scene + ".json",
        std::string(R"({"objects": [{"name": "CanvasGlobal", "children": )") + c.children + "}]}");
    SceneManager::LoadSceneNow(c.scene);
    EXPECT_EQ(Utils::CheckConditionToTouchOnMap("CanvasGlobal"), c.blocked);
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
