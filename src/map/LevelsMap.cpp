/*
 * Keeps the map's markers, avatar and camera in step with the stored stars. Reset is the central
 * path: UpdateMapLevels first writes stars and locks into the markers, then the avatar is placed
 * from those locks, and the camera is set last from the avatar's position. The static entry points
 * act on the live map through _instance, while the progress store is shared and outlives a single
 * map. Selecting a level raises LevelSelected and, unless confirmation is enabled, moves the
 * avatar by teleport or walk; a completed move ends in RaiseLevelReached.
 */
#include "map/LevelsMap.h"

#include <algorithm>
#include <cmath>

#include "economy/currency/LoadedRecords.h"
#include "economy/dialogs/BrokeTheGameDialog.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "map/MapCamera.h"
#include "map/MapLevel.h"
#include "map/MossleClick.h"
#include "map/UserLevelsProgressManager.h"
#include "map/WaypointsMover.h"
#include "session/CrossSceneVariables.h"
#include "session/LevelScriptable.h"

using namespace engine;
using Core::Currency::LoadedRecords;

PONDLET_REGISTER_COMPONENT(LevelsMap)

namespace {

// Upper limit of the search for level assets.
constexpr int kLastLevelBound = 49999;
constexpr int kDotsBetweenMarkers = 4;

/// Where marker `n` stands: a path that swings gently from side to side as it climbs.
Vector3 MarkerPosition(int n) {
    // Level 1 stands at the origin. Level 2 has k = 1, so x = 2.7 * sin(1.05), about 2.34, and y =
    // 4.6; by level 4 the sine is near zero and the path is back at the middle.
    const float k = static_cast<float>(n - 1);
    return {LevelsMap::kPathSwing * std::sin(k * 1.05f), k * LevelsMap::kLevelSpacing, 0};
}

// Counts level assets without a gap from 1: with levels 1, 2 and 4 present the result is 2.
int LevelAssetCount() {
    for (int n = 1; n <= kLastLevelBound; ++n)
        if (!Resources::Exists(LevelScriptable::ResourcePath(n))) return n - 1;
    return 0;
}

void AddSprite(GameObject* g, const std::string& sprite, const std::string& layer, int order) {
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Load(sprite));
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
}

}  // namespace

void LevelsMap::Serialize(Fields& f) {
    // The enum travels through the fields as an int and is copied back afterwards, which leaves it
    // unchanged if the int was not altered.
    int translation = static_cast<int>(TranslationType);
    f("IsGenerated", IsGenerated)("IsClickEnabled", IsClickEnabled)(
        "IsConfirmationEnabled", IsConfirmationEnabled)("TranslationType", translation);
    TranslationType = static_cast<::TranslationType>(translation);
}

IMapProgressManager& LevelsMap::progress() {
    // Created on first use, which is also how a null override brings the default store back.
    if (!_mapProgressManager) _mapProgressManager = std::make_unique<UserLevelsProgressManager>();
    return *_mapProgressManager;
}

void LevelsMap::OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> store) {
    _mapProgressManager = std::move(store);
}

void LevelsMap::Awake() {
    _instance = this;
    // Searches the children directly and not through GetMapLevels, which would remember the empty
    // list and hide the markers that Generate is about to create.
    if (IsGenerated && gameObject()->GetComponentsInChildren<MapLevel>(true).empty()) Generate();
}

void LevelsMap::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void LevelsMap::OnEnable() {
    // Until Start has run this does nothing, so the first refresh comes from Start and later
    // enables refresh the map again.
    if (started_ && IsGenerated) Reset();
}

void LevelsMap::Start() {
    started_ = true;
    if (IsGenerated) Reset();
}

void LevelsMap::Generate() {
    const int count = LevelAssetCount();
    GameObject* path = GameObject::Create("Path", gameObject());
    // Dots join a marker to the next one, so the last marker starts no link, and a map of one
    // level has none.
    for (int n = 1; n < count; ++n) {
        const Vector3 a = MarkerPosition(n), b = MarkerPosition(n + 1);
        for (int i = 1; i <= kDotsBetweenMarkers; ++i) {
            // Dividing by 5 puts the four dots at 0.2, 0.4, 0.6 and 0.8 of the way, leaving both
            // ends to the markers. The cast keeps this from being an integer division, which would
            // give 0.
            const float t = static_cast<float>(i) / (kDotsBetweenMarkers + 1);
            GameObject* dot = GameObject::Create("Dot", path);
            dot->transform().SetPosition(a + (b - a) * t);
            dot->transform().SetLocalScale({0.55f, 0.55f, 1});
            AddSprite(dot, "Sprites/link_dot", "Level", 5);
        }
    }
    for (int n = 1; n <= count; ++n)
        MapLevel::Create(gameObject(), n, MarkerPosition(n));
    GameObject* avatar = GameObject::Create("Mossle", gameObject());
    avatar->transform().SetLocalScale({1.6f, 1.6f, 1});
    AddSprite(avatar, "Sprites/avatar", "Level", 20);
    WaypointsMover = avatar->AddComponent<::WaypointsMover>();
    avatar->AddComponent<MossleClick>();
}

