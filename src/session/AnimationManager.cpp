/*
 * Runs the menus and banners it is attached to, choosing behaviour by the name of its game object,
 * so renaming an object in a scene changes what it does. Showing one plays a short pop-in on its
 * "Image" child, after which OnFinished takes the step that menu needs. The button handlers spend
 * hearts or coins, log an event, set the session's status and mostly end in CloseMenu, which
 * applies the menu's closing effects before hiding it. Handlers that change scene usually continue
 * in the callback of ShowInterstitialAds. The session and the player's records can both be absent,
 * so they are tested for null before use.
 */
#include "session/AnimationManager.h"

#include "ads/AdsManager.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/dialogs/BaseDialog.h"
#include "economy/dialogs/SettingButton.h"
#include "economy/notify/NotifyManager.h"
#include "economy/shop/CoinsShopDialog.h"
#include "economy/vibration/VibrationManager.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "session/CrossSceneVariables.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"
#include "session/MenuComplete.h"
#include "session/MenuLayout.h"
#include "session/MusicBase.h"
#include "shared/SoundBase.h"

using namespace engine;
using Core::Currency::LoadedRecords;

PONDLET_REGISTER_COMPONENT(AnimationManager)

namespace {

constexpr float kOpenFromScale = 0.8f;
constexpr float kOpenSeconds = 0.25f;

// Matches "level" anywhere in the name, so "level7", the form Next loads, counts and "map" does
// not.
bool InLevelScene() {
    return SceneManager::activeSceneName().find("level") != std::string::npos;
}

bool InMapScene() {
    return SceneManager::activeSceneName() == "map";
}

LevelManager* Session() {
    return LevelManager::Instance;
}

// With no session the state reads as Map, so callers can test for Playing or Pause without a null
// check.
GameState StateNow() {
    return Session() ? Session()->gameStatus() : GameState::Map;
}

/// Enters a play state, only where there is play.
void EnterPlayState(GameState state) {
    // A session alone is not enough, because one can exist in the map scene too; there this call
    // leaves the status alone.
    if (Session() && InLevelScene()) Session()->SetGameStatus(state);
}

// Records that are not loaded count as 0 hearts, so Play and Again turn to the life shop instead
// of going on.
int Hearts() {
    auto* records = LoadedRecords();
    return records ? records->UserInventory.HeartCounter : 0;
}

int CurrentLevel() {
    return Session() ? Session()->currentLevel : 0;
}

void LogEvent(const std::string& name) {
    if (!name.empty()) Core::AdsManager::AdsManager::SetEventLog(name);
}

void SetVolume(AudioSource* source, bool on) {
    // Only the volume changes; the source is neither stopped nor started.
    if (source) source->SetVolume(on ? 1.0f : 0.0f);
}

}  // namespace

void AnimationManager::Serialize(Fields& f) {
    f("keepGaming", keepGaming)("PlayOnEnable", PlayOnEnable);
}

void AnimationManager::Awake() {
    // An "Image" child means the scene brought its own panel; the layout is built only when there
    // is none.
    if (!gameObject()->Find("Image")) MenuLayout::Build(this);
}

bool AnimationManager::Named(const char* name) const {
    return gameObject()->name() == name;
}

void AnimationManager::OnEnable() {
    // The switches are read again at each opening, so they show the stored settings and not the
    // state they were last drawn in.
    if (Named("Settings") || Named("MenuPause")) RefreshSwitches();
    MenuLayout::Refresh(this);
    GameObject* panel = gameObject()->Find("Image");
    // The callbacks run later, when this menu may be destroyed or hidden, so they hold a Ref and
    // test it first. A pause menu closed after 0.1 s must not still set Pause when its 0.25 s are
    // up.
    Ref<AnimationManager> self(this);
    if (!panel) {
        // With no panel to scale, a timer of the same length leads to OnFinished, on real time as
        // well.
        Tweens::DelayedCall(kOpenSeconds,
                            [self] {
                                if (self && self->gameObject()->activeInHierarchy())
                                    self->OnFinished();
                            })
            .SetUpdate(true)
            .SetTarget(gameObject());
        return;
    }
    // Menus also open over a paused game, so the motion runs on real time.
    Tweens::Kill(panel);
    // The old tween is killed before the scale is set, so a menu reopened in mid-motion starts
    // again from 0.8 and finishes once. OutBack goes slightly past full size before it settles at
    // 1.
    panel->transform().SetLocalScale(Vector3{1, 1, 1} * kOpenFromScale);
    Tweens::Scale(panel->transform(), 1.0f, kOpenSeconds)
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .SetTarget(panel)
        .OnComplete([self] {
            if (self && self->gameObject()->activeInHierarchy()) self->OnFinished();
        });
}

