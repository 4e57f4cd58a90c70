#include "session/LevelManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ads/AdsManager.h"
#include "board/AnimationItem.h"
#include "board/Camera2DFollow.h"
#include "board/ICollectable.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IHittable.h"
#include "board/Item.h"
#include "board/PhysicsOptimizer.h"
#include "board/SelectionManager.h"
#include "board/TouchBlocker.h"
#include "board/TouchCounter.h"
#include "board/WaitWhileFall.h"
#include "economy/storage/DataManager.h"
#include "engine/Application.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "economy/vibration/VibrationManager.h"
#include "economy/vibration/VibrationTypes.h"
#include "map/LevelsMap.h"
#include "session/AnimationManager.h"
#include "session/CrossSceneVariables.h"
#include "session/InitScript.h"
#include "session/Tutorial.h"
#include "session/LevelSettings.h"
#include "session/MusicBase.h"
#include "session/ObjectPooler.h"
#include "session/SoundBase.h"
#include "utility/LinqUtils.h"

using namespace engine;
using Core::Storage::DataManager;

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
Ref<GameObject> LevelManager::hammerIcon;

namespace {

constexpr int kLastLevelBound = 49999;
constexpr float kBannerSeconds = 2.9f;
constexpr float kFlowerLaunchGap = 0.03f;
constexpr float kStripedHitGap = 0.03f;

/// The records, or null (with one warning) when no data manager runs, as in a bare tool scene.
DataManager* Records() {
    static bool warned = false;
    if (!DataManager::Instance && !warned) {
        warned = true;
        Debug::LogWarning("no DataManager in this run: level results are not stored");
    }
    return DataManager::Instance;
}

void SetActiveIf(GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

}  // namespace

void LevelManager::Serialize(Fields& f) {
    f("currentLevel", currentLevel)("starsTargetCount", starsTargetCount)(
        "showPopupScores", showPopupScores)("IsSkipLevel", IsSkipLevel)(
        "EndingObject", EndingObject)("Level", Level)("LevelsMap", LevelsMap)(
        "CanvasMap", CanvasMap)("gratzWords", gratzWords)("FailedCost", FailedCost)(
        "ExtraFailedMoves", ExtraFailedMoves)("ExtraFailedSecs", ExtraFailedSecs)(
        "gemsProducts", gemsProducts)("scoreForItem", scoreForItem)("bombTimer", bombTimer);
}

// ---- lifecycle -------------------------------------------------------------------------------

void LevelManager::Awake() {
    Instance = this;
    // The session decides what the back key does (nothing on the map).
    Input::SetQuitOnEscape(false);
    if (Level) Level->SetActive(true);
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
    nextMoveToken_ = OnNextMove.Subscribe([this] { CheckWin(); });
}

void LevelManager::OnDisable() {
    OnNextMove.Unsubscribe(nextMoveToken_);
    nextMoveToken_ = 0;
}

void LevelManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    Input::SetQuitOnEscape(true);
}

void LevelManager::Start() {
    SetMusicPlaying(true);
    if (InMapScene()) {
        LevelsMap = GameObject::FindByName("LevelsMap");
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
            SetActiveIf(CanvasGlobalChild("MenuPause"), true);
        } else {
            AnimationManager::CloseTopMenu();
        }
    }
}

void LevelManager::HandleDeveloperKeys() {
    if (GameStatus == GameState::Playing) {
        if (Input::GetKeyDown(KeyCode::Space)) NoMatches();
        if (Input::GetKeyDown(KeyCode::W) || IsSkipLevel) {
            Score += star1;
            CheckStars();
            SetGameStatus(GameState::PreWinAnimations);
        } else if (Input::GetKeyDown(KeyCode::L)) {
            SetLimit(1);
        }
    }
    if (Input::GetKeyDown(KeyCode::R)) SceneManager::LoadScene(SceneManager::activeSceneName());
}

// ---- states ----------------------------------------------------------------------------------

void LevelManager::SetLimit(int value) {
    limit = std::max(0, value);
}