const std::vector<MapLevel*>& LevelsMap::GetMapLevels() {
    // A flag, not a test for an empty list, so a map without markers is searched once. Markers
    // added after the first call are not picked up.
    if (!levelsFound_) {
        levelsFound_ = true;
        mapLevels_ = gameObject()->GetComponentsInChildren<MapLevel>(true);
        mapLevels_.erase(std::remove(mapLevels_.begin(), mapLevels_.end(), nullptr),
                         mapLevels_.end());
        std::stable_sort(mapLevels_.begin(), mapLevels_.end(),
                         [](MapLevel* a, MapLevel* b) { return a->Number < b->Number; });
    }
    return mapLevels_;
}

MapLevel* LevelsMap::GetLevel(int number) {
    for (MapLevel* level : GetMapLevels())
        if (level->Number == number) return level;
    return nullptr;
}

// Looks at the store and not at the markers, so it also works without a live map. Level 5 is
// locked while level 4 has 0 stars; level 1 is open whatever the store holds.
bool LevelsMap::IsLevelLocked(int number) {
    if (number < 2) return false;
    return progress().LoadLevelStarsCount(number - 1) == 0;
}

// Reads the lock held by the markers, so UpdateMapLevels has to run first for the answer to match
// the store.
int LevelsMap::GetLastestReachedLevel() {
    int latest = 0;
    for (MapLevel* level : GetMapLevels())
        if (!level->IsLocked) latest = std::max(latest, level->Number);
    return latest;
}

void LevelsMap::CheckBrokeTheGame() {
    auto* records = LoadedRecords();
    if (!records) return;
    // The player has run out of levels: with 50 markers, Level 51 sets the flag and Level 50
    // clears it.
    if (static_cast<int>(GetMapLevels().size()) < records->UserPlaying.Level) {
        records->UserPlaying.SetBrokeTheGame(true);
    } else {
        records->UserPlaying.SetBrokeTheGame(false);
        // Forgetting that the dialog was shown lets it appear again the next time the player
        // passes the last level.
        records->Common.SetIsShowBrokeTheGameDialog(false);
    }
}

void LevelsMap::UpdateMapLevels() {
    CheckBrokeTheGame();
    for (MapLevel* level : GetMapLevels())
        level->UpdateState(progress().LoadLevelStarsCount(level->Number),
                           IsLevelLocked(level->Number));
}

void LevelsMap::Reset() {
    UpdateMapLevels();
    auto* records = LoadedRecords();
    if (records && records->UserPlaying.IsBrokeTheGame) {
        // The latest open marker is not used here; the avatar goes to the recorded CurrentLevel,
        // and stays where it is if that level has no marker.
        TeleportToLevelInternal(records->UserPlaying.CurrentLevel, true);
        // The flag is stored before the dialog is shown, so later refreshes do not open it again.
        if (!records->Common.IsShowBrokeTheGameDialog) {
            records->Common.SetIsShowBrokeTheGameDialog(true);
            if (auto* dialog = Core::Common::BrokeTheGameDialog::Instance) dialog->Show();
        }
    } else {
        // Puts the avatar one marker back as the starting point; the code below then brings it to
        // the latest level.
        PlaceCharacterToLastUnlockedLevel();
        const int latest = GetLastestReachedLevel();
        // A walk needs a marker to come from, so level 1 is reached by teleport even after a win.
        if (latest >= 2 && CrossSceneVariables::win) {
            WalkToLevelInternal(latest);
        } else if (latest > 0) {
            TeleportToLevelInternal(latest, true);
        }
    }
    SetCameraToCharacter();
}

void LevelsMap::PlaceCharacterToLastUnlockedLevel() {
    const int latest = GetLastestReachedLevel();
    if (latest <= 0) return;
    // Latest level 7 gives marker 6; levels 1 and 2 both give marker 1.
    TeleportToLevelInternal(latest - 1 < 2 ? 1 : latest - 1, true);
}