void AnimationManager::RefreshSwitches() {
    auto* records = LoadedRecords();
    if (!records) return;
    // A path or SettingButton that is missing is skipped, so a menu need not carry all the
    // switches.
    auto set = [this](const char* path, bool on) {
        if (GameObject* g = gameObject()->Find(path))
            if (auto* b = g->GetComponent<Core::Common::SettingButton>()) b->UpdateStatus(on);
    };
    set("Image/Sound", records->Settings.IsEffectsSoundOn);
    set("Image/Music", records->Settings.IsMusicSoundOn);
    set("Image/Haptic", records->Settings.IsHapticsOn);
}

void AnimationManager::OnFinished() {
    const std::string& name = gameObject()->name();
    Debug::Log("OnFinished animation: " + name);
    if (name == "MenuComplete") {
        if (auto* complete = GetComponent<MenuComplete>()) complete->Show();
    } else if (name == "MenuPause") {
        // Only a game in play is paused; over any other status the menu opens without changing it.
        if (StateNow() == GameState::Playing) EnterPlayState(GameState::Pause);
    } else if (name == "PrePlay") {
        CloseMenu();
    } else if (name == "MenuFailed") {
        LevelManager* lm = Session();
        // Game over is declared only when the moves or seconds have run out and it has not been
        // declared yet. A limit of 0 passes the test, a limit of 1 does not.
        if (lm && lm->Limit() < 1 && lm->gameStatus() != GameState::GameOver)
            lm->SetGameStatus(GameState::GameOver);
    } else if (name.find("gratzWord") != std::string::npos || name == "NoMoreMatches" ||
               name == "CompleteLabel") {
        // Banners hide themselves once the opening time has passed. The "gratzWord" test is by
        // substring, so names with something added before or after it match too.
        gameObject()->SetActive(false);
    }
}

void AnimationManager::Hide() {
    gameObject()->SetActive(false);
}

// The name tests are not exclusive and their order counts: each closing effect comes first and the
// object is hidden last.
void AnimationManager::CloseMenu() {
    Click();
    if (Named("MenuPreGameOver")) ShowGameOver();
    if (Named("PreFailed")) Hide();
    if (Named("MenuFailed")) {
        // keepGaming is good for one close. Again sets it so that closing the failed menu does not
        // load the map over the replay; it is cleared here so the next close does go to the map.
        if (!keepGaming)
            ShowInterstitialAds([] { SceneManager::LoadScene("map"); },
                                "ads_interstitial_defeat_close");
        keepGaming = false;
    }
    // Does nothing on the map, so the tutorial opened there leaves the status as it was.
    if (Named("Tutorial")) EnterPlayState(GameState::Playing);
    if (StateNow() == GameState::Pause) {
        if (InMapScene() && Session()) {
            Session()->SetGameStatus(GameState::WaitAfterClose);
        } else if (Named("MenuPause")) {
            // Closing the pause menu goes back to the game; nothing else would resume it.
            EnterPlayState(GameState::Playing);
        }
    }
    Hide();
}

