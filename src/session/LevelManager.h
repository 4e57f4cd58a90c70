#pragma once
// The session controller: one per scene (the map and every level), published as Instance. It
// holds the session state, the level's limit, score, stars and diamond target, raises the nine
// session events and decides win and loss.
//
// Entering a state is done with SetGameStatus: the new value is stored first, then that state's
// entry action runs. In a level scene the first entry (Map, which goes straight on to
// PrepareGame) happens in Start, once every object of the scene is awake and enabled, so that
// the level loader is registered and the play camera listens for OnEnterGame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "session/BoardSession.h"
#include "session/BoostType.h"
#include "session/BoosterSession.h"
#include "session/CollectStars.h"
#include "session/GameSettingsScriptable.h"
#include "session/GameState.h"
#include "session/GemProduct.h"
#include "session/LIMIT.h"
#include "session/LevelScriptable.h"
#include "session/PreWinSequence.h"
#include "session/Target.h"

class BoostIcon;
class IColorableComponent;
class IHighlightableComponent;
class Item;
class TouchBlocker;

namespace engine {
class AudioClip;
class Image;
}  // namespace engine

/// A parameterless session notification.
using GameStateEvents = engine::Event<>;

class LevelManager : public engine::Component {
  public:
    static LevelManager* Instance;
    /// The level's running score; survives scene loads, reset by PrepareGame.
    static int Score;

    static GameStateEvents OnMapState;      ///< Map entered in the map scene
    static GameStateEvents OnEnterGame;     ///< a level is prepared (PrepareGame in a level scene)
    static GameStateEvents OnLevelLoaded;   ///< WaitForPopup entered: the pre-play panel shows
    static GameStateEvents OnMenuPlay;      ///< the pre-level menu opened on the map
    static GameStateEvents OnMenuComplete;  ///< Win entered, before the win menu opens
    static GameStateEvents OnStartPlay;     ///< play begins: the first entry into Playing
    static GameStateEvents OnWin;           ///< Win entered, after the win menu opened
    static GameStateEvents OnLose;          ///< GameOver entered
    static GameStateEvents OnNextMove;      ///< a move has fallen and settled
    /// Puts the map camera over the avatar; set by the live map.
    static inline std::function<void()> placeMapCamera;

    int currentLevel = 1;
    int lastLevel = 0;  ///< highest level with an unbroken run of assets from 1
    LIMIT limitType = LIMIT::MOVES;
    Target target = Target::SCORE;
    int targetBlocks = 0, TargetCages = 0, TargetBombs = 0;
    int colorLimit = 0;
    int star1 = 0, star2 = 0, star3 = 0;
    int stars = 0;  ///< 0..3, never decreases within a level
    CollectStars starsTargetCount = CollectStars::STAR_1;
    int FailedCost = 0;
    int ExtraFailedMoves = 5;
    int ExtraFailedSecs = 30;
    std::vector<GemProduct> gemsProducts;
    int scoreForItem = 10;
    bool showPopupScores = true;
    int bombTimer = 0;  ///< countdown given to bombs that have none of their own
    int selectedColor = -1;
    std::vector<engine::Ref<Item>> highlightedItems;
    engine::Vector3 lowerDestroyItemPos{0, 100, 0};
    bool IsSkipLevel = false;               ///< developer switch (with --dev): win at once
    std::string EndingObject;               ///< scene to load once the last level is passed
    engine::Ref<engine::GameObject> Level;  ///< root of the play area; its child "Canvas"
    engine::Ref<engine::GameObject> LevelsMap;
    engine::Ref<engine::GameObject> CanvasMap;
    engine::Ref<engine::GameObject> star1Anim, star2Anim, star3Anim;
    std::vector<engine::Ref<engine::GameObject>> gratzWords;
    engine::Ref<engine::GameObject> Canvas;  ///< the level canvas, parent of score popups
    engine::Ref<engine::GameObject> CanvasScore;
    /// The drag lock, on this object in level scenes (added by Start).
    TouchBlocker* touchBlocker = nullptr;
    GameSettingsScriptable GameSettings;

