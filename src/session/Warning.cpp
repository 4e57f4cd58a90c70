/*
 * Logs an event named after the dialog and the current level each time the object is enabled.
 */
#include "session/Warning.h"

#include "ads/AdsManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "session/LevelManager.h"

PONDLET_REGISTER_COMPONENT(Warning)

void Warning::OnEnable() {
    const int level = LevelManager::Instance ? LevelManager::Instance->currentLevel : 0;
    // The object's name picks the event: "Warning" on level 12 logs btn_setting_home_12.
    const bool home = gameObject()->name() == "Warning";
    Core::AdsManager::AdsManager::SetEventLog((home ? "btn_setting_home_" : "btn_play_reset_") +
                                              std::to_string(level));
}