void AnimationManager::Play() {
    if (Named("MenuPreGameOver")) {
        Click();
        // Having exactly the price is enough. With less, the shop opens and the offer stays up, so
        // the player can come back to it.
        if (InitScript::Coins < kPreGameOverPrice) {
            BuyGems();
            return;
        }
        if (InitScript::Instance) InitScript::Instance->SpendGems(kPreGameOverPrice);
        GoOnFailed();
    } else if (Named("MenuFailed")) {
        if (Session()) Session()->SetGameStatus(GameState::Map);
    } else if (Named("MenuPlay")) {
        // Without a heart this menu stays open behind the life shop. No heart is spent in this
        // method.
        if (Hearts() < 1) {
            BuyLifeShop();
            return;
        }
        // Set before CloseMenu, which reads the status: left at Pause on the map, it would be
        // turned into WaitAfterClose.
        if (Session()) Session()->SetGameStatus(GameState::PrepareGame);
        LogEvent("btn_select_booster_start_level_" + std::to_string(CurrentLevel()));
        CloseMenu();
    } else if (Named("MenuPause")) {
        CloseMenu();
        // CloseMenu resumes only from Pause. A tap during the opening motion comes before
        // OnFinished has set Pause, and this call makes sure of Playing in that case too.
        EnterPlayState(GameState::Playing);
    }
}

void AnimationManager::Next() {
    // Read before anything closes, so the events and the scene name refer to the level being left.
    const int level = CurrentLevel();
    Click();
    auto* records = LoadedRecords();
    if (Named("Warning") && records) records->UserInventory.SpendHeart();
    // A restart needs a heart in hand: with 1 the check passes and that heart is spent, with 0 the
    // shop opens and the level is not reloaded. "Warning" above has no such check, as it leads to
    // the map and not to a new attempt.
    if (Named("ResetWarning")) {
        if (Hearts() < 1) {
            CloseMenu();
            BuyLifeShop();
            return;
        }
        if (records) records->UserInventory.SpendHeart();
    }
    CloseMenu();
    // Leaving a paused level: the next scene runs on normal time.
    Time::timeScale = 1.0f;
    // CloseMenu only deactivates the object, so its name can still be tested here.
    if (Named("ResetWarning")) {
        LogEvent("btn_reset_confirm_" + std::to_string(level));
        // The number is captured by value because the callback may run after this method has
        // returned. Level 7 reloads "level7".
        ShowInterstitialAds([level] { SceneManager::LoadScene("level" + std::to_string(level)); },
                            "ads_interstitial_reset_game");
        return;
    }
    std::string event, placement;
    if (Named("MenuComplete")) {
        event = "btn_complete_next_" + std::to_string(level);
        placement = "ads_interstitial_complete_next";
    } else if (Named("Warning")) {
        event = "btn_back_to_home_confirm_" + std::to_string(level);
        placement = "ads_interstitial_back_to_home";
    }
    LogEvent(event);
    ShowInterstitialAds(
        [] {
            ShowGlobal("Loading");
            // Set before the load so the value is in place when the map scene starts.
            CrossSceneVariables::openMenuPlay = true;
            SceneManager::LoadScene("map");
        },
        placement);
}

void AnimationManager::Again() {
    LogEvent("btn_defeat_replay" + std::to_string(CurrentLevel()));
    if (Hearts() < 1) {
        BuyLifeShop();
        return;
    }
    Click();
    // The reload must happen even if this menu is gone when the callback runs, so self is tested
    // only after LoadScene.
    Ref<AnimationManager> self(this);
    ShowInterstitialAds(
        [self] {
            SceneManager::LoadScene(SceneManager::activeSceneName());
            if (!self) return;
            // Must come before CloseMenu, which would otherwise ask for another ad and load the
            // map.
            self->keepGaming = true;
            self->CloseMenu();
        },
        "ads_interstitial_defeat_play_again");
}

void AnimationManager::BackToMap() {
    Time::timeScale = 1.0f;
    // Comes before CloseMenu: if the status were still Pause, closing the pause menu would put the
    // game back to Playing.
    if (Session()) Session()->SetGameStatus(GameState::GameOver);
    CloseMenu();
}

