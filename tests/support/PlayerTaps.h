#pragma once
// What a player's finger does on the interface, for scenario tests: a tap on a control found by
// its path under "CanvasGlobal", and the way into play past a level's tutorial page.
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "session/LevelManager.h"

namespace support {

/// The finger the tests tap with (the bot uses another).
constexpr int kTapFinger = 3;

/// Taps the middle of the control `g` (press, a frame, release, a frame); false when it is not
/// in view.
inline bool Tap(engine::GameObject* g) {
    engine::EventSystem::Install();
    auto* rect = g && g->activeInHierarchy() ? g->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    engine::Input::InjectTouchBegan(kTapFinger, at);
    engine::Engine::RunFrames(1);
    engine::Input::InjectTouchEnded(kTapFinger, at);
    engine::Engine::RunFrames(1);
    return true;
}

/// Taps the control at `path` under "CanvasGlobal"; false when it is not in view.
inline bool TapGlobal(const std::string& path) {
    engine::GameObject* global = engine::GameObject::FindIncludingInactive("CanvasGlobal");
    return Tap(global ? global->Find(path) : nullptr);
}

/// Steps frames until the level is in play, closing its tutorial page with OK as a player
/// would; true once Playing.
inline bool PlayPastTutorial(int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
        LevelManager* lm = LevelManager::Instance;
        if (lm && lm->gameStatus() == GameState::Playing) return true;
        // The page opens with a short motion; OK is tapped once it is there.
        if (lm && lm->gameStatus() == GameState::Tutorial) {
            engine::Engine::RunFrames(20);
            TapGlobal("Tutorial/Image/BtnOk");
        }
        engine::Engine::RunFrames(1);
    }
    return LevelManager::Instance && LevelManager::Instance->gameStatus() == GameState::Playing;
}

}  // namespace support