void LevelManager::SetGameStatus(GameState state) {
    GameStatus = state;
    switch (state) {
        case GameState::Map:
            EnterMap();
            break;
        case GameState::PrepareGame:
            EnterPrepareGame();
            break;
        case GameState::Playing:
            Time::timeScale = 1.0f;
            if (!startPlayRaised_) {
                startPlayRaised_ = true;
                OnStartPlay.Invoke();
            }
            break;
        case GameState::GameOver:
            EnterGameOver();
            break;
        case GameState::Pause:
            Time::timeScale = 0.0f;
            break;
        case GameState::WaitAfterClose:
            // Whatever closed the pause, the game runs on normal time again.
            Time::timeScale = 1.0f;
            break;
        case GameState::PreWinAnimations:
            RunVictoryHaptic();
            StartCoroutine(PreWinAnimationsCor());
            break;
        case GameState::Win:
            EnterWin();
            break;
        case GameState::WaitForPopup:
            if (Level) SetActiveIf(Level->Find("Canvas/PrePlay"), true);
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
        default:
            break;
    }
}

void LevelManager::EnterMap() {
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
    if (!InLevelScene()) {
        SetActiveIf(CanvasGlobalChild("Loading"), true);
        SceneManager::LoadScene("level" + std::to_string(currentLevel));
        if (auto* records = Records()) records->UserPlaying.SetCurrentLevel(currentLevel);
        return;
    }
    try {
        PrepareGame();
    } catch (const AssetError& e) {
        // The level stays unprepared; nothing starts on a level that cannot be read.
        Debug::LogError(std::string("level not prepared: ") + e.what());
        return;
    }
    InitLevel();
    OnEnterGame.Invoke();
}

void LevelManager::EnterGameOver() {
    if (auto* records = Records()) {
        records->UserInventory.SpendHeart();
        records->UserPlaying.LoseGame(records->UserPlaying.Level == currentLevel);
    }
    SetMusicPlaying(false);
    if (SoundBase::Instance) PlayFromList(SoundBase::Instance->gameOver, 0);
    SetActiveIf(CanvasGlobalChild("MenuFailed"), true);
    LogEvent("auto_show_defeat_" + std::to_string(currentLevel));
    OnLose.Invoke();
}

void LevelManager::EnterWin() {
    LogEvent("auto_show_complete_level_" + std::to_string(currentLevel));
    OnMenuComplete.Invoke();
    SetActiveIf(CanvasGlobalChild("MenuComplete"), true);
    OnWin.Invoke();
}

void LevelManager::EnterTutorial() {
    if (!levelAsset_ || levelAsset_->Tutorial <= 0) {
        SetGameStatus(GameState::Playing);
        return;
    }
    SetActiveIf(CanvasGlobalChild("Tutorial"), true);
    StartTutorial();
}

// ---- level preparation -----------------------------------------------------------------------

void LevelManager::PrepareGame() {
    Score = 0;
    stars = 0;
    moveID = 0;
    selectedColor = -1;
    highlightedItems.clear();
    if (GameObject* ui = GameObject::FindIncludingInactive("LevelUI")) {
        const std::string stars = "Canvas/SafeArea/Panel/Panel/Stars/";
        star1Anim = ui->Find(stars + "Star1/Star1Anim");
        star2Anim = ui->Find(stars + "Star2/Star2Anim");
        star3Anim = ui->Find(stars + "Star3/Star3Anim");
        GameObject* fill = ui->Find(ProgressFillPath);
        progressFill_ = fill ? fill->GetComponent<Image>() : nullptr;
    }
    barFill_ = 0.0f;
    ShowProgress();
    SetActiveIf(star1Anim.get(), false);
    SetActiveIf(star2Anim.get(), false);
    SetActiveIf(star3Anim.get(), false);
    targetBlocks = TargetCages = TargetBombs = 0;
    const std::string& scene = SceneManager::activeSceneName();
    int number = LevelNumberOf(scene);
    if (number <= 0)
        throw AssetError(Resources::PathOf("Scenes/" + scene).string(), "",
                         "a level scene is named \"level\" followed by its number");
    LoadLevel(number);
}

