/*
 * Moves a flower to its target frame by frame and keeps the shared claims in step with the flight.
 * Launch takes targetTransform or asks ChooseTarget, then starts the Fly coroutine, which finishes
 * in Land; switching the object off in mid-flight ends in OnDisable instead. Both ways give back
 * the claim and take the pending action out of action_ before calling it, so it cannot run twice.
 * targetTransform and hitsTarget must be set before each Launch, because OnDisable puts them back
 * to their defaults.
 */
#include "specials/FlowerFly.h"

#include <algorithm>

#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "session/LevelManager.h"
#include "shared/ObjectPooler.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(FlowerFly)

std::vector<Ref<GameObject>> FlowerFly::targets;

namespace {
// Every level starts with no claims.
[[maybe_unused]] const EventToken kForgetClaims = SceneManager::sceneUnloading().Subscribe(
    [](const std::string&) { FlowerFly::targets.clear(); });

// An object without the destroyable component fails as well, so ChooseTarget only ever draws from
// things that can be hit.
bool LiveDestroyable(const GameObject* g) {
    auto* d = g->GetComponent<IDestroyableComponent>();
    return d && !d->destroyed;
}
}  // namespace

void FlowerFly::Serialize(Fields& f) {
    f("priorityTags", priorityTags)("targetTransform", targetTransform);
}

bool FlowerFly::IsClaimed(const GameObject* g) {
    return std::any_of(targets.begin(), targets.end(),
                       [g](const Ref<GameObject>& r) { return r == g; });
}

// Filters the visible objects once, then draws at random within the first group that has a member.
// With tags A and B, no A in view and three B, one of the three B is taken and the item layer is
// never looked at.
GameObject* FlowerFly::ChooseTarget() {
    std::vector<GameObject*> candidates;
    if (Camera2DFollow::Instance)
        for (GameObject* g : Camera2DFollow::Instance->GetVisibleObjects())
            if (LiveDestroyable(g) && !IsClaimed(g)) candidates.push_back(g);
    auto pick = [this](const std::vector<GameObject*>& from) -> GameObject* {
        if (from.empty()) return nullptr;
        GameObject* g = from[static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())))];
        // The shared list keeps other flowers away; claimed_ remembers which entry is this
        // flower's to give back.
        targets.emplace_back(g);
        claimed_ = g;
        return g;
    };
    std::vector<GameObject*> tagged;
    for (const std::string& tag : priorityTags) {
        tagged.clear();
        for (GameObject* g : candidates)
            if (g->tag() == tag) tagged.push_back(g);
        if (GameObject* g = pick(tagged)) return g;
    }
    // No tagged target: any item, still one no other flower is after.
    const int itemLayer = LayerMask::NameToLayer("Item");
    tagged.clear();
    for (GameObject* g : candidates)
        if (g->layer() == itemLayer) tagged.push_back(g);
    return pick(tagged);
}

void FlowerFly::Launch(Vector2 startPos, std::function<void()> action) {
    if (startPos.magnitude() == 0.0f) return;
    transform().SetPosition({startPos.x, startPos.y, 0});
    // A claim left from an earlier launch is given back before ChooseTarget overwrites claimed_;
    // otherwise its entry would stay in the shared list.
    Release();
    action_ = std::move(action);
    // A fixed target is not entered in the claims, so several flowers may fly to the same one.
    GameObject* target = targetTransform ? targetTransform.get() : ChooseTarget();
    if (!target) {
        // Dropped before switching off, because OnDisable would otherwise run the action for a
        // flight that never began.
        action_ = nullptr;
        gameObject()->SetActive(false);
        return;
    }
    // Set before the coroutine starts, so that a landing in its first step is not overwritten.
    flying_ = true;
    StartCoroutine(Fly(Ref<GameObject>(target)));
}

