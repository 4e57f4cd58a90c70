// The session controller: the state machine, its per-frame steps and the operations other
// subsystems call. It stays one file past the usual size because every state's entry reads and
// writes the same session state; the sequences it drives (pop, reshuffle, pre-win), the records
// it keeps and the camera sizing already live in files of their own.
#include "session/LevelManager.h"

#include <algorithm>
#include <cctype>

#include "ads/AdsManager.h"
#include "board/ICollectable.h"
#include "board/IColorableComponent.h"
#include "board/Item.h"
#include "board/PhysicsOptimizer.h"
#include "board/SelectionManager.h"
#include "board/TouchBlocker.h"
#include "board/TouchCounter.h"
#include "economy/shop/OutOfMovesDialog.h"
#include "economy/vibration/VibrationManager.h"
#include "economy/vibration/VibrationTypes.h"
#include "engine/Application.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/AnimationManager.h"
#include "session/CameraSizing.h"
#include "session/CrossSceneVariables.h"
#include "session/InitScript.h"
#include "session/LevelResults.h"
#include "session/LevelSettings.h"
#include "session/MusicBase.h"
#include "session/PoolWarmUp.h"
#include "session/Tutorial.h"
#include "shared/ObjectPooler.h"
#include "shared/SoundBase.h"
#include "utility/SceneInstance.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(LevelManager)

LevelManager* LevelManager::Instance = nullptr;
int LevelManager::Score = 0;
GameStateEvents LevelManager::OnMapState;
GameStateEvents LevelManager::OnEnterGame;
GameStateEvents LevelManager::OnLevelLoaded;
GameStateEvents LevelManager::OnMenuPlay;
GameStateEvents LevelManager::OnMenuComplete;
GameStateEvents LevelManager::OnStartPlay;
GameStateEvents LevelManager::OnWin;
GameStateEvents LevelManager::OnLose;
GameStateEvents LevelManager::OnNextMove;

namespace {
// Subscribers belong to components of the scene that went; the score starts a run at 0.
const engine::ResetHook kReset{[] {
    LevelManager::Score = 0;
    // Every static event has to be in this list. One left out would keep handlers that point at
    // components of the old scene.
    for (GameStateEvents* e :
         {&LevelManager::OnMapState, &LevelManager::OnEnterGame, &LevelManager::OnLevelLoaded,
          &LevelManager::OnMenuPlay, &LevelManager::OnMenuComplete, &LevelManager::OnStartPlay,
          &LevelManager::OnWin, &LevelManager::OnLose, &LevelManager::OnNextMove})
        e->Clear();
}};
}  // namespace