void LevelsMap::SetCameraToCharacter() {
    MapCamera* camera = MapCamera::Instance;
    if (!camera || !WaypointsMover) return;
    const Vector3 p = WaypointsMover->transform().position();
    camera->SetPosition({p.x, p.y});
}

void LevelsMap::TeleportToLevelInternal(int number, bool isQuietly) {
    MapLevel* marker = GetLevel(number);
    if (!marker) return;
    // Comes before the lock test, so a locked marker gets the effect as well.
    marker->SetEffect();
    if (marker->IsLocked) {
        Debug::Log("Can't jump to locked level number " + std::to_string(number) + ".");
        return;
    }
    if (WaypointsMover) WaypointsMover->Place(marker->PathPivotPosition());
    CharacterLevel = marker;
    // Quiet moves are the ones Reset makes; they must not announce a level or load its scene.
    if (!isQuietly) RaiseLevelReached(number);
}

void LevelsMap::WalkToLevelInternal(int number) {
    MapLevel* marker = GetLevel(number);
    if (!marker) return;
    marker->SetEffect();
    // The walk starts from the preceding marker. For level 1 there is normally none, which leads
    // to the direct placement below.
    CharacterLevel = GetLevel(number - 1);
    if (marker->IsLocked) {
        Debug::Log("Can't go to locked level number " + std::to_string(number) + ".");
        return;
    }
    auto arrived = [this, number, marker] {
        RaiseLevelReached(number);
        CharacterLevel = marker;
        // Calling an empty std::function throws, hence the test.
        if (OnLevelReached) OnLevelReached(number);
    };
    if (!CharacterLevel || !WaypointsMover) {
        // No marker to start from: the avatar is simply there.
        if (WaypointsMover) WaypointsMover->Place(marker->PathPivotPosition());
        arrived();
        return;
    }
    WaypointsMover->Move(CharacterLevel->PathPivotPosition(), marker->PathPivotPosition(), arrived);
}

void LevelsMap::RaiseLevelReached(int number) {
    MapLevel* marker = GetLevel(number);
    if (!marker) return;
    marker->SetEffect();
    // Loading is requested before the event is raised, and an empty name means the marker has no
    // scene of its own.
    if (!marker->SceneName.empty()) SceneManager::LoadScene(marker->SceneName);
    LevelReached.Invoke(this, LevelReachedEventArgs(number));
}

void LevelsMap::OnLevelSelected(int number) {
    // The lock holds back the event alone. A locked number can still go on to GoToLevel, where the
    // marker's own lock stops the move and logs it.
    if (!LevelSelected.empty() && !IsLevelLocked(number))
        LevelSelected.Invoke(_instance, LevelReachedEventArgs(number));
    // With confirmation enabled the avatar does not move here; GoToLevel has to be called
    // separately.
    if (_instance && _instance->IsConfirmationEnabled) return;
    GoToLevel(number);
}

void LevelsMap::GoToLevel(int number) {
    if (!_instance) return;
    if (_instance->TranslationType == ::TranslationType::Walk) {
        _instance->WalkToLevelInternal(number);
    } else {
        _instance->TeleportToLevelInternal(number, false);
    }
}

void LevelsMap::CompleteLevel(int number, int starsCount) {
    if (IsLevelLocked(number)) {
        Debug::Log("Can't complete locked level " + std::to_string(number) + ".");
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        Debug::Log("Can't complete level " + std::to_string(number) + ". Invalid stars count " +
                   std::to_string(starsCount) + ".");
        return;
    }
    // A worse replay cannot lower a result: 3 stars stored and 2 earned leaves 3.
    progress().SaveLevelStarsCount(number,
                                   std::max(progress().LoadLevelStarsCount(number), starsCount));
    // The result is stored even when no map is live; only the redraw needs one.
    if (_instance) _instance->UpdateMapLevels();
}

void LevelsMap::ClearAllProgress() {
    if (!_instance) return;
    for (MapLevel* level : _instance->GetMapLevels())
        progress().ClearLevelProgress(level->Number);
    // With the stars gone the locks and the avatar's place are out of date, so the whole map is
    // refreshed.
    _instance->Reset();
}

bool LevelsMap::GetIsClickEnabled() {
    return _instance && _instance->IsClickEnabled;
}

bool LevelsMap::GetIsConfirmationEnabled() {
    return _instance && _instance->IsConfirmationEnabled;
}
