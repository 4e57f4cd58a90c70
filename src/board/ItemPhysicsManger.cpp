#include "board/ItemPhysicsManger.h"

#include <algorithm>
#include <unordered_map>

#include "board/Camera2DFollow.h"
#include "board/IHighlightableComponent.h"
#include "board/VisibilityListener.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "session/LevelManager.h"
#include "shared/IPoolableComponent.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ItemPhysicsManger)

std::vector<RaycastHit2D> ItemPhysicsManger::castScratch_;

// Shared by all items and kept between levels unless the hook below clears it; a stale count would
// use up places under the limit.
int ItemPhysicsManger::activeBodies = 0;
Vector2 ItemPhysicsManger::lowerDinamicTreshold_{0, 100};

const ResetHook ItemPhysicsManger::kReset{[] {
    activeBodies = 0;
    lowerDinamicTreshold_ = {0, 100};
}};

namespace {
// Speeds between these two bounds cause nothing: below 0.5 a body counts as resting, and above 2
// it wakes the items above it.
constexpr float kRestSpeed = 0.5f;
constexpr float kPullSpeed = 2.0f;
constexpr float kSupportRadius = 1.0f;
constexpr float kSupportDrop = 1.0f;
constexpr float kAboveSweep = 20.0f;
constexpr int kWaterLayer = 4;

float Direction() {
    return Camera2DFollow::direction;
}

bool IsAbove(float y, float than) {
    return Direction() > 0 ? y > than : y < than;
}

// Every awake body control by its object: a sweep meets dozens of balls, and finding each one's
// among its object's components was a third of the sweep's time. An object with two of them maps
// to null (looked up the slow way). Never destroyed: components may outlive statics at exit.
std::unordered_map<const GameObject*, ItemPhysicsManger*>& ByObject() {
    static auto* table = new std::unordered_map<const GameObject*, ItemPhysicsManger*>();
    return *table;
}

// Every awake body control, in no order, and how many have ever woken: whether any may be frozen
// is known again from a look at each, needed only when one has woken or a body has been made
// static since the last look (or, when some were frozen, once a frame: they wake unseen).
struct AwakeItems {
    std::vector<ItemPhysicsManger*> items;
    std::uint64_t woken = 0;
};
AwakeItems& Awoken() {
    static auto* awake = new AwakeItems();  // never destroyed, as the table above
    return *awake;
}

/// The item whose pop or fall sweeps above itself.
struct Sweep {
    const ItemPhysicsManger* item;
    float y;
};
}  // namespace

Vector2 ItemPhysicsManger::LowerDinamicTreshold() {
    return lowerDinamicTreshold_;
}

void ItemPhysicsManger::SetLowerDinamicTreshold(Vector2 v) {
    lowerDinamicTreshold_ = v;
}

ItemPhysicsManger::~ItemPhysicsManger() {
    if (auto it = ByObject().find(gameObject()); it != ByObject().end() && it->second == this)
        ByObject().erase(it);
    if (auto& awake = Awoken().items; awakeIndex_ < awake.size()) {
        awake[awakeIndex_] = awake.back();
        awake[awakeIndex_]->awakeIndex_ = awakeIndex_;
        awake.pop_back();
    }
}

ItemPhysicsManger* ItemPhysicsManger::ItemOf(const Collider2D& collider) {
    const GameObject* g = collider.gameObject();
    // Only one that is active and enabled is surely what GetComponent returns (it still returns a
    // disabled one, and no longer one being destroyed).
    if (auto it = ByObject().find(g);
        it != ByObject().end() && it->second && it->second->isActiveAndEnabled())
        return it->second;
    return g->GetComponent<ItemPhysicsManger>();
}

void ItemPhysicsManger::Awake() {
    if (auto [it, added] = ByObject().try_emplace(gameObject(), this); !added && it->second != this)
        it->second = nullptr;
    awakeIndex_ = Awoken().items.size();
    Awoken().items.push_back(this);
    ++Awoken().woken;
    rigidBody2D = GetComponent<Rigidbody2D>();
    if (rigidBody2D) rigidBody2D->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    collid = GetComponent<Collider2D>();
    if (Camera* cam = Camera::main()) {
        camera = cam->gameObject()->GetComponent<Camera2DFollow>();
        camRect = cam->ViewportToWorldPoint({0, 0, 0});
    }
    if (!camera) camera = Camera2DFollow::Instance;
    iPoolable = GetComponent<IPoolableComponent>();
    lowerDinamicTreshold_ = {0, 100 * Direction()};
    SetSleep(true);
    visibleListener = gameObject()->GetComponentInChildren<VisibilityListener>(true);
}