namespace {

// Highest level number GetLastLevel tries. If every file up to it exists, the search gives 0.
constexpr int kLastLevelBound = 49999;

// Lets callers pass the result of a lookup directly; a missing object is skipped.
void SetActiveIf(GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

}  // namespace

void LevelManager::Serialize(Fields& f) {
    // ApplySettings reads the settings asset through this list too, so each key is shared between
    // the scene data and the settings. Renaming one here silently cuts the field off from its
    // setting.
    f("currentLevel", currentLevel)("starsTargetCount", starsTargetCount)(
        "showPopupScores", showPopupScores)("IsSkipLevel", IsSkipLevel)(
        "EndingObject", EndingObject)("Level", Level)("LevelsMap", LevelsMap)(
        "CanvasMap", CanvasMap)("gratzWords", gratzWords)("FailedCost", FailedCost)(
        "ExtraFailedMoves", ExtraFailedMoves)("ExtraFailedSecs", ExtraFailedSecs)(
        "gemsProducts", gemsProducts)("scoreForItem", scoreForItem)("bombTimer", bombTimer);
}

// ---- lifecycle -------------------------------------------------------------------------------

void LevelManager::Awake() {
    Utility::SceneInstance::Claim(Instance, this);
    // The session decides what the back key does (nothing on the map).
    Input::SetQuitOnEscape(false);
    if (Level) Level->SetActive(true);
    // Must come before the search below, which starts at currentLevel, a field the settings may
    // overwrite.
    ApplySettings();
    lastLevel = GetLastLevel();
}

void LevelManager::ApplySettings() {
    GameSettings = GameSettingsScriptable::Load(GameSettingsScriptable::DefaultPath);
    // Every settings field with a namesake here overwrites it; the rest are ignored.
    const nlohmann::json values = GameSettings.ToJson();
    Fields f(values, GameSettingsScriptable::DefaultPath, "", false);
    Serialize(f);
}

void LevelManager::OnEnable() {
    // Whoever raises OnNextMove thereby has the win and loss rules checked. The handler captures
    // this, so OnDisable has to give the token back.
    nextMoveToken_ = OnNextMove.Subscribe([this] { CheckWin(); });
}

void LevelManager::OnDisable() {
    OnNextMove.Unsubscribe(nextMoveToken_);
    nextMoveToken_ = 0;
}

void LevelManager::OnDestroy() {
    // The back key returns to its default only when Release reports success for this object, not
    // on the destruction of just any manager.
    if (Utility::SceneInstance::Release(Instance, this)) Input::SetQuitOnEscape(true);
}

void LevelManager::Start() {
    SetMusicPlaying(true);
    if (InMapScene()) {
        LevelsMap = GameObject::FindByName("LevelsMap");
        // Happens only when an ending scene is named; with an empty EndingObject the player stays
        // on the map.
        if (IsLastLevelPassed() && !EndingObject.empty()) SceneManager::LoadScene(EndingObject);
        EnableMap(true);
    }
    if (InLevelScene()) {
        touchBlocker = gameObject()->AddComponent<TouchBlocker>();
        Canvas = Level ? Level->Find("Canvas") : nullptr;
        gameObject()->AddComponent<PhysicsOptimizer>();
        if (ObjectPooler::Instance) ObjectPooler::Instance->GetPooledObject("score", false);
    }
    gameObject()->AddComponent<SelectionManager>();
    // Both kinds of scene start in Map. In a level scene EnterMap moves straight on to
    // PrepareGame, so the level is prepared within this very call, after the components above have
    // been added.
    SetGameStatus(GameState::Map);
}

void LevelManager::Update() {
    if (!InLevelScene()) {
        // Off the board the back key only closes the dialog on top.
        if (Input::GetKeyUp(KeyCode::Escape)) AnimationManager::CloseTopMenu();
        return;
    }
    if (Application::isDev) HandleDeveloperKeys();
    if (Input::GetKeyUp(KeyCode::Escape)) {
        if (GameStatus == GameState::Map) {
            Application::Quit();
        } else if (GameStatus == GameState::Playing) {
            // Only opens the menu; the switch to the Pause state, which stops the time, is not
            // made here.
            SetActiveIf(CanvasGlobalChild("MenuPause"), true);
        } else {
            AnimationManager::CloseTopMenu();
        }
    }
}

void LevelManager::HandleDeveloperKeys() {
    if (GameStatus == GameState::Playing) {
        if (Input::GetKeyDown(KeyCode::Space)) NoMatches();
        // IsSkipLevel acts like a held W key: as soon as the level is Playing it is won.
        if (Input::GetKeyDown(KeyCode::W) || IsSkipLevel) {
            // Adding star1 lifts the score to at least the first threshold, so CheckStars grants a
            // star before the win sequence begins.
            Score += star1;
            CheckStars();
            SetGameStatus(GameState::PreWinAnimations);
        } else if (Input::GetKeyDown(KeyCode::L)) {
            // Leaves one move or second, so the next one spent leads to the end-of-limit rules.
            SetLimit(1);
        }
    }
    // Outside the Playing check, so the scene can be reloaded from any state, including after a
    // failed preparation.
    if (Input::GetKeyDown(KeyCode::R)) SceneManager::LoadScene(SceneManager::activeSceneName());
}

// ---- states ----------------------------------------------------------------------------------

void LevelManager::SetLimit(int value) {
    // Negative results are cut to 0: with 3 left, taking 5 gives 0. Nothing is decided here; a
    // caller that wants the loss noticed has to call CheckWinLose.
    limit = std::max(0, value);
}

void LevelManager::SetGameStatus(GameState state) {
    // Stored before the entry code runs because entries may call SetGameStatus again: Map can lead
    // to PrepareGame, and Tutorial to Playing. If it were stored afterwards, the outer call would
    // overwrite the newer state on its way out.
    GameStatus = state;
    switch (state) {
        case GameState::Map:
            EnterMap();
            break;
        case GameState::PrepareGame:
            EnterPrepareGame();
            break;
        case GameState::Playing:
            // Undoes the zero time scale set by Pause.
            Time::timeScale = 1.0f;
            // Playing is entered again after pauses and after bought moves, but OnStartPlay must
            // reach its listeners once per manager. The pools are warmed first and need
            // colorLimit, so the level has to be loaded by then.
            if (!startPlayRaised_) {
                startPlayRaised_ = true;
                PoolWarmUp::ForBoard(colorLimit);
                OnStartPlay.Invoke();
            }
            break;
        case GameState::GameOver:
            EnterGameOver();
            break;
        case GameState::Pause:
            // Of the entries here, only Playing and WaitAfterClose set the scale back to 1. Going
            // from Pause straight to another state leaves the time stopped.
            Time::timeScale = 0.0f;
            break;
        case GameState::WaitAfterClose:
            // Whatever closed the pause, the game runs on normal time again.
            Time::timeScale = 1.0f;
            break;
        case GameState::PreWinAnimations:
            RunVictoryHaptic();
            // Each entry starts the sequence anew, so this state must be entered once per win.
            // CheckWin helps by ignoring calls once the state is no longer Playing or
            // WaitBeforeWin.
            StartCoroutine(preWin_.PreWinAnimationsCor());
            break;
        case GameState::Win:
            EnterWin();
            break;
        case GameState::WaitForPopup:
            if (Level) SetActiveIf(Level->Find("Canvas/PrePlay"), true);
            // Raised when the pre-play popup opens, not by LoadLevel, which may have run much
            // earlier.
            OnLevelLoaded.Invoke();
            if (ObjectPooler::Instance) ObjectPooler::Instance->GetPooledObject("score", false);
            break;
        case GameState::Tutorial:
            EnterTutorial();
            break;
        case GameState::PreFailed:
            LogEvent("auto_show_extramove_" + std::to_string(currentLevel));
            ShowOutOfMovesOffer();
            break;
        // The remaining states have no entry work; setting them just records the value for others
        // to test.
        default:
            break;
    }
}

void LevelManager::EnterMap() {
    // On the map the listeners are told and the rating prompt is considered. In a level scene Map
    // is only a stop on the way to PrepareGame. Other scenes only get the rating check.
    if (InMapScene()) {
        // "OpenLevelTest" is a developer switch that keeps the map quiet.
        if (!(Application::isDev && Preferences::GetInt("OpenLevelTest", 0) > 0))
            OnMapState.Invoke();
        CheckConditionAndShowSuggestRating();
    } else if (InLevelScene()) {
        SetGameStatus(GameState::PrepareGame);
    } else {
        CheckConditionAndShowSuggestRating();
    }
}

void LevelManager::EnterPrepareGame() {
    // Preparation takes two passes. From outside a level scene this one only loads the scene and
    // returns; the manager of the new scene then arrives here again through Start and does the
    // real work. The level number travels in the scene name, so level 12 loads "level12".
    if (!InLevelScene()) {
        SetActiveIf(CanvasGlobalChild("Loading"), true);
        SceneManager::LoadScene("level" + std::to_string(currentLevel));
        LevelResults::StoreCurrentLevel(currentLevel);
        return;
    }
    try {
        PrepareGame();
    } catch (const AssetError& e) {
        // The level stays unprepared; nothing starts on a level that cannot be read.
        prepareError_ = std::string("level not prepared: ") + e.what();
        Debug::LogError(prepareError_);
        return;
    }
    // Needs the limit type and the level data that PrepareGame has just set. OnEnterGame follows
    // last, so its listeners find the targets filled in.
    InitLevel();
    OnEnterGame.Invoke();
}

void LevelManager::EnterGameOver() {
    LevelResults::StoreLoss(currentLevel);
    SetMusicPlaying(false);
    if (SoundBase::Instance) PlayFromList(SoundBase::Instance->gameOver, 0);
    SetActiveIf(CanvasGlobalChild("MenuFailed"), true);
    LogEvent("auto_show_defeat_" + std::to_string(currentLevel));
    OnLose.Invoke();
}

void LevelManager::EnterWin() {
    LogEvent("auto_show_complete_level_" + std::to_string(currentLevel));
    // Raised before the menu is switched on, while OnWin comes after it; listeners may depend on
    // that order.
    OnMenuComplete.Invoke();
    SetActiveIf(CanvasGlobalChild("MenuComplete"), true);
    OnWin.Invoke();
}

void LevelManager::EnterTutorial() {
    // A level whose Tutorial number is 0 or less has none and goes directly to play. The nested
    // call has already set the state, so nothing may follow it.
    if (!levelAsset_ || levelAsset_->Tutorial <= 0) {
        SetGameStatus(GameState::Playing);
        return;
    }
    SetActiveIf(CanvasGlobalChild("Tutorial"), true);
    StartTutorial();
}

// ---- level preparation -----------------------------------------------------------------------

void LevelManager::PrepareGame() {
    // Clears what the last run left before anything can fail, so an unreadable level does not show
    // an old score or stars.
    Score = 0;
    stars = 0;
    moveID_ = 0;
    selectedColor = -1;
    highlightedItems.clear();
    if (GameObject* ui = GameObject::FindIncludingInactive("LevelUI")) {
        // This local path prefix hides the member stars within the block; the star count itself
        // was reset above.
        const std::string stars = "Canvas/SafeArea/Panel/Panel/Stars/";
        star1Anim = ui->Find(stars + "Star1/Star1Anim");
        star2Anim = ui->Find(stars + "Star2/Star2Anim");
        star3Anim = ui->Find(stars + "Star3/Star3Anim");
        GameObject* fill = ui->Find(ProgressFillPath);
        // May stay null when the scene has no such bar; ShowProgress allows for that.
        progressFill_ = fill ? fill->GetComponent<Image>() : nullptr;
    }
    barFill_ = 0.0f;
    ShowProgress();
    SetActiveIf(star1Anim.get(), false);
    SetActiveIf(star2Anim.get(), false);
    SetActiveIf(star3Anim.get(), false);
    targetBlocks = TargetCages = TargetBombs = 0;
    const std::string& scene = SceneManager::activeSceneName();
    // The scene name decides which level is played, not the serialized currentLevel: "level12"
    // gives 12. A name without digits gives 0 and ends in the error below, which EnterPrepareGame
    // catches and logs.
    int number = LevelNumberOf(scene);
    if (number <= 0)
        throw AssetError(Resources::PathOf("Scenes/" + scene).string(), "",
                         "a level scene is named \"level\" followed by its number");
    LoadLevel(number);
}

void LevelManager::LoadLevel(int num) {
    // Level 0 is taken as level 1; other numbers pass unchanged.
    currentLevel = num == 0 ? 1 : num;
    if (InLevelScene()) {
        LevelSettings* loader = LevelSettings::Instance;
        if (!loader)
            throw AssetError(
                Resources::PathOf("Scenes/" + SceneManager::activeSceneName()).string(), "",
                "the scene has no level loader (LevelSettings)");
        // The scene's loader may already hold this level, and then its data is used as it is. It
        // is read again only when empty or holding another number.
        if (!loader->LevelScriptable || loader->loadedLevel != currentLevel)
            loader->LoadLevel(currentLevel);
        if (!loader->LevelScriptable) throw loader->loadError();
        levelAsset_ = *loader->LevelScriptable;
    } else {
        // Menus outside a level scene can ask for a level too. This loader lives only for the
        // branch, which is why the data is copied into levelAsset_ rather than pointed to.
        LevelSettings loader;
        loader.LoadLevel(currentLevel);
        if (!loader.LevelScriptable) throw loader.loadError();
        levelAsset_ = *loader.LevelScriptable;
    }
    target = Target::DIAMONDS;
    // Each load sets a move limit, so RestartTimer does nothing afterwards unless limitType is
    // changed to TIME in between.
    limitType = LIMIT::MOVES;
    // Goes through SetLimit, so a negative count in the data becomes 0.
    SetLimit(levelAsset_->Moves);
    colorLimit = levelAsset_->ColorLimit;
    star1 = levelAsset_->Stars[0];
    star2 = levelAsset_->Stars[1];
    star3 = levelAsset_->Stars[2];
}

const LevelScriptable* LevelManager::levelAsset() const {
    // Null until a level has been loaded. The pointer leads into this manager, so the next
    // LoadLevel changes what it shows and it must not outlive the manager.
    return levelAsset_ ? &*levelAsset_ : nullptr;
}

void LevelManager::InitLevel() {
    RestartTimer();
    InitTargets();
    SetPreBoosts();
}

void LevelManager::InitTargets() {
    // The number of diamonds to collect, against which CheckWinLose compares the count so far. It
    // needs the level data, so LoadLevel has to come first.
    if (Instance && Instance->target == Target::DIAMONDS && levelAsset_)
        totalCollect_ = levelAsset_->Collect;
}

void LevelManager::RestartTimer() {
    if (limitType != LIMIT::TIME) return;
    // The old countdown is stopped first; two running side by side would take two seconds off per
    // second.
    if (timerRoutine_) StopCoroutine(timerRoutine_);
    timerRoutine_ = StartCoroutine(TimeTick());
}

void LevelManager::ContinueWithExtraMoves() {
    // After a loss the limit stands at 0, so the player goes on with exactly the extra amount;
    // anything still left would be kept.
    SetLimit(limit + (limitType == LIMIT::TIME ? ExtraFailedSecs : ExtraFailedMoves));
    SetMusicPlaying(true);
    // Must precede RestartTimer. The old countdown ended when the limit ran out, and a new one
    // that still saw GameOver would end on its first pass.
    SetGameStatus(GameState::Playing);
    RestartTimer();
}

Routine LevelManager::TimeTick() {
    while (true) {
        // The first pass counts before it waits. Starting with 3 in Playing, the limit goes to 2
        // at once, to 1 after a second and to 0 after two, where the loop ends. In states such as
        // WaitForPopup the loop keeps running without counting.
        if (GameStatus == GameState::Playing && limitType == LIMIT::TIME) {
            SetLimit(limit - 1);
            CheckWinLose();
        }
        // Tested after the count so that a limit reaching 0 stops the loop in the same pass.
        if (GameStatus == GameState::Map || GameStatus == GameState::GameOver || limit <= 0)
            co_return;
        co_await WaitForSeconds(1.0f);
    }
}

// ---- win and loss ----------------------------------------------------------------------------

void LevelManager::CheckWin() {
    // Works through Instance, so it does nothing when no manager exists. The state test keeps late
    // calls, such as a diamond landing during the win animations, from starting the win or loss a
    // second time.
    LevelManager* lm = Instance;
    if (lm && (lm->GameStatus == GameState::Playing || lm->GameStatus == GameState::WaitBeforeWin))
        lm->CheckWinLose();
}

void LevelManager::CheckWinLose() {
    // With 10 to collect and 8 gathered this is 2; extra diamonds make it negative, which counts
    // as done.
    const int remaining = totalCollect_ - targetDiamonds_;
    if (limit > 0) {
        // While moves or seconds remain the level can only be won: 10 of 10 wins at once, 9 of 10
        // changes nothing.
        if (target == Target::DIAMONDS && targetDiamonds_ >= totalCollect_)
            SetGameStatus(GameState::PreWinAnimations);
        return;
    }
    SetLimit(0);
    if (target == Target::DIAMONDS && remaining >= 1) {
        // A diamond still flying to the HUD calls CheckWin again when it lands, and so do
        // extra moves on their way to the counter.
        if (!IsDiamondInFlight() && !BoosterSession::ExtraMovesInFlight()) {
            // Reached only when no diamond or extra move is still on its way. Otherwise the state
            // stays as it is, and the check made on arrival decides.
            SetGameStatus(GameState::PreFailed);
            return;
        }
    }
    // Reaching the target with the very last move is a win, not a loss.
    if (target == Target::DIAMONDS && remaining <= 0) SetGameStatus(GameState::PreWinAnimations);
}

bool LevelManager::IsDiamondInFlight() {
    // Both tags have to be searched; a diamond under a tag missing here would not hold back the
    // loss.
    for (const char* tag : {"diamond", "diamond_midle"})
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
            // Inactive objects are passed over, so a diamond that has been switched off cannot
            // delay the loss for ever.
            if (!g->activeInHierarchy()) continue;
            for (ICollectable* c : g->GetComponents<ICollectable>())
                if (c->IsCollected()) return true;
        }
    return false;
}

