/*
 * Builds the level markers of the map and turns mouse hover and one-finger taps into level
 * selection. Create assembles a marker from child objects and keeps references to them, which
 * UpdateState later switches on and off to show stars and lock. Each frame Update follows the
 * pointer: a touch that begins on the marker arms pressed_, a drag or second finger disarms it,
 * and a release while still armed goes through OnTapped to LevelsMap. Hover and press share one
 * scale effect, which is worked out from the scale saved in Awake and undone by RestoreScale.
 */
#include "map/MapLevel.h"

#include "ads/AdsManager.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "map/LevelsMap.h"
#include "map/MapLevelNumber.h"
#include "utility/Utils.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(MapLevel)

namespace {

// The order argument stacks the pictures inside the "Level" layer: glow 9, pad 10, lock 11, grey
// stars 12, lit stars 13.
GameObject* SpriteChild(GameObject* parent, const std::string& name, const std::string& sprite,
                        Vector3 local, float scale, int order) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(local);
    g->transform().SetLocalScale({scale, scale, 1});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Load(sprite));
    r->SetSortingLayerName("Level");
    r->SetSortingOrder(order);
    return g;
}

/// The world point under the only finger (or the mouse), when there is one.
bool PointerWorld(Vector2 screen, Vector2& world) {
    Camera* cam = Camera::main();
    // Without a main camera `world` stays unwritten, so callers must test the result before
    // reading it.
    if (!cam) return false;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {w.x, w.y};
    return true;
}

}  // namespace

void MapLevel::Serialize(Fields& f) {
    f("Number", Number)("PathPivot", PathPivot)("SceneName", SceneName)("OverScale", OverScale)(
        "ClickScale", ClickScale)("tapRadius", tapRadius);
}

MapLevel* MapLevel::Create(GameObject* parent, int number, Vector3 position) {
    GameObject* g = GameObject::Create("Level" + std::to_string(number), parent);
    g->transform().SetPosition(position);
    SpriteChild(g, "Pad", "Sprites/level_marker", {0, 0, 0}, 2.2f, 10);
    GameObject* lock = SpriteChild(g, "Lock", "Sprites/level_marker_locked", {0, 0, 0}, 2.2f, 11);
    GameObject* stars = GameObject::Create("StarsHoster", g);
    stars->transform().SetLocalPosition({0, -1.25f, 0});
    auto* level = g->AddComponent<MapLevel>();
    level->Number = number;
    level->Lock = lock;
    level->StarsHoster = stars;
    // The stars form a shallow arc, the middle one 0.22 lower than its neighbours. Lit and grey
    // stars share the same spots, and the lit one draws on top, so a grey star needs no hiding
    // when its lit twin appears.
    const float xs[3] = {-0.72f, 0.0f, 0.72f};
    const float ys[3] = {0.1f, -0.12f, 0.1f};
    Ref<GameObject>* lit[3] = {&level->Star1, &level->Star2, &level->Star3};
    Ref<GameObject>* dark[3] = {&level->DarkStar1, &level->DarkStar2, &level->DarkStar3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        *dark[i] = SpriteChild(stars, "DarkStar" + n, "Sprites/star_grey", {xs[i], ys[i], 0}, 0.72f,
                               12);
        *lit[i] = SpriteChild(stars, "Star" + n, "Sprites/star", {xs[i], ys[i], 0}, 0.72f, 13);
    }
    // The number sits on a pin and moves onto the world canvas when it starts.
    GameObject* pin = GameObject::Create("Pin", g);
    // MapLevelNumber::Start climbs exactly two parents, pin and then marker, to find its level, so
    // this nesting must stay.
    GameObject* label = GameObject::Create("Number", pin);
    label->AddComponent<MapLevelNumber>();
    return level;
}

void MapLevel::Awake() {
    // Every later scale change starts from this value, so a marker must have its resting size by
    // the time Awake runs.
    restScale_ = transform().localScale();
}

void MapLevel::OnDisable() {
    // A marker switched off in mid-press would otherwise come back still armed and at its pressed
    // size.
    pressed_ = false;
    RestoreScale();
}

void MapLevel::UpdateState(int stars, bool locked) {
    UpdateStars(stars);
    IsLocked = locked;
    if (Lock) Lock->SetActive(locked);
    if (locked) {
        // A locked marker hides its empty star slots too: with 0 stars only the pad and the lock
        // remain of its sprites.
        for (auto* d : {&DarkStar1, &DarkStar2, &DarkStar3})
            if (*d) (*d)->SetActive(false);
    }
}

