#pragma once
// The map controller: one per map scene. It lays out one marker per level along a winding path,
// shows each level's stars and lock from the stored results, places the avatar on the latest
// level reached (walking it there after a win), keeps the camera on it, and turns a selected
// level into the LevelSelected event that the play-scene front door answers with the pre-level
// menu.
//
// A level is locked while the level before it has no star. The walk after a win always starts at
// the marker before the latest level, wherever the avatar stood.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "map/IMapProgressManager.h"
#include "map/LevelReachedEventArgs.h"

class MapLevel;
class WaypointsMover;

enum class TranslationType { Teleportation = 0, Walk = 1 };
enum class StarsType { Separated = 0, Solid = 1 };

class LevelsMap : public engine::Component {
  public:
    using LevelEvent = engine::Event<LevelsMap*, const LevelReachedEventArgs&>;
    using ReachedLevelEvent = std::function<void(int number)>;

    /// A level that is not locked was selected.
    static inline LevelEvent LevelSelected;
    /// The avatar arrived at a level (end of a walk, or a teleport that is not quiet).
    static inline LevelEvent LevelReached;
    /// Called at the end of a walk only.
    static inline ReachedLevelEvent OnLevelReached;

    /// Distance between two markers along the map, world units.
    static constexpr float kLevelSpacing = 4.6f;
    /// How far the path swings to each side.
    static constexpr float kPathSwing = 2.7f;

    bool IsGenerated = false;
    ::WaypointsMover* WaypointsMover = nullptr;
    MapLevel* CharacterLevel = nullptr;
    ::TranslationType TranslationType = ::TranslationType::Teleportation;
    bool IsClickEnabled = true;
    bool IsConfirmationEnabled = false;

    static LevelsMap* instance() { return _instance; }
    static IMapProgressManager& progress();
    /// Replaces the progress store (tests); null restores the stored level results.
    static void OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> store);

    static bool IsLevelLocked(int number);
    /// The highest number among the markers that are open; 0 when there is none.
    int GetLastestReachedLevel();
    /// Puts the map camera over the avatar, inside its bounds.
    void SetCameraToCharacter();
    static void OnLevelSelected(int number);
    static void GoToLevel(int number);
    static void CompleteLevel(int number, int starsCount);
    static void CompleteLevel(int number) { CompleteLevel(number, 1); }
    static void ClearAllProgress();
    static bool GetIsClickEnabled();
    static bool GetIsConfirmationEnabled();

    /// Every marker, by number.
    const std::vector<MapLevel*>& GetMapLevels();
    /// The marker of `number`, or null.
    MapLevel* GetLevel(int number);
    /// The map refresh: markers, avatar, camera.
    void Reset();
    void UpdateMapLevels();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

  private:
    static inline LevelsMap* _instance = nullptr;
    static inline std::unique_ptr<IMapProgressManager> _mapProgressManager;

    void Generate();
    void CheckBrokeTheGame();
    void PlaceCharacterToLastUnlockedLevel();
    void TeleportToLevelInternal(int number, bool isQuietly);
    void WalkToLevelInternal(int number);
    void RaiseLevelReached(int number);

    std::vector<MapLevel*> mapLevels_;
    bool levelsFound_ = false;
    bool started_ = false;
};