// ---- stars and score -------------------------------------------------------------------------

void LevelManager::CheckStars() {
    // The three steps build on each other, so one call can climb several stars. With thresholds
    // 100, 300 and 500, a score of 520 goes from 0 through 1 and 2 to 3. The tests on stars also
    // mean that the count never drops here.
    const int s = Score;
    if (s >= star1 && stars <= 0) stars = 1;
    if (s >= star2 && stars <= 1) stars = 2;
    if (s >= star3 && stars <= 2) stars = 3;
    if (s >= star1) SetActiveIf(star1Anim.get(), true);
    if (s >= star2) SetActiveIf(star2Anim.get(), true);
    if (s >= star3) SetActiveIf(star3Anim.get(), true);
}

// Fills in proportion to the three-star score: 150 of 600 gives 0.25. The casts avoid integer
// division, and a score beyond star3 gives a value above 1, which is passed on as it is.
void LevelManager::UpdateBar() {
    // A level without a three-star score has no scale for the bar: it stays empty.
    barFill_ = star3 > 0 ? static_cast<float>(Score) / static_cast<float>(star3) : 0.0f;
    ShowProgress();
}

void LevelManager::PopupScore(int value, Vector3 position) {
    // Bar and stars are refreshed even when popups are switched off. The value is only displayed,
    // not added to Score, so the caller has to add it beforehand.
    UpdateBar();
    CheckStars();
    if (!showPopupScores || !ObjectPooler::Instance) return;
    GameObject* popup = ObjectPooler::Instance->GetPooledObject("score");
    if (!popup) return;
    if (auto* text = popup->GetComponentInChildren<Text>(true))
        text->SetText(std::to_string(value));
    // Parented before it is placed, so the position given below is the final one in world space.
    if (Canvas) popup->transform().SetParent(&Canvas->transform(), true);
    popup->transform().SetPosition(position);
    // Joining the canvas with the world transform kept can change the local scale, and a pooled
    // popup may carry an old one, so it is set back to 1.
    popup->transform().SetLocalScale({1, 1, 1});
}

