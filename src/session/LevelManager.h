#pragma once
// The session controller: one per scene (the map and every level), published as Instance. It
// holds the session state, the level's limit, score, stars and diamond target, raises the nine
// session events and decides win and loss.
//
// Entering a state is done with SetGameStatus: the new value is stored first, then that state's
// entry action runs. In a level scene the first entry (Map, which goes straight on to
// PrepareGame) happens in Start, once every object of the scene is awake and enabled, so that
// the level loader is registered and the play camera listens for OnEnterGame.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "session/BoostType.h"
#include "session/CollectStars.h"
#include "session/GameSettingsScriptable.h"
#include "session/GameState.h"
#include "session/GemProduct.h"
#include "session/LIMIT.h"
#include "session/LevelScriptable.h"
#include "session/Target.h"

class IColorableComponent;
class IDestroyableComponent;
class Item;
class TouchBlocker;

namespace engine {
class AudioClip;
class Collider2D;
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

    int currentLevel = 1;
    int lastLevel = 0;  ///< highest level with an unbroken run of assets from 1
    LIMIT limitType = LIMIT::MOVES;
    Target target = Target::SCORE;
    int TotalCollect = 0;    ///< diamonds to collect
    int TargetDiamonds = 0;  ///< diamonds collected so far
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
    int bombTimer = 0;        ///< countdown given to bombs that have none of their own
    bool itemsHided = false;  ///< an item's destroy animation has finished
    /// Items to pop at the end of the move or of the pre-win sequence.
    std::vector<engine::Ref<IDestroyableComponent>> destroyAnyway;
    /// Destroyable parts of the special items caught in the chain; they fire first.
    std::vector<engine::Ref<IDestroyableComponent>> gatheredTypes;
    /// The chain item under the finger; explosions are centred on it.
    engine::Ref<IColorableComponent> lastDraggedItem;
    int moveID = 0;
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

    /// Starts the pop sequence of a released chain (FallingDown). The pop sequence — chain
    /// bonus, hits in chain order, score, praise, the settle wait and OnNextMove — lives in
    /// FallingDown and DestroyGatheredExtraItems.
    void FindMatches();
    /// The pop sequence of one release.
    engine::Routine FallingDown();
    /// Fires the special items gathered in the chain from the item's position.
    void DestroyGatheredExtraItems(IColorableComponent* item);
    /// Places the boosters bought before the level on the board.
    void SetPreBoosts();
    /// A pre-win flower has reached `item`: the item becomes a striped item.
    void OnFlowerLanded(IColorableComponent* item);

    // ---- no possible chain (hints) ----
    /// Where the no-match message sits under "LevelUI".
    static constexpr const char* NoMoreMatchesPath = "Canvas/NoMoreMatches";
    /// How long the no-match message stays on screen.
    static constexpr float kNoMoreMatchesSeconds = 1.5f;
    /// How long a reshuffle holds the session in RegenLevel.
    static constexpr float kRegenSeconds = 1.0f;
    /// The in-play hammer button, registered by the booster panel. While none is registered
    /// (or it is gone or switched off) there is no hammer to offer, and a board without chains
    /// is reshuffled.
    static engine::Ref<engine::GameObject> hammerIcon;

    /// Starts the no-match check (NoMatchesCor).
    void NoMatches();
    /// While Playing: offers the hammer when the player can get one, otherwise reshuffles the
    /// visible items (RegenLevel for 1 s, the no-match clip and message).
    engine::Routine NoMatchesCor();
    /// Gives a run of three touching visible items one colour and every other visible ball a
    /// new one; each item shrinks and grows back. Changes nothing when no such run exists.
    void ReColorItems();
    /// A run of up to three different touching visible items, each next one of the previous
    /// one's colour (or wild) where possible: from the first start in `loopItems` that gives
    /// three; otherwise the run of the last start.
    std::vector<IColorableComponent*> GetItemsWillChangeSpecificColor(
        const std::vector<IColorableComponent*>& loopItems,
        const std::vector<IColorableComponent*>& visibleItems);
    /// The colour component of every collider on layer "Item" overlapping the circle, in the
    /// order of the physics query; null for a collider without one.
    std::vector<IColorableComponent*> GetItemsAround(engine::Vector2 pos, float r);
    /// After a booster: puts every item of highlightedItems to sleep and empties the list.
    void ClearHighlight(bool boost);
    /// Highlights the in-play button of a booster kind.
    void HighlightBoostIcons(BoostType boostType);
    /// Takes the highlight off every in-play booster button.
    void UnHighlightBoostIcons();