void LevelManager::LoadLevel(int num) {
    currentLevel = num == 0 ? 1 : num;
    if (InLevelScene()) {
        LevelSettings* loader = LevelSettings::Instance;
        if (!loader)
            throw AssetError(
                Resources::PathOf("Scenes/" + SceneManager::activeSceneName()).string(), "",
                "the scene has no level loader (LevelSettings)");
        if (!loader->LevelScriptable || loader->loadedLevel != currentLevel)
            loader->LoadLevel(currentLevel);
        if (!loader->LevelScriptable) throw loader->loadError();
        levelAsset_ = *loader->LevelScriptable;
    } else {
        LevelSettings loader;
        loader.LoadLevel(currentLevel);
        if (!loader.LevelScriptable) throw loader.loadError();
        levelAsset_ = *loader.LevelScriptable;
    }
    target = Target::DIAMONDS;
    limitType = LIMIT::MOVES;
    SetLimit(levelAsset_->Moves);
    colorLimit = levelAsset_->ColorLimit;
    star1 = levelAsset_->Stars[0];
    star2 = levelAsset_->Stars[1];
    star3 = levelAsset_->Stars[2];
}

const LevelScriptable* LevelManager::levelAsset() const {
    return levelAsset_ ? &*levelAsset_ : nullptr;
}

void LevelManager::InitLevel() {
    RestartTimer();
    InitTargets();
    SetPreBoosts();
}

void LevelManager::InitTargets() {
    if (Instance && Instance->target == Target::DIAMONDS && levelAsset_)
        TotalCollect = levelAsset_->Collect;
}

void LevelManager::RestartTimer() {
    if (limitType != LIMIT::TIME) return;
    if (timerRoutine_) StopCoroutine(timerRoutine_);
    timerRoutine_ = StartCoroutine(TimeTick());
}

Routine LevelManager::TimeTick() {
    while (true) {
        if (GameStatus == GameState::Playing && limitType == LIMIT::TIME) {
            SetLimit(limit - 1);
            CheckWinLose();
        }
        if (GameStatus == GameState::Map || GameStatus == GameState::GameOver || limit <= 0)
            co_return;
        co_await WaitForSeconds(1.0f);
    }
}

// ---- win and loss ----------------------------------------------------------------------------

void LevelManager::CheckWin() {
    LevelManager* lm = Instance;
    if (lm && (lm->GameStatus == GameState::Playing || lm->GameStatus == GameState::WaitBeforeWin))
        lm->CheckWinLose();
}

void LevelManager::CheckWinLose() {
    const int remaining = TotalCollect - TargetDiamonds;
    if (limit > 0) {
        if (target == Target::DIAMONDS && TargetDiamonds >= TotalCollect)
            SetGameStatus(GameState::PreWinAnimations);
        return;
    }
    SetLimit(0);
    if (target == Target::DIAMONDS && remaining >= 1) {
        // A diamond still flying to the HUD calls CheckWin again when it lands.
        if (!IsDiamondInFlight()) {
            SetGameStatus(GameState::PreFailed);
            return;
        }
    }
    if (target == Target::DIAMONDS && remaining <= 0) SetGameStatus(GameState::PreWinAnimations);
}

bool LevelManager::IsDiamondInFlight() {
    for (const char* tag : {"diamond", "diamond_midle"})
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
            if (!g->activeInHierarchy()) continue;
            for (ICollectable* c : g->GetComponents<ICollectable>())
                if (c->IsCollected()) return true;
        }
    return false;
}

// ---- stars and score -------------------------------------------------------------------------

void LevelManager::CheckStars() {
    const int s = Score;
    if (s >= star1 && stars <= 0) stars = 1;
    if (s >= star2 && stars <= 1) stars = 2;
    if (s >= star3 && stars <= 2) stars = 3;
    if (s >= star1) SetActiveIf(star1Anim.get(), true);
    if (s >= star2) SetActiveIf(star2Anim.get(), true);
    if (s >= star3) SetActiveIf(star3Anim.get(), true);
}

void LevelManager::UpdateBar() {
    // A level without a three-star score has no scale for the bar: it stays empty.
    barFill_ = star3 > 0 ? static_cast<float>(Score) / static_cast<float>(star3) : 0.0f;
    ShowProgress();
}