int LevelManager::GetScoresOfTargetStars() const {
    switch (starsTargetCount) {
        case CollectStars::STAR_1:
            return star1;
        case CollectStars::STARS_2:
            return star2;
        case CollectStars::STARS_3:
            return star3;
    }
    // Reached only when starsTargetCount holds a number outside the enum, for example from bad
    // data.
    return 0;
}

void LevelManager::MenuPlayEvent() {
    // Static, so a menu can raise it in a scene without a manager, as OpenMenuPlay does.
    OnMenuPlay.Invoke();
}

// ---- the pre-win sequence --------------------------------------------------------------------

void LevelManager::OnFlowerLanded(IColorableComponent* item) {
    preWin_.OnFlowerLanded(item);
}

// ---- rating and progress ---------------------------------------------------------------------

void LevelManager::CheckConditionAndShowSuggestRating() {
    // A refusal ends here, so the event below is logged only along with a request to show the
    // prompt.
    if (!LevelResults::TakeRatingPrompt()) return;
    ShowRate();
    LogEvent("auto_show_rating");
}

int LevelManager::GetLastLevel() const {
    // Tries the files upward from currentLevel and stops at the first gap: starting at 5 with
    // files up to 120 it returns 120. Files after a gap are not found, and if the first number
    // tried is missing the result is one less than it.
    for (int n = std::max(1, currentLevel); n <= kLastLevelBound; ++n)
        if (!Resources::Exists(LevelScriptable::ResourcePath(n))) return n - 1;
    return 0;
}