    GameState gameStatus() const { return GameStatus; }
    /// Stores the state, then runs its entry action.
    void SetGameStatus(GameState state);
    int Limit() const { return limit; }
    /// Moves or seconds left; never below 0.
    void SetLimit(int value);
    /// Where the star bar's fill image sits under "LevelUI".
    static constexpr const char* ProgressFillPath = "Canvas/SafeArea/Panel/Panel/ProgressBar/Fill";
    /// The progress bar's fill, Score / star3; 0 while star3 is 0.
    float barFill() const { return barFill_; }
    /// The loaded level's numbers, or null before LoadLevel.
    const LevelScriptable* levelAsset() const;
    /// Why the level scene could not be prepared (names the file and the field); empty when it
    /// was. A run without a player ends on it instead of waiting.
    const std::string& prepareError() const { return prepareError_; }
    /// Diamonds to collect.
    int TotalCollect() const { return totalCollect_; }
    void SetTotalCollect(int value) { totalCollect_ = value; }
    /// Diamonds collected so far.
    int TargetDiamonds() const { return targetDiamonds_; }
    /// A diamond has reached the HUD.
    void AddTargetDiamond() { ++targetDiamonds_; }
    /// Moves made in this level.
    int moveID() const { return moveID_; }
    /// A released chain costs a move.
    void SpendMove();
    /// An item's destroy animation has finished.
    bool itemsHided() const { return itemsHided_; }
    void MarkItemsHided() { itemsHided_ = true; }
    /// The chain item under the finger (none outside a chain and its pop); explosions are
    /// centred on it.
    const engine::Ref<IColorableComponent>& lastDraggedItem() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

    /// Resets the per-level counters, finds the star indicators and loads the level named by
    /// the scene's digits. Throws engine::AssetError naming the file when the scene has no
    /// number or the level cannot be loaded; entering PrepareGame logs that error instead and
    /// leaves the level unprepared.
    void PrepareGame();
    void InitLevel();
    /// Loads level `num` (0 means 1) and takes its limit, colours and star thresholds. Throws
    /// engine::AssetError naming the file when the level asset is missing or malformed.
    void LoadLevel(int num);
    void InitTargets();
    /// On a timed level, restarts the one-second tick.
    void RestartTimer();
    /// Play goes on after running out: ExtraFailedMoves more moves (ExtraFailedSecs more
    /// seconds on a timed level), the music again, state Playing.
    void ContinueWithExtraMoves();
    /// Runs CheckWinLose while Playing or WaitBeforeWin (after a move, after a diamond lands).
    void CheckWin();
    void CheckWinLose();
    void CheckStars();
    void UpdateBar();
    void PopupScore(int value, engine::Vector3 position);
    int GetScoresOfTargetStars() const;
    static void MenuPlayEvent();
    int GetLastLevel() const;
    bool IsLastLevelPassed() const;
    void EnableMap(bool enable);
    void SetupGameCamera();
    void CheckConditionAndShowSuggestRating();

    // ---- the pop sequence (board/PopSequence) ----
    /// Hands the released chain to the pop sequence and starts it (FallingDown).
    void FindMatches();
    /// The pop sequence of the oldest release.
    engine::Routine FallingDown();
    /// Fires the special items gathered in the chain from the item's position.
    void DestroyGatheredExtraItems(IColorableComponent* item);
    /// Places the boosters ticked before the level on the board (session/BoosterSession).
    void SetPreBoosts() { boosters_.SetPreBoosts(); }

    // ---- the pre-win sequence (session/PreWinSequence) ----
    /// A pre-win flower has reached `item`: the item becomes a striped item.
    void OnFlowerLanded(IColorableComponent* item);