    // ---- pop sequence (board) ----
    /// Chain lengths from which the three praise words show.
    static constexpr int kPraiseCombo[3] = {6, 9, 12};

    /// True while an active diamond is flying to the HUD (collected but not yet counted).
    static bool IsDiamondInFlight();
    /// Screen height / width rounded to two decimals, halves to even (1920x1080 -> 1.78).
    static float ScreenRatio(int width, int height);
    /// The first run of decimal digits in a scene name ("level12" -> 12); 0 when none.
    static int LevelNumberOf(const std::string& sceneName);

  private:
    // ---- pop sequence (board) ----
    /// What one release hands to its pop sequence, copied at the release so that the next chain
    /// (which refills the session's lists) cannot change it.
    struct PopMove {
        struct Entry {
            engine::Ref<IDestroyableComponent> item;
            int poolGeneration = 0;
        };
        std::vector<Entry> chain;
        std::vector<engine::Ref<IDestroyableComponent>> gathered;
        engine::Ref<IColorableComponent> lastDragged;
        /// -1: a row or column stripe at random.
        int stripeKind = -1;
    };
    std::deque<PopMove> pendingMoves_;
    /// Hits every gathered special from `pos`, effects on, pulling the items above.
    static void HitGathered(const std::vector<engine::Ref<IDestroyableComponent>>& gathered,
                            engine::Vector2 pos);
    /// Stripe kind of a chain's bonus ball: cross from 9, star from 12, else the kind the
    /// badge showed for this chain (row and column alternate).
    static int BonusStripeKind(int chainSize, int badgeKind);
    void ShowPraise(int combo);
    /// Shows `g` growing from `fromScale` over `growTime`, then shrinks it away (over
    /// kPopOutTime) starting `hideAt` seconds later and switches it off.
    static void PopInThenHide(engine::GameObject* g, float fromScale, float growTime, float hideAt);
    static constexpr float kPopOutTime = 0.25f;

    void EnterMap();
    void EnterPrepareGame();
    void EnterGameOver();
    void EnterWin();
    void EnterTutorial();
    engine::Routine TimeTick();
    engine::Routine PreWinAnimationsCor();
    engine::Routine PreWinFlowers();
    engine::Routine PreWinStripedBonus();
    void StoreWin();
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
    /// Sends a pooled flower from the moves counter to `item`; true when one flew (it calls
    /// OnFlowerLanded when it arrives).
    bool LaunchFlower(IColorableComponent* item);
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
    /// The level shows a hammer button and the player has a hammer, the coins for one or a
    /// rewarded ad to earn one.
    bool HammerOnOffer() const;
    /// A rewarded advertisement can be shown now.
    static bool RewardedAdAvailable();
    /// Switches the no-match message on; it pops in and hides itself again.
    void ShowNoMoreMatches();

    GameState GameStatus = GameState::Map;
    int limit = 0;
    float barFill_ = 0.0f;
    engine::Ref<engine::Image> progressFill_;
    bool startPlayRaised_ = false;
    std::optional<LevelScriptable> levelAsset_;
    int flowersChosen_ = 0;
    int flowersLanded_ = 0;
    engine::EventToken nextMoveToken_ = 0;
    engine::RoutineHandle timerRoutine_;
    std::vector<engine::Collider2D*> aroundScratch_;
};
