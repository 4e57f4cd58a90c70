// The level map over a progress store of the test's own: which levels are locked, where the
// avatar stands and walks, the drift of the map camera and the numbers on the markers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "map/LevelsMap.h"
#include "map/MapCamera.h"
#include "map/MapLevel.h"
#include "map/MapLevelNumber.h"
#include "map/MossleClick.h"
#include "map/WaypointsMover.h"
#include "session/CrossSceneVariables.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Progress kept in memory, so that the tests neither read nor change saved progress. A level
// without an entry has no stars.
class FakeProgress : public IMapProgressManager {
  public:
    explicit FakeProgress(std::map<int, int> stars) : stars_(std::move(stars)) {}
    int LoadLevelStarsCount(int level) const override {
        // Uses find() because the method is const and operator[] would insert an entry. Clearing a
        // level leaves a 0 behind, which reads the same as no entry.
        auto it = stars_.find(level);
        return it == stars_.end() ? 0 : it->second;
    }
    void SaveLevelStarsCount(int level, int starsCount) override { stars_[level] = starsCount; }
    void ClearLevelProgress(int level) override { stars_[level] = 0; }

  private:
    std::map<int, int> stars_;
};

class LevelsMapTest : public EngineTest {
  protected:
    // The map's events, its callback, the progress manager and the win flag are static and outlive
    // a test. The handlers capture locals by reference, so one left behind would write to
    // variables that are gone. They are removed before the engine is torn down.
    void TearDown() override {
        LevelsMap::OverrideMapProgressManager(nullptr);
        LevelsMap::LevelSelected.Clear();
        LevelsMap::LevelReached.Clear();
        LevelsMap::OnLevelReached = nullptr;
        CrossSceneVariables::win = false;
        Input::ResetForTests();
        EngineTest::TearDown();
    }

    /// A map of `markers` levels (numbers 1..markers unless `numbers` is given) over `stars`.
    LevelsMap* Build(std::map<int, int> stars, int markers, std::vector<int> numbers = {}) {
        // Set before the map exists, so that the map never reads any other store.
        LevelsMap::OverrideMapProgressManager(std::make_unique<FakeProgress>(std::move(stars)));
        // With `numbers` given, `markers` is ignored, which allows maps with gaps. Zero markers
        // and no numbers give an empty map.
        if (numbers.empty())
            for (int n = 1; n <= markers; ++n)
                numbers.push_back(n);
        GameObject* root = GameObject::Create("LevelsMap");
        auto* map = root->AddComponent<LevelsMap>();
        map->TranslationType = TranslationType::Walk;
        // Markers stand 4 units apart in height, level 1 at y = 4 and level 2 at y = 8, so the
        // avatar's y tells which level it is at.
        for (int n : numbers)
            MapLevel::Create(root, n, {0, static_cast<float>(n) * 4, 0});
        GameObject* avatar = GameObject::Create("Mossle", root);
        map->WaypointsMover = avatar->AddComponent<WaypointsMover>();
        // No frame runs in Build(), so a test can still set flags and handlers before the map
        // starts.
        map->IsGenerated = true;
        return map;
    }

    Vector3 Pivot(LevelsMap* map, int n) { return map->GetLevel(n)->PathPivotPosition(); }
    Vector3 Avatar(LevelsMap* map) { return map->WaypointsMover->transform().position(); }
};

// The vector counts from 0, so locked[0] is level 1. `latest` is the level where the avatar
// belongs.
struct LockCase {
    std::string name;
    std::map<int, int> stars;
    std::vector<bool> locked;  ///< levels 1..5
    int latest;
};

class LockRule : public LevelsMapTest, public testing::WithParamInterface<LockCase> {};