void LevelManager::PopupScore(int value, Vector3 position) {
    UpdateBar();
    CheckStars();
    if (!showPopupScores || !ObjectPooler::Instance) return;
    GameObject* popup = ObjectPooler::Instance->GetPooledObject("score");
    if (!popup) return;
    if (auto* text = popup->GetComponentInChildren<Text>(true))
        text->SetText(std::to_string(value));
    if (Canvas) popup->transform().SetParent(&Canvas->transform(), true);
    popup->transform().SetPosition(position);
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
    return 0;
}

void LevelManager::MenuPlayEvent() {
    OnMenuPlay.Invoke();
}

// ---- the pre-win sequence --------------------------------------------------------------------

Routine LevelManager::PreWinAnimationsCor() {
    if (SoundBase::Instance) PlayFromList(SoundBase::Instance->complete, 1);
    GameObject* banner = nullptr;
    if (GameObject* canvas = GameObject::FindIncludingInactive("LevelUI"))
        banner = canvas->Find("Canvas/PreCompleteBanner");
    SetActiveIf(banner, true);
    co_await WaitForSeconds(kBannerSeconds);
    SetActiveIf(banner, false);
    co_await WaitForSeconds(1.0f);

    co_await PreWinFlowers();
    SetLimit(0);
    co_await WaitUntil([this] { return flowersLanded_ >= flowersChosen_; });
    co_await WaitForSeconds(0.5f);

    co_await PreWinStripedBonus();
    co_await WaitForSeconds(1.0f);

    StoreWin();
    SetActiveIf(LevelsMap.get(), true);
    CrossSceneVariables::win = true;
    SetGameStatus(GameState::Win);
}

Routine LevelManager::PreWinFlowers() {
    std::vector<Ref<IColorableComponent>> visible;
    if (Camera2DFollow::Instance)
        for (IColorableComponent* item : Camera2DFollow::Instance->GetVisibleItems())
            visible.emplace_back(item);
    const auto chosen = Utility::LinqUtils::TakeRandom(visible, limit);
    flowersLanded_ = 0;
    flowersChosen_ = 0;
    if (SoundBase::Instance)
        SoundBase::Instance->PlaySound(SoundBase::Instance->flowerFlyAfterComplete);
    for (const auto& item : chosen) {
        if (item && LaunchFlower(item.get())) ++flowersChosen_;
        SetLimit(limit - 1);
        co_await WaitForSeconds(kFlowerLaunchGap);
    }
}

void LevelManager::OnFlowerLanded(IColorableComponent* item) {
    ++flowersLanded_;
    if (!item) return;
    if (auto* ball = item->GetComponent<Item>()) ball->ChangeType("striped", -1);
}

Routine LevelManager::PreWinStripedBonus() {
    for (GameObject* g : GameObject::FindGameObjectsWithTag("striped"))
        if (auto* d = g->GetComponent<IDestroyableComponent>()) destroyAnyway.emplace_back(d);
    int bonus = 0;
    const std::vector<Ref<IDestroyableComponent>> entries = destroyAnyway;
    for (const auto& entry : entries) {
        if (!entry) continue;
        bonus += entry->score;
        Vector2 from = lastDraggedItem ? Vector2(lastDraggedItem->transform().position())
                                       : Vector2(entry->transform().position());
        entry->Hit(from, true, true);
        co_await WaitForSeconds(kStripedHitGap);
    }
    const int total = bonus * static_cast<int>(entries.size());
    Score += total;
    GameObject* canvasGlobal = GameObject::FindIncludingInactive("CanvasGlobal");
    PopupScore(total, canvasGlobal ? canvasGlobal->transform().position() : Vector3{});
    destroyAnyway.clear();
}

void LevelManager::StoreWin() {
    auto* records = Records();
    if (!records) return;
    auto& playing = records->UserPlaying;
    playing.WinGame(playing.Level == currentLevel);
    Core::Storage::UserLevel stored = playing.GetUserLevel(currentLevel);
    stored.Level = currentLevel;
    if (stored.StarsCount < stars) stored.StarsCount = stars;
    stored.Score = std::max(stored.Score, Score);
    playing.SetUserLevel(stored);
}

