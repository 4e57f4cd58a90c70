/*
 * Answers a hit by throwing boxes onto random board items near the camera. Hit gathers Candidates,
 * lets PickTargets draw from them, lowers the physics threshold when the draw is full, and calls
 * ThrowBox for each pick, releasing a diamond for every throw that fails. The two static queries
 * share one scratch store, while each box keeps its own result lists, with room reserved in Awake.
 */
#include "specials/NestedBig.h"

#include <algorithm>

#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/Item.h"
#include "board/ItemPhysicsManger.h"
#include "engine/ComponentFactory.h"
#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"
#include "specials/Diamond.h"
#include "specials/NestedFlyAnimation.h"
#include "utility/LinqUtils.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(NestedBig)

namespace {
// What the static queries read out at once, shared by every big box.
struct Scratch {
    std::vector<Collider2D*> found;
    Utility::LinqUtils::RandomKeys keys;
};

// Each query overwrites the scratch, so results that must last are copied to the caller's list.
Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}
}  // namespace

void NestedBig::Awake() {
    TheScratch().found.reserve(kCandidateRoom);
    TheScratch().keys.reserve(kCandidateRoom);
    candidates_.reserve(kCandidateRoom);
    picked_.reserve(Throws);
}

void NestedBig::Candidates(Vector2 centre, float radius, std::vector<IColorableComponent*>& out) {
    out.clear();
    std::vector<Collider2D*>& found = TheScratch().found;
    Physics2D::OverlapCircleAll(centre, radius, found, LayerMask::GetMask("Item"));
    for (Collider2D* c : found) {
        GameObject* g = c ? c->gameObject() : nullptr;
        if (!g || !g->activeInHierarchy() || !g->GetComponent<Item>()) continue;
        auto* colour = g->GetComponent<IColorableComponent>();
        auto* destroyable = g->GetComponent<IDestroyableComponent>();
        auto* poolable = g->GetComponent<IPoolableComponent>();
        // Only the colour component is required; an item without a destroyable or poolable
        // component still qualifies.
        if (!colour || (destroyable && destroyable->destroyed) ||
            (poolable && poolable->justPooled()))
            continue;
        // An item with several colliders is found several times; listing it once keeps it from
        // being drawn as both targets.
        if (std::find(out.begin(), out.end(), colour) == out.end()) out.push_back(colour);
    }
}

void NestedBig::PickTargets(const std::vector<IColorableComponent*>& candidates,
                            std::vector<IColorableComponent*>& out) {
    auto apart = [](const std::vector<IColorableComponent*>& pair) {
        // Fewer than two picks count as apart, which also keeps pair[1] from being read when it
        // does not exist.
        return pair.size() < 2 || Vector2::Distance(pair[0]->transform().position(),
                                                    pair[1]->transform().position()) >= MinApart;
    };
    Utility::LinqUtils::RandomKeys& keys = TheScratch().keys;
    Utility::LinqUtils::TakeRandom(candidates, Throws, keys, out);
    if (!apart(out)) Utility::LinqUtils::TakeRandom(candidates, Throws, keys, out);
}

void NestedBig::Hit(Vector2 /*pos*/, std::function<void()> callback) {
    Camera* cam = Camera::main();
    Vector2 centre = cam ? Vector2(cam->transform().position()) : Vector2(transform().position());
    Candidates(centre, CandidateRadius, candidates_);
    PickTargets(candidates_, picked_);
    const std::vector<IColorableComponent*>& picked = picked_;
    // The size check makes picked[0] and picked[1] valid; these indexes are tied to Throws being
    // 2.
    if (picked.size() == static_cast<size_t>(Throws)) {
        // The items below the landing spots must be free to fall once the boxes land.
        Vector2 low = ItemPhysicsManger::LowerDinamicTreshold();
        // Including the current threshold means it can only go down: at 1, with items at 3 and -2,
        // it becomes -2; at -4 it stays.
        float y = std::min(
            {low.y, picked[0]->transform().position().y, picked[1]->transform().position().y});
        ItemPhysicsManger::SetLowerDinamicTreshold({0.0f, y});
    }
    for (int index = 0; index < Throws; ++index) {
        // With a single candidate, index 0 throws a box and index 1 falls through to the diamond.
        if (index < static_cast<int>(picked.size()) && ThrowBox(picked[index], index)) continue;
        // A box that cannot be thrown still gives its diamond, as a small box does.
        Diamond::ReleaseCollected(DiamondTag, transform().position());
    }
    // Runs as soon as the throws have started, while the boxes are still in flight.
    if (callback) callback();
}

bool NestedBig::ThrowBox(IColorableComponent* target, int index) {
    if (!ObjectPooler::Instance) return false;
    GameObject* box = ObjectPooler::Instance->GetPooledObject(BoxTag, true);
    if (!box) return false;
    auto* fly = box->GetComponent<NestedFlyAnimation>();
    // A box that cannot fly is switched off again and reported as a failure, so Hit releases a
    // diamond instead.
    if (!fly) {
        box->SetActive(false);
        return false;
    }
    // The box has to be placed before FlyTo, because the flight takes its starting point from the
    // box's transform.
    if (auto* poolable = box->GetComponent<IPoolableComponent>())
        poolable->SetupFromPool(transform().position());
    else
        box->transform().SetPosition(transform().position());
    fly->FlyTo(target, index);
    return true;
}