bool LevelManager::IsLastLevelPassed() const {
    // Searches again instead of using lastLevel, because currentLevel may have changed since
    // Awake.
    return LevelResults::IsLastLevelPassed(GetLastLevel());
}

// ---- camera sizing -------------------------------------------------------------------------

void LevelManager::SetupGameCamera() {
    if (Camera* cam = Camera::main()) cam->orthographicSize = CameraSizing::kPlaySize;
}

void LevelManager::EnableMap(bool enable) {
    const float r = CameraSizing::ScreenRatio(Screen::width(), Screen::height());
    Camera* cam = Camera::main();
    if (enable) {
        SetMusicPlaying(true);
        if (cam) cam->orthographicSize = CameraSizing::MapSize(r);
        PlaceMapCamera();
    } else {
        Physics2D::SetSimulationMode(SimulationMode2D::Update);
        SetupGameCamera();
        // Replaces the fixed size that SetupGameCamera has just set with one that suits the screen
        // ratio.
        if (cam) cam->orthographicSize = CameraSizing::PlaySize(r);
        // An exact float comparison, so it matches only when ScreenRatio returns this very
        // constant. Only the panel's height changes; its x is kept.
        if (r == CameraSizing::kTallestRatio && Canvas)
            if (GameObject* panel = Canvas->Find("Panel/Panel"))
                if (auto* rect = panel->GetComponent<RectTransform>())
                    rect->SetAnchoredPosition({rect->anchoredPosition().x, 835.0f});
    }
    // Map and level are switched in opposite directions, so one of them is shown at a time.
    SetActiveIf(CanvasMap.get(), enable);
    SetActiveIf(Level.get(), !enable);
    if (Canvas && cam)
        if (auto* levelCanvas = Canvas->GetComponent<engine::Canvas>())
            levelCanvas->worldCamera = cam;
    // The camera stands back along z so that the board at z 0 lies in front of it.
    if (!enable && cam) cam->transform().SetPosition({0, 0, -10});
}