// ---- rating and progress ---------------------------------------------------------------------

void LevelManager::CheckConditionAndShowSuggestRating() {
    auto* records = DataManager::Instance;
    if (!records || !records->IsLoaded()) return;
    const auto& playing = records->UserPlaying;
    const auto& tuning = records->GameRemoteConfig;
    if (playing.GameWon == tuning.GameWonToShowRating &&
        playing.WinStreak > tuning.WinStreakToShowRating && !records->Common.IsShowSuggestRating) {
        records->Common.ShowSuggestRating();
        ShowRate();
        LogEvent("auto_show_rating");
    }
}

int LevelManager::GetLastLevel() const {
    for (int n = std::max(1, currentLevel); n <= kLastLevelBound; ++n)
        if (!Resources::Exists(LevelScriptable::ResourcePath(n))) return n - 1;
    return 0;
}

bool LevelManager::IsLastLevelPassed() const {
    auto* records = DataManager::Instance;
    if (!records) return false;
    const int last = GetLastLevel();
    // The map's last reached level: the highest level whose previous level has a star.
    int reached = 1;
    for (int n = 2; n <= last; ++n)
        if (records->UserPlaying.GetUserLevel(n - 1).StarsCount > 0) reached = n;
    return last > 0 && reached >= last && records->UserPlaying.GetUserLevel(reached).StarsCount > 0;
}

// ---- camera sizing -------------------------------------------------------------------------

float LevelManager::ScreenRatio(int width, int height) {
    if (width <= 0) return 0.0f;
    // Two decimals, halves to even, so that 16:9 reads as exactly 1.78.
    return static_cast<float>(std::nearbyint(static_cast<double>(height) / width * 100.0) / 100.0);
}

void LevelManager::SetupGameCamera() {
    if (Camera* cam = Camera::main()) cam->orthographicSize = 10.05f;
}

void LevelManager::EnableMap(bool enable) {
    const float r = ScreenRatio(Screen::width(), Screen::height());
    Camera* cam = Camera::main();
    if (enable) {
        SetMusicPlaying(true);
        if (cam) {
            static const std::pair<float, float> kMapSizes[] = {
                {1.6f, 12.2f},  {1.78f, 13.6f},  {1.5f, 11.2f}, {1.33f, 10.25f},
                {1.67f, 12.5f}, {2.06f, 15.75f}, {2.17f, 16.5f}};
            cam->orthographicSize = 10.25f;
            for (auto [ratio, size] : kMapSizes)
                if (r == ratio) cam->orthographicSize = size;
        }
        PlaceMapCamera();
    } else {
        Physics2D::SetSimulationMode(SimulationMode2D::Update);
        SetupGameCamera();
        if (cam && r == 2.06f) cam->orthographicSize = 11.5f;
        if (cam && r == 2.17f) cam->orthographicSize = 12.26f;
        if (r == 2.17f && Canvas)
            if (GameObject* panel = Canvas->Find("Panel/Panel"))
                if (auto* rect = panel->GetComponent<RectTransform>())
                    rect->SetAnchoredPosition({rect->anchoredPosition().x, 835.0f});
    }
    SetActiveIf(CanvasMap.get(), enable);
    SetActiveIf(Level.get(), !enable);
    if (Canvas && cam)
        if (auto* levelCanvas = Canvas->GetComponent<engine::Canvas>())
            levelCanvas->worldCamera = cam;
    if (!enable && cam) cam->transform().SetPosition({0, 0, -10});
}

// ---- the pop sequence ------------------------------------------------------------------------

void LevelManager::FindMatches() {
    // The selection empties its lists right after a release, and a new chain may be released
    // while this one still pops: the sequence works on its own copy.
    PopMove move;
    move.chain.reserve(destroyAnyway.size());
    for (auto& d : destroyAnyway)
        move.chain.push_back({d, d ? d->poolGeneration : 0});
    move.gathered = gatheredTypes;
    move.lastDragged = lastDraggedItem;
    move.stripeKind = BonusStripeKind(static_cast<int>(move.chain.size()), TouchCounter::type);
    destroyAnyway.clear();
    pendingMoves_.push_back(std::move(move));
    StartCoroutine(FallingDown());
}