void MapLevel::UpdateStars(int stars) {
    StarsCount = stars;
    // Create leaves the SolidStars references unset, so the null test is what lets one method
    // serve markers with and without them.
    auto show = [](Ref<GameObject>& g, bool on) {
        if (g) g->SetActive(on);
    };
    show(Star1, stars > 0);
    show(Star2, stars > 1);
    show(Star3, stars > 2);
    // The single stars add up while the solid pictures exclude each other: 2 stars light Star1 and
    // Star2, but only SolidStars2.
    show(SolidStars0, stars == 0);
    show(SolidStars1, stars == 1);
    show(SolidStars2, stars == 2);
    show(SolidStars3, stars == 3);
}

void MapLevel::SetEffect() {
    // The tag is searched over all objects, not just this marker's children, which is how the
    // highlight leaves the marker that had it before.
    for (GameObject* old : GameObject::FindGameObjectsWithTag(kIdleEffectTag))
        GameObject::Destroy(old);
    GameObject* effect = GameObject::Create("IdleCircle", gameObject());
    effect->SetTag(kIdleEffectTag);
    effect->transform().SetLocalPosition({0, 0, 0});
    // The pulse runs from 3.224 x 2.6 to 3.72 x 3.0, keeping the 1.24 width ratio at both ends.
    effect->transform().SetLocalScale({1.24f * 2.6f, 2.6f, 1});
    auto* r = effect->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Load("Sprites/glow"));
    r->SetSortingLayerName("Level");
    r->SetSortingOrder(9);
    // A slow breath, so the player's next level catches the eye without flashing.
    Tweens::Scale(effect->transform(), Vector3{1.24f * 3.0f, 3.0f, 1}, 0.9f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(effect);
}

Vector3 MapLevel::PathPivotPosition() const {
    // The offset is added in world units, so the marker's hover or press scale doesn't shift the
    // avatar: a marker at (3, 5) gives (3, 7.1) with the default pivot.
    return transform().position() + PathPivot;
}

bool MapLevel::Contains(Vector2 world) const {
    const Vector3 p = transform().position();
    // The radius ignores the marker's scale, so growing under the mouse can't move the edge and
    // make the hover flicker.
    return Vector2::Distance({p.x, p.y}, world) <= tapRadius;
}

void MapLevel::Update() {
    if (!LevelsMap::GetIsClickEnabled()) return;
    const auto& touches = Input::touches();
    Vector2 world;
    // Two or more fingers drop the press, and since hover needs an empty touch list, the marker
    // also returns to its resting size.
    if (touches.size() != 1) {
        pressed_ = false;
        // The mouse hovering with no button down.
        const Vector3 m = Input::mousePosition();
        const bool over = touches.empty() && PointerWorld({m.x, m.y}, world) && Contains(world) &&
                          !EventSystem::IsPointerOverGameObject();
        if (over && !scaled_) {
            Scale(OverScale);
        } else if (!over && scaled_) {
            RestoreScale();
        }
        return;
    }
    const Touch& t = touches.front();
    const bool over = PointerWorld(t.position, world) && Contains(world);
    switch (t.phase) {
        case TouchPhase::Began:
            pressed_ = over && !EventSystem::IsPointerOverGameObject(t.fingerId);
            // Kept in screen units, because kTapSlop is compared with screen distance: a move of
            // (10, 20) is about 22.4 and still a tap, while (15, 20) is 25 and cancels.
            pressAt_ = t.position;
            if (pressed_) Scale(ClickScale);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A drag scrolls the map instead.
            if (pressed_ && (Vector2::Distance(t.position, pressAt_) > kTapSlop || !over)) {
                // Sliding back onto the marker doesn't arm it again; that takes a new touch.
                pressed_ = false;
                RestoreScale();
            }
            break;
        case TouchPhase::Ended:
            // The press flag and scale are still written after OnTapped returns, so selecting a
            // level must not delete this marker on the spot.
            if (pressed_ && over) OnTapped();
            pressed_ = false;
            RestoreScale();
            break;
        case TouchPhase::Canceled:
            pressed_ = false;
            RestoreScale();
            break;
    }
}

void MapLevel::OnTapped() {
    // A true result for either name drops the tap before anything is logged or selected.
    if (Utility::Utils::CheckConditionToTouchOnMap("CanvasGlobal") ||
        Utility::Utils::CheckConditionToTouchOnMap("Ecosystem"))
        return;
    Core::AdsManager::AdsManager::SetEventLog("btn_home_level_" + std::to_string(Number));
    RestoreScale();
    LevelsMap::OnLevelSelected(Number);
}

void MapLevel::Scale(float factor) {
    // Multiplying the resting scale rather than the current one stops factors from piling up: a
    // press after a hover gives 0.95, not 1.05 x 0.95.
    transform().SetLocalScale(restScale_ * factor);
    scaled_ = true;
}

void MapLevel::RestoreScale() {
    if (!scaled_) return;
    transform().SetLocalScale(restScale_);
    scaled_ = false;
}