// ---- the pop sequence ------------------------------------------------------------------------

void LevelManager::FindMatches() {
    // Stands in when there is no dragged chain, so the sequence is queued with an empty one
    // instead of a null.
    DraggedChain none;
    DraggedChain* chain = board_.draggedChain();
    board_.popSequence().Queue(chain ? *chain : none, TouchCounter::type);
    // Started after Queue, so that the sequence finds its chain when it runs.
    StartCoroutine(FallingDown());
}

Routine LevelManager::FallingDown() {
    return board_.popSequence().Run();
}

void LevelManager::DestroyGatheredExtraItems(IColorableComponent* item) {
    DraggedChain* chain = board_.draggedChain();
    // Without an item there is no position to fire from, and without a chain there are no gathered
    // types.
    if (item && chain)
        PopSequence::FireGathered(chain->gatheredTypes(), item->transform().position());
}

void LevelManager::SpendMove() {
    // Does not look for a win or loss; that follows when OnNextMove is raised or CheckWin is
    // called.
    SetLimit(limit - 1);
    ++moveID_;
}

const Ref<IColorableComponent>& LevelManager::lastDraggedItem() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const Ref<IColorableComponent> none;
    const DraggedChain* chain = board_.draggedChain();
    return chain ? chain->lastDraggedItem() : none;
}