void AnimationManager::GoOnFailed() {
    LevelManager* lm = Session();
    if (!lm) return;
    // The extra is added to what is left: a limit of 0 with 5 extra moves goes on with 5. Any
    // limit type other than MOVES gets the extra seconds.
    lm->SetLimit(lm->Limit() +
                 (lm->limitType == LIMIT::MOVES ? lm->ExtraFailedMoves : lm->ExtraFailedSecs));
    if (MusicBase::Instance && MusicBase::Instance->audioSource &&
        !MusicBase::Instance->audioSource->isPlaying())
        MusicBase::Instance->audioSource->Play();
    if (Named("MenuPreGameOver")) {
        // Closing this offer would decline it: going on only hides it.
        Click();
        Hide();
    } else {
        CloseMenu();
    }
    // Comes after the menu is closed, so the status ends at Playing whatever closing did to it.
    EnterPlayState(GameState::Playing);
    if (lm->limitType == LIMIT::TIME) lm->RestartTimer();
}

void AnimationManager::BuyFailed() {
    LevelManager* lm = Session();
    if (!lm) return;
    if (lm->FailedCost <= InitScript::Coins) {
        if (InitScript::Instance) InitScript::Instance->SpendGems(lm->FailedCost);
        GoOnFailed();
    } else {
        BuyGems();
    }
}

void AnimationManager::BuyLife(Button* button) {
    Click();
    // The price is taken from the text of the button's "Price" child and handed to Purchase as it
    // stands, so that label is data and not just decoration. A missing button, child or text ends
    // the call with nothing bought.
    GameObject* price = button ? button->gameObject()->Find("Price") : nullptr;
    auto* text = price ? price->GetComponent<Text>() : nullptr;
    if (!text || !InitScript::Instance) return;
    // Lives are refilled only after the purchase goes through; a refusal leaves the menu open.
    if (!InitScript::Instance->Purchase(text->text())) return;
    InitScript::Instance->RestoreLifes();
    CloseMenu();
}

void AnimationManager::BuyBoost(BoostType boostType, int price, int count) {
    Click();
    if (InitScript::Coins < price) {
        BuyGems();
        return;
    }
    if (InitScript::Instance) {
        InitScript::Instance->SpendGems(price);
        InitScript::Instance->BuyBoost(boostType, price, count);
    }
    CloseMenu();
}

void AnimationManager::BuyGems() {
    Click();
    // Opens the coin shop, trying in turn the dialog itself, an object named "CoinsShop" under the
    // global canvas, and finally a short message.
    if (auto* shop = Core::Shop::CoinsShopDialog::Find())
        shop->Show();
    else if (!ShowGlobal("CoinsShop"))
        Core::Notify::NotifyManager::ShowMessage("Not enough coins", 1.5f);
}

void AnimationManager::BuyLifeShop() {
    Click();
    auto* records = LoadedRecords();
    // With hearts already at MaxHeart, or no records loaded, only the click is heard.
    if (records && records->UserInventory.HeartCounter < records->GameRemoteConfig.MaxHeart)
        ShowGlobal("LifeShop");
}

void AnimationManager::Info() {
    ShowGlobal("Tutorial");
    CloseMenu();
}

void AnimationManager::ShowInfo() {
    ShowGlobal("BoostInfo");
}

void AnimationManager::ShowGameOver() {
    GameObject* canvas = GameObject::FindIncludingInactive("Canvas");
    // A "MenuGameOver" panel under the canvas takes precedence. Without one the status is changed
    // instead, and only from PreFailed, so a call in another state cannot lose the level.
    if (GameObject* over = canvas ? canvas->Find("MenuGameOver") : nullptr) {
        over->SetActive(true);
    } else if (Session() && InLevelScene() && StateNow() == GameState::PreFailed) {
        // Declining the offer loses the level: the loss menu opens.
        Session()->SetGameStatus(GameState::GameOver);
    }
    Hide();
}

void AnimationManager::PlayTutorial() {
    Click();
    CloseMenu();
}

void AnimationManager::PlaySoundButton(const std::shared_ptr<AudioClip>& clip) {
    if (SoundBase::Instance && clip) SoundBase::Instance->PlaySound(clip);
}

