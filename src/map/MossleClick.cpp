/*
 * Makes the avatar a tap target that leads to the player's latest reached level. Update arms
 * pressed_ when a single touch begins on the avatar and calls OnAvatarClick on a release close to
 * the starting point; that method asks the LevelsMap component for the level and passes it on for
 * selection.
 */
#include "map/MossleClick.h"

#include "ads/AdsManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "map/LevelsMap.h"
#include "map/MapLevel.h"
#include "utility/Utils.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(MossleClick)

void MossleClick::Awake() {
    Instance = this;
}

void MossleClick::OnDestroy() {
    // A newer instance may already have registered itself, and must not be cleared by the old one
    // going away.
    if (Instance == this) Instance = nullptr;
}

void MossleClick::Update() {
    const auto& touches = Input::touches();
    Camera* cam = Camera::main();
    if (touches.size() != 1 || !cam) {
        pressed_ = false;
        return;
    }
    const Touch& t = touches.front();
    const Vector3 w = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
    const Vector3 p = transform().position();
    const bool over = Vector2::Distance({w.x, w.y}, {p.x, p.y}) <= tapRadius;
    if (t.phase == TouchPhase::Began) {
        pressed_ = over && !EventSystem::IsPointerOverGameObject(t.fingerId);
        pressAt_ = t.position;
    } else if (t.phase == TouchPhase::Ended) {
        // Distance is checked only on release, so a finger that strays and returns still taps,
        // unlike on a level marker.
        if (pressed_ && over && Vector2::Distance(t.position, pressAt_) <= MapLevel::kTapSlop)
            OnAvatarClick();
        pressed_ = false;
    } else if (t.phase == TouchPhase::Canceled) {
        pressed_ = false;
    }
}

void MossleClick::OnAvatarClick() {
    if (Utility::Utils::CheckConditionToTouchOnMap("CanvasGlobal") ||
        Utility::Utils::CheckConditionToTouchOnMap("Ecosystem"))
        return;
    GameObject* mapObject = GameObject::FindByName("LevelsMap");
    LevelsMap* map = mapObject ? mapObject->GetComponent<LevelsMap>() : nullptr;
    if (!map) return;
    const int level = map->GetLastestReachedLevel();
    // An empty map has no level to go to.
    if (level <= 0) return;
    Core::AdsManager::AdsManager::SetEventLog("btn_home_mossle_" + std::to_string(level));
    LevelsMap::OnLevelSelected(level);
}