// ---- no possible chain -----------------------------------------------------------------------

void LevelManager::NoMatches() {
    StartCoroutine(NoMatchesCor());
}

Routine LevelManager::NoMatchesCor() {
    return board_.reshuffle().NoMatchesCor();
}

void LevelManager::ReColorItems() {
    board_.reshuffle().ReColorItems();
}

std::vector<IColorableComponent*> LevelManager::GetItemsWillChangeSpecificColor(
    const std::vector<IColorableComponent*>& loopItems,
    const std::vector<IColorableComponent*>& visibleItems) {
    return board_.reshuffle().GetItemsWillChangeSpecificColor(loopItems, visibleItems);
}

std::vector<IColorableComponent*> LevelManager::GetItemsAround(Vector2 pos, float r) {
    return board_.reshuffle().GetItemsAround(pos, r);
}

void LevelManager::RegisterHammerIcon(GameObject* icon) {
    BoardSession::RegisterHammerIcon(icon);
}

void LevelManager::ClearHighlight(bool boost) {
    // A call with false leaves the highlighted items untouched.
    if (!boost) return;
    for (auto& item : highlightedItems)
        if (item) item->SleepItem();
    highlightedItems.clear();
}

// ---- helpers ---------------------------------------------------------------------------------

int LevelManager::LevelNumberOf(const std::string& sceneName) {
    // Takes the first run of digits in the name: "level12" gives 12, "level3b7" gives 3 and "map"
    // gives 0. The unsigned char parameter matters because isdigit is undefined for negative
    // values.
    auto first = std::find_if(sceneName.begin(), sceneName.end(),
                              [](unsigned char c) { return std::isdigit(c); });
    if (first == sceneName.end()) return 0;
    auto last =
        std::find_if(first, sceneName.end(), [](unsigned char c) { return !std::isdigit(c); });
    std::string digits(first, last);
    // Nine digits always fit an int, while ten may not and would make stoi throw. A longer number
    // counts as no level.
    if (digits.size() > 9) return 0;
    return std::stoi(digits);
}