TEST_P(LockRule, ALevelOpensOnceTheOneBeforeHasAStar) {
    const LockCase& c = GetParam();
    LevelsMap* map = Build(c.stars, 5);
    // Refreshes the markers at once, without waiting for the map's first frame.
    map->Reset();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(LevelsMap::IsLevelLocked(n), c.locked[n - 1]) << "level " << n;
        MapLevel* marker = map->GetLevel(n);
        EXPECT_EQ(marker->IsLocked, c.locked[n - 1]);
        EXPECT_EQ(marker->Lock->activeSelf(), c.locked[n - 1]);
        const int stars = c.stars.contains(n) ? c.stars.at(n) : 0;
        // The first star shows from one star on and the third from three, so a level with two
        // stars shows the first but not the third.
        EXPECT_EQ(marker->Star1->activeSelf(), stars > 0);
        EXPECT_EQ(marker->Star3->activeSelf(), stars > 2);
    }
    EXPECT_EQ(map->GetLastestReachedLevel(), c.latest);
}

// In the gap case level 2 has no star, so 3 is locked although it has three itself. Its stars open
// 4, and 5 stays locked because 4 has none. The latest is then 4, the highest open level, not the
// last one before the gap. With all five passed it stays 5, as there is no sixth.
INSTANTIATE_TEST_SUITE_P(
    Progress, LockRule,
    testing::Values(LockCase{"FirstStart", {}, {false, true, true, true, true}, 1},
                    LockCase{"TwoPassed", {{1, 3}, {2, 1}}, {false, false, false, true, true}, 3},
                    LockCase{"AGapKeepsTheNextLocked",
                             {{1, 2}, {3, 3}},
                             {false, false, true, false, true},
                             4},
                    LockCase{"AllPassed",
                             {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
                             {false, false, false, false, false},
                             5}),
    [](const testing::TestParamInfo<LockCase>& i) { return i.param.name; });

// When `walks` is false, `from` and `to` are the same level and no arrival is reported.
struct WalkCase {
    std::string name;
    bool won;
    std::map<int, int> stars;
    int from;  ///< where the avatar stands at once
    int to;    ///< where it ends
    bool walks;
};

class AvatarWalk : public LevelsMapTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(AvatarWalk, TheAvatarReachesTheLatestLevel) {
    const WalkCase& c = GetParam();
    // Set before the first frame, because the map decides on its start whether the avatar walks or
    // just stands.
    CrossSceneVariables::win = c.won;
    LevelsMap* map = Build(c.stars, 8);
    std::vector<int> reached, arrived;
    // The event and the plain callback are recorded apart, as both have to report a walk's end
    // exactly once.
    LevelsMap::LevelReached.Subscribe(
        [&](LevelsMap*, const LevelReachedEventArgs& e) { reached.push_back(e.Number); });
    LevelsMap::OnLevelReached = [&](int n) { arrived.push_back(n); };
    Frames(1);  // the map refreshes when it starts
    EXPECT_EQ(map->WaypointsMover->isRunning(), c.walks);
    // The walk may already have moved a little in this frame, hence the wide tolerance; it is
    // still far below the distance between two markers.
    EXPECT_NEAR(Avatar(map).y, Pivot(map, c.from).y, 0.2f);
    Frames(70);  // a walk takes one second
    EXPECT_FALSE(map->WaypointsMover->isRunning());
    EXPECT_NEAR(Avatar(map).y, Pivot(map, c.to).y, 1e-3f);
    EXPECT_EQ(map->CharacterLevel, map->GetLevel(c.to));
    EXPECT_EQ(arrived, c.walks ? std::vector<int>{c.to} : std::vector<int>{});
    EXPECT_EQ(reached, c.walks ? std::vector<int>{c.to} : std::vector<int>{});
}

// In the replay, levels 1 to 6 have stars, so 7 is the latest and the walk starts at 6, whichever
// level was played. Without a win the avatar is put on the latest level at once: stars on 1 and 2
// place it on 3.
INSTANTIATE_TEST_SUITE_P(
    Arrivals, AvatarWalk,
    testing::Values(WalkCase{"FirstStartStandsOnLevelOne", false, {}, 1, 1, false},
                    WalkCase{"FirstWinWalksOneToTwo", true, {{1, 1}}, 1, 2, true},
                    WalkCase{"AReplayWalksFromTheLevelBeforeTheLatest",
                             true,
                             {{1, 3}, {2, 3}, {3, 1}, {4, 2}, {5, 1}, {6, 1}},
                             6,
                             7,
                             true},
                    WalkCase{"NoWinStandsOnTheLatest", false, {{1, 3}, {2, 3}}, 3, 3, false}),
    [](const testing::TestParamInfo<WalkCase>& i) { return i.param.name; });

// The map has markers 2 and 3, and a walk to 2 would have to start at 1. The avatar is placed on 2
// directly, and the arrival is still reported, so code waiting for it goes on.
TEST_F(LevelsMapTest, AWalkWithoutItsStartingMarkerPlacesTheAvatarAtOnce) {
    LevelsMap* map = Build({{1, 2}}, 0, {2, 3});
    std::vector<int> arrived;
    LevelsMap::OnLevelReached = [&](int n) { arrived.push_back(n); };
    LevelsMap::GoToLevel(2);
    EXPECT_FALSE(map->WaypointsMover->isRunning());
    EXPECT_NEAR(Avatar(map).y, Pivot(map, 2).y, 1e-3f);
    EXPECT_EQ(arrived, std::vector<int>{2});
}

TEST_F(LevelsMapTest, ALockedLevelIsNeitherSelectedNorReached) {
    // Without any stars just level 1 is open, so 3 is locked.
    LevelsMap* map = Build({}, 3);
    Frames(1);
    int selected = 0;
    LevelsMap::LevelSelected.Subscribe([&](LevelsMap*, const LevelReachedEventArgs&) { ++selected; });
    LevelsMap::OnLevelSelected(3);
    // Long enough for a whole walk, so an event that came late, on arrival, would be counted as
    // well.
    Frames(70);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(map->CharacterLevel, map->GetLevel(2)) << "the walk stops at its start";
    EXPECT_NEAR(Avatar(map).y, Pivot(map, 1).y, 1e-3f);
}

// Level numbers start at 1, so 0 can stand for no level. The tap handler has to cope with that
// answer instead of looking up a marker.
TEST_F(LevelsMapTest, AnEmptyMapHasNoLatestLevelAndTheAvatarTapDoesNothing) {
    LevelsMap* map = Build({}, 0);
    map->WaypointsMover->gameObject()->AddComponent<MossleClick>();
    Frames(1);
    EXPECT_EQ(map->GetLastestReachedLevel(), 0);
    int selected = 0;
    LevelsMap::LevelSelected.Subscribe([&](LevelsMap*, const LevelReachedEventArgs&) { ++selected; });
    MossleClick::Instance->OnAvatarClick();
    EXPECT_EQ(selected, 0);
}

TEST_F(LevelsMapTest, CompletingKeepsTheBestStarsAndRefusesBadCounts) {
    // The star on level 4 keeps level 5 open, and level 2 starts without any.
    LevelsMap* map = Build({{1, 1}, {4, 1}, {5, 3}}, 5);
    Frames(1);
    // Two stars are fewer than the stored three, so the three stay.
    LevelsMap::CompleteLevel(5, 2);
    EXPECT_EQ(LevelsMap::progress().LoadLevelStarsCount(5), 3);
    // A count of 0 is refused and stores nothing.
    LevelsMap::CompleteLevel(2, 0);
    EXPECT_EQ(LevelsMap::progress().LoadLevelStarsCount(2), 0);
    LevelsMap::CompleteLevel(2, 2);
    EXPECT_EQ(LevelsMap::progress().LoadLevelStarsCount(2), 2);
    // Level 2 now has stars, so 3 opens. No frame has run since, so CompleteLevel() itself must
    // refresh the markers.
    EXPECT_FALSE(map->GetLevel(3)->IsLocked) << "the markers refresh";
}

struct NameCase {
    std::string name;
    std::string objectName;
    int number;
};

// The parsing is a static function of two values, so these cases need no engine fixture.
class MarkerLabel : public testing::TestWithParam<NameCase> {};

// 7 is the fallback passed in; no case has that number in its name, so a result of 7 can only be
// the fallback.
TEST_P(MarkerLabel, TheNumberComesFromTheMarkersName) {
    EXPECT_EQ(MapLevelNumber::NumberFromName(GetParam().objectName, 7), GetParam().number);
}

// Each "Level" is removed and the rest must be a number as a whole. "Level3Level" leaves "3",
// while "Level4+" leaves "4+" and gives the fallback rather than 4.
INSTANTIATE_TEST_SUITE_P(Names, MarkerLabel,
                         testing::Values(NameCase{"Plain", "Level12", 12},
                                         NameCase{"EveryLevelRemoved", "Level3Level", 3},
                                         NameCase{"NoDigitsFallsBack", "Level", 7},
                                         NameCase{"OtherWordsFallBack", "LevelTwo", 7},
                                         NameCase{"TrailingSignFallsBack", "Level4+", 7}),
                         [](const testing::TestParamInfo<NameCase>& i) { return i.param.name; });

// Needs no map: the camera moves by touch input and its bounds alone.
class MapCameraTest : public LevelsMapTest {
  protected:
    void SetUp() override {
        LevelsMapTest::SetUp();
        // Drops touches left from before, so the first injected one starts a new drag.
        Input::ResetForTests();
        InputSystem::Ensure();
        GameObject* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        cam = g->AddComponent<Camera>();
        cam->orthographicSize = 5;
        g->transform().SetPosition({0, 0, -10});
        mapCamera = g->AddComponent<MapCamera>();
        // Bounds so wide that they cannot stop the drift; the test of the bounds narrows them
        // itself.
        mapCamera->boundsCenter = {0, 0};
        mapCamera->boundsExtents = {100, 100};
        // Lets the components start before any touch arrives.
        Frames(1);
    }
    /// A quick upward drag, released.
    void Fling() {
        // One step per frame with the same touch id, so each frame sees a single change. The
        // finger moves 60 units up in one frame and is lifted where it stopped, so the release
        // adds no movement of its own.
        Input::InjectTouchBegan(1, {300, 300});
        Frames(1);
        Input::InjectTouchMoved(1, {300, 360});
        Frames(1);
        Input::InjectTouchEnded(1, {300, 360});
        Frames(1);
    }
    Camera* cam = nullptr;
    MapCamera* mapCamera = nullptr;
};

TEST_F(MapCameraTest, AReleasedDragDriftsOnAndSlowsDown) {
    Fling();
    // Taken after the release, so the changes that follow are drift and not dragging.
    const float afterDrag = mapCamera->transform().position().y;
    Frames(1);
    const float drift1 = mapCamera->transform().position().y - afterDrag;
    Frames(1);
    // The movement of the second frame alone. With positions of -1, -1.5 and -1.8 the drifts are
    // -0.5 and -0.3; both point down, and the negated values compare their sizes.
    const float drift2 = mapCamera->transform().position().y - afterDrag - drift1;
    EXPECT_LT(drift1, 0.0f) << "the map follows the finger: dragged up, the view goes down";
    EXPECT_LT(drift2, 0.0f);
    EXPECT_LT(-drift2, -drift1);
}

TEST_F(MapCameraTest, ALongFrameStopsTheDriftInsteadOfReversingIt) {
    Fling();
    const float before = mapCamera->transform().position().y;
    // Half a second of slowing down in one step is more than the speed that is left. Without a
    // stop at zero the speed would change sign and the map would run back.
    Engine::Frame(0.5f);
    EXPECT_FLOAT_EQ(mapCamera->transform().position().y, before);
    // The speed must be gone for good and not just skipped for the long frame.
    Frames(5);
    EXPECT_FLOAT_EQ(mapCamera->transform().position().y, before);
}

TEST_F(MapCameraTest, TheViewStaysInsideTheBounds) {
    mapCamera->boundsExtents = {6, 8};
    mapCamera->SetPosition({50, -50});
    const Vector3 p = mapCamera->transform().position();
    // The lowest edge of the bounds is at -8 and the view reaches 5 below its centre, so the
    // centre stops at -3 instead of -50.
    EXPECT_FLOAT_EQ(p.y, -8.0f + cam->orthographicSize);
    // Just an upper limit, because half the width of the view depends on the screen's proportions.
    EXPECT_LE(p.x, 6.0f);
    // The clamp works in the plane and must keep the camera's distance from the map.
    EXPECT_FLOAT_EQ(p.z, -10.0f);
}

}  // namespace