    // ---- no possible chain (board/ReshuffleBoard) ----
    /// Registers the in-play hammer button (null takes it away). While none is registered (or
    /// it is gone or switched off) there is no hammer to offer, and a board without chains is
    /// reshuffled.
    static void RegisterHammerIcon(engine::GameObject* icon);
    /// Starts the no-match check (NoMatchesCor).
    void NoMatches();
    engine::Routine NoMatchesCor();
    void ReColorItems();
    std::vector<IColorableComponent*> GetItemsWillChangeSpecificColor(
        const std::vector<IColorableComponent*>& loopItems,
        const std::vector<IColorableComponent*>& visibleItems);
    std::vector<IColorableComponent*> GetItemsAround(engine::Vector2 pos, float r);
    /// After a booster: puts every item of highlightedItems to sleep and empties the list.
    void ClearHighlight(bool boost);
    /// Highlights the in-play button of a booster kind.
    void HighlightBoostIcons(BoostType boostType) { boosters_.HighlightBoostIcons(boostType); }
    /// Takes the highlight off every in-play booster button.
    void UnHighlightBoostIcons() { boosters_.UnHighlightBoostIcons(); }

    // ---- boosters in play (session/BoosterSession) ----
    /// The armed booster's button (the hammer), or null when none is armed.
    BoostIcon* ActivatedBoost() const { return boosters_.ActivatedBoost(); }
    BoostType ActivatedBoostType() const { return boosters_.ActivatedType(); }
    /// Arms a booster, or with null puts the armed one away (spent while Playing).
    void SetActivatedBoost(BoostIcon* value) { boosters_.SetActivatedBoost(value); }
    /// Puts the armed booster away without spending it.
    void UnCheckBoost() { boosters_.UnCheckBoost(); }
    /// The armed booster (the hammer) strikes a tapped item and is spent.
    void UseActivatedBoostOn(IHighlightableComponent* item) { boosters_.UseActivatedBoostOn(item); }
    void LockBoosts() { boosters_.LockBoosts(); }
    void UnLockBoosts() { boosters_.UnLockBoosts(); }
    static void RegisterInGameBoost(BoostIcon* icon) { BoosterSession::RegisterInGameBoost(icon); }
    static void UnregisterInGameBoost(BoostIcon* icon) {
        BoosterSession::UnregisterInGameBoost(icon);
    }

    /// True while an active diamond is flying to the HUD (collected but not yet counted).
    static bool IsDiamondInFlight();
    /// The first run of decimal digits in a scene name ("level12" -> 12); 0 when none.
    static int LevelNumberOf(const std::string& sceneName);

  private:
    void EnterMap();
    void EnterPrepareGame();
    void EnterGameOver();
    void EnterWin();
    void EnterTutorial();
    engine::Routine TimeTick();
    void ApplySettings();
    void HandleDeveloperKeys();
    static bool InMapScene();
    static bool InLevelScene();
    static engine::GameObject* CanvasGlobalChild(const std::string& path);
    static void LogEvent(const std::string& name);

    /// Puts barFill on the star bar's fill image, when the HUD has one.
    void ShowProgress();
    /// Starts the music when it is silent, or stops it.
    static void SetMusicPlaying(bool playing);
    /// Plays clip `index` of a list of the sound manager once; nothing when it has none.
    static void PlayFromList(const std::vector<std::shared_ptr<engine::AudioClip>>& list,
                             size_t index);

    // Hooks into parts of the game that arrive later; each does nothing until its part lands.
    /// The victory pattern of the vibration manager.
    void RunVictoryHaptic();
    /// The out-of-moves offer (buy or watch for extra moves).
    void ShowOutOfMovesOffer();
    /// The in-game tutorial of the level asset's Tutorial number.
    void StartTutorial();
    /// The rating prompt of the play-scene front door.
    void ShowRate();
    /// Puts the map camera over the player's marker (level map).
    void PlaceMapCamera();

    GameState GameStatus = GameState::Map;
    int limit = 0;
    float barFill_ = 0.0f;
    engine::Ref<engine::Image> progressFill_;
    bool startPlayRaised_ = false;
    std::optional<LevelScriptable> levelAsset_;
    std::string prepareError_;
    int totalCollect_ = 0;
    int targetDiamonds_ = 0;
    int moveID_ = 0;
    bool itemsHided_ = false;
    engine::EventToken nextMoveToken_ = 0;
    engine::RoutineHandle timerRoutine_;
    BoardSession board_{*this};
    PreWinSequence preWin_{*this};
    BoosterSession boosters_{*this};
};