Routine FlowerFly::Fly(Ref<GameObject> target) {
    const double start = Time::time;
    const float journey = Vector2::Distance(transform().position(), target->transform().position());
    while (true) {
        // A target that popped or ran away ends the flight where the flower is.
        if (!target || !target->activeInHierarchy() || Time::time - start > kMaxFlightSeconds) {
            Land(nullptr);
            co_return;
        }
        const Vector3 to = target->transform().position();
        const Vector3 at = transform().position();
        // The target's z is replaced by the flower's own, so a difference in depth cannot keep it
        // from arriving.
        if (Vector3::Distance(at, {to.x, to.y, at.z}) < kArriveDistance) {
            Land(target.get());
            co_return;
        }
        // The journey is measured once, at the start. For 4 units, t is 0.5 after 1 s and 1 after
        // 2 s; since each frame moves that share of the distance still left, not of the whole
        // journey, the flower closes in sooner than a straight blend would.
        float t = journey > 0 ? static_cast<float>(Time::time - start) * 2.0f / journey : 1.0f;
        t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
        const Vector2 p = Vector2::Lerp(at, to, t);
        transform().SetPosition({p.x, p.y, 0});
        // Clockwise, faster the longer the game has run.
        transform().SetRotation(transform().rotation() - static_cast<float>(Time::time));
        co_await NextFrame();
    }
}

// Runs the action, then the hit, then switches the object off. The action is moved out first
// because SetActive(false) leads to OnDisable, which runs whatever is still pending. A null
// target, from a flight cut short, skips only the hit.
void FlowerFly::Land(GameObject* target) {
    flying_ = false;
    auto action = std::move(action_);
    action_ = nullptr;
    Release();
    if (action) action();
    // Checked again here because the action may just have switched the target off.
    if (hitsTarget && target && target->activeInHierarchy())
        if (auto* d = target->GetComponent<IDestroyableComponent>())
            d->Hit(target->transform().position(), true, true);
    gameObject()->SetActive(false);
}

void FlowerFly::Release() {
    if (!claimed_) return;
    GameObject* g = claimed_.get();
    // The same pass also sweeps out entries whose object no longer exists.
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [g](const Ref<GameObject>& r) { return !r || r == g; }),
                  targets.end());
    claimed_.reset();
}

void FlowerFly::OnDisable() {
    // Switched off mid-flight: whoever waits for the landing is not kept waiting.
    flying_ = false;
    Release();
    targetTransform.reset();
    hitsTarget = true;
    if (auto action = std::move(action_)) {
        action_ = nullptr;
        action();
    }
}

Vector2 FlowerFly::MovesCounterPosition() {
    Camera* cam = Camera::main();
    GameObject* counter = GameObject::FindByName(kMovesCounterName);
    // Without a counter the flower starts 8 units above the camera, or at (0, 8) when there is no
    // camera either.
    if (!counter) return cam ? Vector2(cam->transform().position()) + Vector2{0, 8} : Vector2{0, 8};
    const Vector3 p = counter->transform().position();
    Canvas* canvas = nullptr;
    for (GameObject* g = counter; g && !canvas; g = g->parent())
        canvas = g->GetComponent<Canvas>();
    // An overlay canvas lays its elements out in screen pixels; the others live in the world.
    if (cam && canvas && canvas->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay)
        return cam->ScreenToWorldPoint({p.x, p.y, 0});
    return p;
}

bool FlowerFly::LaunchFromMovesCounter(IColorableComponent* item) {
    if (!item || !ObjectPooler::Instance) return false;
    static const std::string tag = "flower";
    GameObject* g = ObjectPooler::Instance->GetPooledObject(tag, true, false);
    auto* flower = g ? g->GetComponent<FlowerFly>() : nullptr;
    if (!flower) {
        if (g) g->SetActive(false);
        return false;
    }
    // Held as a Ref so that a ball destroyed during the flight reads as null; the level is still
    // told of the landing, with no ball.
    Ref<IColorableComponent> ball(item);
    flower->targetTransform = item->gameObject();
    flower->hitsTarget = false;
    flower->Launch(MovesCounterPosition(), [ball] {
        LevelManager* lm = LevelManager::Instance;
        if (!lm) return;
        IColorableComponent* b = ball.get();
        lm->OnFlowerLanded(b && b->gameObject()->activeInHierarchy() ? b : nullptr);
    });
    return flower->flying();
}