bool LevelManager::InMapScene() {
    // Needs the exact name, unlike InLevelScene, which accepts any name containing "level" in
    // lower case.
    return SceneManager::activeSceneName() == "map";
}

bool LevelManager::InLevelScene() {
    return SceneManager::activeSceneName().find("level") != std::string::npos;
}

GameObject* LevelManager::CanvasGlobalChild(const std::string& path) {
    // The lookup includes inactive objects, so it works while the canvas is hidden. Callers must
    // expect null for a missing canvas or path.
    GameObject* root = GameObject::FindIncludingInactive("CanvasGlobal");
    return root ? root->Find(path) : nullptr;
}

void LevelManager::ShowProgress() {
    if (progressFill_) progressFill_->SetFillAmount(barFill_);
}

void LevelManager::LogEvent(const std::string& name) {
    Core::AdsManager::AdsManager::SetEventLog(name);
}

void LevelManager::SetMusicPlaying(bool playing) {
    AudioSource* source = MusicBase::Instance ? MusicBase::Instance->audioSource : nullptr;
    if (!source) return;
    if (!playing) {
        // Stopping ends the clip, so later music starts from the beginning.
        source->Stop();
    } else if (!source->isPlaying()) {
        // Reached only when the source is silent, so repeated requests, as from Start and
        // EnableMap, do not restart the track.
        source->Play();
    }
}

void LevelManager::PlayFromList(const std::vector<std::shared_ptr<AudioClip>>& list, size_t index) {
    // The bounds test lets callers ask for entry 0 of a list that may be empty; then nothing
    // plays.
    if (SoundBase::Instance && index < list.size()) SoundBase::Instance->PlaySound(list[index]);
}

void LevelManager::RunVictoryHaptic() {
    Core::Vibration::VibrationManager::RunHaptic(Core::Vibration::VibrationTypes::Victory);
}

void LevelManager::ShowOutOfMovesOffer() {
    if (auto* offer = Core::Shop::OutOfMovesDialog::Find()) {
        offer->Show();
        return;
    }
    // A scene without the offer makes it with the pay-to-continue menu.
    SetActiveIf(CanvasGlobalChild("MenuPreGameOver"), true);
}

void LevelManager::StartTutorial() {
    if (Tutorial::THIS) Tutorial::THIS->ShowInGameTutorial();
}

void LevelManager::ShowRate() {
    if (InitScript::Instance) InitScript::Instance->ShowRate();
}

void LevelManager::PlaceMapCamera() {
    // A replaceable callback; when none has been set the camera keeps its position.
    if (placeMapCamera) placeMapCamera();
}
