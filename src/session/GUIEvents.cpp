/*
 * Handlers for single screen buttons, which play a click, log an event, open a global menu or load
 * the map, each doing only some of these.
 */
#include "session/GUIEvents.h"

#include "ads/AdsManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "session/AnimationManager.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(GUIEvents)

void GUIEvents::Settings() {
    AnimationManager::Click();
    Core::AdsManager::AdsManager::SetEventLog("btn_home_setting");
    AnimationManager::ShowGlobal("MenuPause");
}

void GUIEvents::Pause() {
    AnimationManager::Click();
    Core::AdsManager::AdsManager::SetEventLog("btn_play_setting");
    // Only the menu depends on the game status; the click and the logged event come with each
    // press.
    if (LevelManager::Instance && LevelManager::Instance->gameStatus() == GameState::Playing)
        AnimationManager::ShowGlobal("MenuPause");
}

void GUIEvents::Reset() {
    AnimationManager::ShowGlobal("ResetWarning");
}

void GUIEvents::Play() {
    AnimationManager::Click();
    // Switched on before the map is requested; a screen without that child goes straight to
    // loading.
    if (GameObject* loading = gameObject()->Find("Loading")) loading->SetActive(true);
    SceneManager::LoadScene("map");
}