void AnimationManager::SoundOff() {
    auto* records = LoadedRecords();
    if (!records) return;
    // A toggle, despite the name: the stored value is inverted, so a tap while effects are on logs
    // "btn_setting_effect_False" and mutes them.
    const bool on = !records->Settings.IsEffectsSoundOn;
    LogEvent(std::string("btn_setting_effect_") + (on ? "True" : "False"));
    records->Settings.SetEffectSoundStatus(on);
    // Must follow the store, because the switches are drawn from the record.
    RefreshSwitches();
    SetVolume(SoundBase::Instance ? SoundBase::Instance->audioSource : nullptr, on);
}

void AnimationManager::MusicOff() {
    auto* records = LoadedRecords();
    if (!records) return;
    const bool on = !records->Settings.IsMusicSoundOn;
    LogEvent(std::string("btn_setting_music_") + (on ? "True" : "False"));
    records->Settings.SetMusicSoundStatus(on);
    RefreshSwitches();
    SetVolume(MusicBase::Instance ? MusicBase::Instance->audioSource : nullptr, on);
}

void AnimationManager::HapticOff() {
    auto* records = LoadedRecords();
    if (!records) return;
    const bool on = !records->Settings.IsHapticsOn;
    LogEvent(std::string("btn_setting_haptic_") + (on ? "True" : "False"));
    // The vibration manager takes the change when there is one; otherwise it goes straight into
    // the record. RefreshSwitches reads the record in both cases.
    if (auto* vibration = Core::Vibration::VibrationManager::Instance) {
        vibration->SetHapticsStatus(on);
    } else {
        records->Settings.SetIsHapticsStatus(on);
    }
    RefreshSwitches();
}

void AnimationManager::ChangeGameState(GameState state) {
    // Unlike EnterPlayState, this works in any scene that has a session.
    if (Session()) Session()->SetGameStatus(state);
}

void AnimationManager::GiveUp() {
    // The loss banner has no timeline to speed up: it is already shown at full speed.
}

void AnimationManager::Buy() {
    Debug::LogError("in-app purchases are not enabled");
}

void AnimationManager::ShowInterstitialAds(const std::function<void()>& onFinished,
                                           const std::string& placement) {
    // The flow goes on in onFinished whether an ad was shown or not.
    Core::AdsManager::AdsManager::ShowInterstitialAds(onFinished, placement);
}

bool AnimationManager::ShowGlobal(const std::string& name) {
    // The search includes inactive objects, so a hidden canvas is found as well. The result tells
    // the caller whether anything was shown, which BuyGems uses to fall back to a message.
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find(name) : nullptr;
    if (!g) return false;
    g->SetActive(true);
    return true;
}

void AnimationManager::Click() {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
}

// Closes at most one menu per call and returns true if it did. False means that nothing was open
// or that the win menu has to stay.
bool AnimationManager::CloseTopMenu() {
    if (GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal")) {
        const auto& children = global->children();
        // Goes from the last child to the first, so of several open menus the latest sibling is
        // closed.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject* g = it->get();
            if (!g->activeSelf() || g->name() == "Loading") continue;
            // The win menu waits for its next button.
            if (g->name() == "MenuComplete") return false;
            // The menu's own CloseMenu is preferred to plain hiding because it also settles the
            // status; merely hiding the pause menu would leave the game paused.
            if (auto* menu = g->GetComponent<AnimationManager>()) {
                menu->CloseMenu();
            } else if (auto* dialog = g->GetComponent<Core::Common::BaseDialog>()) {
                dialog->Hide();
            } else {
                g->SetActive(false);
            }
            return true;
        }
    }
    // The map's calendar and wheel sit under a canvas drawn below "CanvasGlobal".
    GameObject* eco = GameObject::FindIncludingInactive("Ecosystem");
    if (!eco) return false;
    const auto& dialogs = eco->children();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        auto* dialog = (*it)->GetComponent<Core::Common::BaseDialog>();
        // Dialogs here are judged by IsOpen, not by whether their object is active; children
        // without a dialog are passed over.
        if (dialog && dialog->IsOpen()) {
            dialog->Hide();
            return true;
        }
    }
    return false;
}