int LevelManager::BonusStripeKind(int chainSize, int badgeKind) {
    if (chainSize >= 12) return 3;
    if (chainSize >= 9) return 2;
    return badgeKind;
}

Routine LevelManager::FallingDown() {
    if (pendingMoves_.empty()) co_return;
    PopMove move = std::move(pendingMoves_.front());
    pendingMoves_.pop_front();
    co_await WaitForSeconds(0.1f);
    const int combo = static_cast<int>(move.chain.size());
    auto current = [](const PopMove::Entry& e) -> IDestroyableComponent* {
        IDestroyableComponent* d = e.item.get();
        // A ball popped meanwhile and placed again is a different ball now.
        return d && d->poolGeneration == e.poolGeneration ? d : nullptr;
    };
    if (combo > 5) {
        if (!move.lastDragged)
            if (IDestroyableComponent* last = current(move.chain.back()))
                move.lastDragged = last->GetComponent<IColorableComponent>();
        if (move.lastDragged)
            if (auto* item = move.lastDragged->GetComponent<Item>())
                item->ChangeType("striped", move.stripeKind);
    }
    if (move.lastDragged) HitGathered(move.gathered, move.lastDragged->transform().position());
    int sum = 0;
    Vector3 lastPos = move.lastDragged ? move.lastDragged->transform().position() : Vector3{};
    for (const auto& entry : move.chain) {
        co_await WaitForSeconds(0.03f);
        IDestroyableComponent* d = entry.item.get();
        if (!d) continue;
        sum += d->score;
        lastPos = d->transform().position();
        if (!current(entry)) continue;
        const Vector2 from =
            move.lastDragged ? move.lastDragged->transform().position() : d->transform().position();
        d->Hit(from, true, true);
    }
    const int total = sum * combo;
    Score += total;
    if (combo > 0) PopupScore(total, lastPos);
    if (GameStatus == GameState::Playing) ShowPraise(combo);
    co_await EndOfFrame();
    if (touchBlocker) touchBlocker->SetBlocked(false);
    co_await WaitForShared(std::make_shared<WaitWhileFall>());
    // Only this move's mark: a chain dragged meanwhile keeps its own.
    if (lastDraggedItem == move.lastDragged.get()) lastDraggedItem.reset();
    Debug::Log("Invoke Generate");
    OnNextMove.Invoke();
}

void LevelManager::ShowPraise(int combo) {
    int word = -1;
    if (combo >= kPraiseCombo[2])
        word = 2;
    else if (combo >= kPraiseCombo[1])
        word = 1;
    else if (combo >= kPraiseCombo[0])
        word = 0;
    if (word < 0 || word >= static_cast<int>(gratzWords.size()) || !gratzWords[word]) return;
    PopInThenHide(gratzWords[static_cast<size_t>(word)].get(), 0.3f, 0.35f, 1.1f);
}

void LevelManager::PopInThenHide(GameObject* g, float fromScale, float growTime, float hideAt) {
    Tweens::Kill(g);
    g->SetActive(true);
    Transform& t = g->transform();
    t.SetLocalScale({fromScale, fromScale, 1});
    Tweens::Scale(t, 1.0f, growTime).SetEase(Ease::OutBack).SetTarget(g);
    Tweens::Scale(t, 0.0f, kPopOutTime)
        .SetEase(Ease::InBack)
        .SetDelay(hideAt)
        .SetTarget(g)
        .OnComplete([ref = Ref<GameObject>(g)] {
            if (!ref) return;
            ref->SetActive(false);
            ref->transform().SetLocalScale({1, 1, 1});
        });
}

void LevelManager::HitGathered(const std::vector<Ref<IDestroyableComponent>>& gathered,
                               Vector2 pos) {
    for (const auto& d : gathered)
        if (d) d->Hit(pos, true, true);
}