// Gives the starting visibility, which OnBecameVis then keeps up to date. It waits for Start
// because the highlight component may not have filled its list of sprite drawers while this one
// was waking.
void ItemPhysicsManger::Start() {
    if (auto* h = GetComponent<IHighlightableComponent>(); h && !h->spriteRenderers.empty())
        visible = h->spriteRenderers[0]->isVisible();
}

void ItemPhysicsManger::OnEnable() {
    // A pooled item would otherwise carry these over: a leftover forced flag would make every
    // check return early, and a leftover waitWake would skip the support test.
    forced = false;
    waitWake = false;
    // The listener is added by the highlight component, which may wake after this one.
    if (!visibleListener)
        visibleListener = gameObject()->GetComponentInChildren<VisibilityListener>(true);
    // The listener is part of this object, destroyed with it: a plain pointer is safe and fits
    // the handler without a heap block (every ball taken from the pool subscribes).
    if (visibleListener)
        visibleToken_ =
            visibleListener->OnBecameVisib.Subscribe([this](bool v) { OnBecameVis(v); });
    // Needed at each enable, because the routine ends for good once a check finds a camera that
    // does not scroll.
    StartCoroutine(CheckRoutine());
}

void ItemPhysicsManger::OnDisable() {
    if (rigidBody2D && rigidBody2D->bodyType() == RigidbodyType2D::Dynamic) SetSleep(true);
    // A token of 0 means no subscription. Without this step, each reuse from the pool would add
    // another handler to the same listener.
    if (visibleListener && visibleToken_) visibleListener->OnBecameVisib.Unsubscribe(visibleToken_);
    visibleToken_ = 0;
}

void ItemPhysicsManger::OnBecameVis(bool isVisible) {
    visible = isVisible;
    if (!isVisible) SetSleep(true);
}

// Sleeping gives back a place in the shared count, which stops at 0. Waking takes one, unless the
// board scrolls and the count is full: with 39 counted bodies the wake goes through and makes 40,
// while the next one only sets waitWake and is tried again by a later check.
void ItemPhysicsManger::SetSleep(bool sleep) {
    if (sleep) {
        activeBodies = std::max(0, activeBodies - 1);
        saveVelocityMagnitude.reset();
        return;
    }
    if (activeBodies >= kMaxActiveBodies && camera && camera->needToScroll) {
        waitWake = true;
        return;
    }
    waitWake = false;
    ++activeBodies;
    startTime = static_cast<float>(Time::time);
    if (rigidBody2D) rigidBody2D->SetBodyType(RigidbodyType2D::Dynamic);
}

// A forced sleep holds until this is called with false or the item is enabled again. The flag is
// set first, so if the wake-up is refused for lack of a place, the regular checks are free to
// retry it.
void ItemPhysicsManger::SetSleepForced(bool sleep) {
    forced = sleep;
    SetSleep(sleep);
}

Routine ItemPhysicsManger::CheckRoutine() {
    for (;;) {
        co_await WaitForSeconds(kCheckInterval);
        if (!Check()) co_return;
    }
}

// Returning true means ask again in 0.2 seconds, which is also the answer while the item is off
// screen, just pooled or forced, or while the game or physics is paused.
bool ItemPhysicsManger::Check() {
    LevelManager* lm = LevelManager::Instance;
    if (!visible || Physics2D::simulationMode() != SimulationMode2D::Update || !lm ||
        lm->gameStatus() != GameState::Playing || (iPoolable && iPoolable->justPooled()) ||
        forced || !rigidBody2D)
        return true;
    if (!camera || !camera->needToScroll) {
        rigidBody2D->SetBodyType(RigidbodyType2D::Dynamic);
        return false;
    }
    if (rigidBody2D->bodyType() == RigidbodyType2D::Static) {
        // A refused wake-up already passed its support test or was asked for directly, so it is
        // retried without looking below again.
        if (waitWake)
            SetSleep(false);
        else if (!GetColliderBelow())
            SetSleep(false);
        return true;
    }
    const float speed = rigidBody2D->velocity().magnitude();
    if (!saveVelocityMagnitude) saveVelocityMagnitude = speed;
    // The time condition gives a body just woken one interval to pick up speed; it starts from
    // zero and would otherwise count as resting at once.
    if (static_cast<float>(Time::time) - startTime > kCheckInterval && speed < kRestSpeed)
        SetSleep(true);
    if (speed > kPullSpeed) PullAbove();
    return true;
}

bool ItemPhysicsManger::GetColliderBelow() {
    const Vector2 pos = transform().position();
    Physics2D::OverlapCircleAll(pos, kSupportRadius, overlapScratch_, LayerMask::Everything);
    bool supported = false;
    for (Collider2D* c : overlapScratch_) {
        if (!c || c == collid) continue;
        // Water ends the search even if a support was already found, so an item touching it is
        // free to move. This comes before the trigger test, so water made of triggers counts too.
        if (c->gameObject()->layer() == kWaterLayer) return false;
        if (c->isTrigger()) continue;
        const Vector2 centre = c->bounds().center;
        // Compares centres, so a neighbour at the side is no support. An item at height 5 is held
        // by one centred at 3.8, since 1.2 is more than 1, but not by one at 4.2. With direction
        // -1 the holder must be centred above 6.
        if ((pos.y - centre.y) * Direction() > kSupportDrop) supported = true;
    }
    return supported;
}

std::vector<ItemPhysicsManger*> ItemPhysicsManger::GetItemsAbove() {
    std::vector<ItemPhysicsManger*> out;
    CollectItemsAbove(out);
    return out;
}

void ItemPhysicsManger::CollectItemsAbove(std::vector<ItemPhysicsManger*>& out) {
    out.clear();
    const Vector2 pos = transform().position();
    const Vector2 dir = Direction() > 0 ? Vector2::up() : Vector2::down();
    Physics2D::BoxCastAll(pos, {2, 2}, 0, dir, castScratch_, kAboveSweep,
                          LayerMask::GetMask("Item"));
    for (const RaycastHit2D& hit : castScratch_) {
        if (!hit.collider) continue;
        ItemPhysicsManger* other = ItemOf(*hit.collider);
        if (other && other != this && IsAbove(other->transform().position().y, pos.y))
            out.push_back(other);
    }
}

bool ItemPhysicsManger::FrozenAbove(const Collider2D* collider, void* sweeping) {
    const auto& sweep = *static_cast<const Sweep*>(sweeping);
    const ItemPhysicsManger* other = ItemOf(*collider);
    return other && other != sweep.item && other->rigidBody2D &&
           other->rigidBody2D->bodyType() == RigidbodyType2D::Static &&
           IsAbove(other->transform().position().y, sweep.y);
}

bool ItemPhysicsManger::NoneFrozen() {
    static std::uint64_t seenWoken = 0, seenStatic = 0;
    static long seenFrame = -1;
    static bool none = false;
    const AwakeItems& awake = Awoken();
    if (awake.woken != seenWoken || Rigidbody2D::staticChanges() != seenStatic ||
        (!none && Time::frameCount != seenFrame)) {
        seenWoken = awake.woken;
        seenStatic = Rigidbody2D::staticChanges();
        seenFrame = Time::frameCount;
        none = std::none_of(awake.items.begin(), awake.items.end(), [](const ItemPhysicsManger* i) {
            return i->rigidBody2D && i->rigidBody2D->bodyType() == RigidbodyType2D::Static;
        });
    }
    return none;
}

void ItemPhysicsManger::PullAbove() {
    // Only the frozen items above wake; once every ball has woken (a moving board) there is
    // nothing to sweep for. The world is readied for queries all the same, as the sweep would.
    if (NoneFrozen()) {
        Physics2D::PrepareQueries();
        return;
    }
    // Nearly every ball the sweep meets moves already: those are left out before their shapes are
    // swept against; the rest come in the order the full sweep lists them (nearest first), which
    // decides who wakes when few may.
    const Vector2 pos = transform().position();
    Sweep sweep{this, pos.y};
    Physics2D::BoxCastAll(pos, {2, 2}, 0, Direction() > 0 ? Vector2::up() : Vector2::down(),
                          castScratch_, kAboveSweep, LayerMask::GetMask("Item"), &FrozenAbove,
                          &sweep);
    for (const RaycastHit2D& hit : castScratch_) {
        ItemPhysicsManger* other = ItemOf(*hit.collider);
        if (other->rigidBody2D->bodyType() == RigidbodyType2D::Static) other->SetSleep(false);
    }
}

void ItemPhysicsManger::Hit(Vector2 /*pos*/, std::function<void()> /*callback*/) {}