void LevelManager::DestroyGatheredExtraItems(IColorableComponent* item) {
    if (item) HitGathered(gatheredTypes, item->transform().position());
}

void LevelManager::SetPreBoosts() {}

// ---- no possible chain -----------------------------------------------------------------------

void LevelManager::NoMatches() {
    StartCoroutine(NoMatchesCor());
}

Routine LevelManager::NoMatchesCor() {
    if (GameStatus != GameState::Playing) co_return;
    if (HammerOnOffer()) {
        // The board stays as it is: the player may break items with the hammer.
        HighlightBoostIcons(BoostType::Hammer);
        co_return;
    }
    SetGameStatus(GameState::RegenLevel);
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->noMatch);
    ReColorItems();
    ShowNoMoreMatches();
    co_await WaitForSeconds(kRegenSeconds);
    // A later state (a pause, a loss) is not undone.
    if (GameStatus == GameState::RegenLevel) SetGameStatus(GameState::Playing);
}

bool LevelManager::HammerOnOffer() const {
    if (!hammerIcon || !hammerIcon->activeInHierarchy()) return false;
    auto* records = DataManager::Instance;
    if (records && (records->UserInventory.HammerItemCounter >= 1 ||
                    records->User.Coins > records->GameRemoteConfig.HammerItemPrice))
        return true;
    return RewardedAdAvailable();
}

void LevelManager::ShowNoMoreMatches() {
    GameObject* ui = GameObject::FindIncludingInactive("LevelUI");
    GameObject* message = ui ? ui->Find(NoMoreMatchesPath) : nullptr;
    if (message) PopInThenHide(message, 0.8f, 0.25f, kNoMoreMatchesSeconds - kPopOutTime);
}

void LevelManager::ReColorItems() {
    std::vector<IColorableComponent*> visible;
    if (Camera2DFollow::Instance) visible = Camera2DFollow::Instance->GetVisibleItems();
    std::vector<IColorableComponent*> hittable;
    for (IColorableComponent* v : visible)
        if (v->GetComponent<IHittable>()) hittable.push_back(v);
    std::vector<IColorableComponent*> trio;
    if (!hittable.empty()) {
        Debug::Log("Find from hittableItems");
        trio = GetItemsWillChangeSpecificColor(hittable, visible);
    }
    if (hittable.empty() || trio.size() <= 2) {
        Debug::Log("Find from visibleItems");
        trio = GetItemsWillChangeSpecificColor(visible, visible);
    }
    Debug::Log("------------: " + std::to_string(trio.size()));
    if (trio.size() != 3) {
        Debug::Log("Spawn them item");
        return;
    }
    // A wild first ball has no colour to give: the trio takes that of its first coloured ball.
    auto giver = std::find_if(trio.begin(), trio.end(), [](auto* t) { return t->color >= 0; });
    const int c = giver != trio.end() ? (*giver)->color : -1;
    for (IColorableComponent* v : visible) {
        Ref<IColorableComponent> item(v);
        auto recolour = [item, c, first = trio[0], second = trio[1], third = trio[2]] {
            IColorableComponent* i = item.get();
            if (!i || i == first) return;
            if (i == second || i == third) {
                if (i->color >= 0) {
                    Debug::Log("Vo day 1");
                    i->ChangeSpecificColor(c);
                }
                return;
            }
            i->OnAnimChangeColor();
        };
        if (auto* anim = v->GetComponent<AnimationItem>())
            anim->NoMatches(recolour);
        else
            recolour();
    }
}

std::vector<IColorableComponent*> LevelManager::GetItemsWillChangeSpecificColor(
    const std::vector<IColorableComponent*>& loopItems,
    const std::vector<IColorableComponent*>& visibleItems) {
    auto isVisible = [&visibleItems](IColorableComponent* a) {
        const bool contains =
            a && std::find(visibleItems.begin(), visibleItems.end(), a) != visibleItems.end();
        Debug::Log(std::string("VisibleItems Contains item: ") + (contains ? "True" : "False"));
        return contains;
    };
    std::vector<IColorableComponent*> run;
    // The neighbour query lists the nearest first, so the last entry itself always leads it:
    // entries already in the run are passed over, or every run would be one item three times.
    auto candidate = [&run, &isVisible](IColorableComponent* a) {
        return std::find(run.begin(), run.end(), a) == run.end() && isVisible(a);
    };
    for (IColorableComponent* start : loopItems) {
        run.assign(1, start);
        for (int step = 0; step < 2; ++step) {
            Debug::Log("Run size before: " + std::to_string(run.size()));
            IColorableComponent* last = run.back();
            const std::vector<IColorableComponent*> around =
                GetItemsAround(last->transform().position(), 1.1f);
            if (around.empty()) break;
            bool appended = false;
            for (IColorableComponent* a : around)
                if (candidate(a) && (a->color == last->color || a->color < 0)) {
                    run.push_back(a);
                    appended = true;
                    break;
                }
            if (!appended)
                for (IColorableComponent* a : around)
                    if (candidate(a)) {
                        run.push_back(a);
                        break;
                    }
            Debug::Log("Run size after: " + std::to_string(run.size()));
        }
        if (run.size() == 3) return run;
    }
    return run;
}

std::vector<IColorableComponent*> LevelManager::GetItemsAround(Vector2 pos, float r) {
    Physics2D::OverlapCircleAll(pos, r, aroundScratch_, LayerMask::GetMask("Item"));
    std::vector<IColorableComponent*> out;
    out.reserve(aroundScratch_.size());
    for (Collider2D* c : aroundScratch_)
        out.push_back(c ? c->gameObject()->GetComponent<IColorableComponent>() : nullptr);
    return out;
}

void LevelManager::ClearHighlight(bool boost) {
    if (!boost) return;
    for (auto& item : highlightedItems)
        if (item) item->SleepItem();
    highlightedItems.clear();
}

// ---- helpers ---------------------------------------------------------------------------------

int LevelManager::LevelNumberOf(const std::string& sceneName) {
    auto first = std::find_if(sceneName.begin(), sceneName.end(),
                              [](unsigned char c) { return std::isdigit(c); });
    if (first == sceneName.end()) return 0;
    auto last =
        std::find_if(first, sceneName.end(), [](unsigned char c) { return !std::isdigit(c); });
    std::string digits(first, last);
    if (digits.size() > 9) return 0;
    return std::stoi(digits);
}

bool LevelManager::InMapScene() {
    return SceneManager::activeSceneName() == "map";
}

bool LevelManager::InLevelScene() {
    return SceneManager::activeSceneName().find("level") != std::string::npos;
}

GameObject* LevelManager::CanvasGlobalChild(const std::string& path) {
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
        source->Stop();
    } else if (!source->isPlaying()) {
        source->Play();
    }
}

void LevelManager::PlayFromList(const std::vector<std::shared_ptr<AudioClip>>& list, size_t index) {
    if (SoundBase::Instance && index < list.size()) SoundBase::Instance->PlaySound(list[index]);
}

bool LevelManager::LaunchFlower(IColorableComponent*) {
    return false;
}

void LevelManager::RunVictoryHaptic() {
    Core::Vibration::VibrationManager::RunHaptic(Core::Vibration::VibrationTypes::Victory);
}

void LevelManager::ShowOutOfMovesOffer() {
    // Until the out-of-moves shop arrives, the pay-to-continue menu makes the offer; declining
    // it loses the level.
    SetActiveIf(CanvasGlobalChild("MenuPreGameOver"), true);
}

void LevelManager::StartTutorial() {
    if (Tutorial::THIS) Tutorial::THIS->ShowInGameTutorial();
}

void LevelManager::ShowRate() {
    if (InitScript::Instance) InitScript::Instance->ShowRate();
}

void LevelManager::PlaceMapCamera() {
    if (::LevelsMap* map = ::LevelsMap::instance()) map->SetCameraToCharacter();
}

bool LevelManager::RewardedAdAvailable() {
    // Rewarded ads arrive with the ad network adapter; until then none can be shown.
    return false;
}

void LevelManager::HighlightBoostIcons(BoostType) {}
void LevelManager::UnHighlightBoostIcons() {}
