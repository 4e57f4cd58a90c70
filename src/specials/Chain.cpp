/*
 * Sizes a trigger to the line's drawing and collects whatever ICollectable enters it. Awake adds
 * that trigger, then sets the static Camera2DFollow::direction by comparing the line's height with
 * the first entry of Targets. The two steps are independent: a line whose drawing cannot be
 * measured gets no trigger but still sets the direction. Being static, the direction would outlive
 * the level, so it goes back to 1 when a scene unloads.
 */
#include "specials/Chain.h"

#include <string>

#include "board/Camera2DFollow.h"
#include "board/ICameraTarget.h"
#include "board/ICollectable.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Chain)

namespace {

// Every level starts the right way up; only its own collection line may turn it over.
[[maybe_unused]] const EventToken kUprightEachLevel = SceneManager::sceneUnloading().Subscribe(
    [](const std::string&) { Camera2DFollow::direction = 1.0f; });

// An object without ICollectable counts as not collected and so stays a target.
bool IsCollected(GameObject* g) {
    auto* c = g->GetComponent<ICollectable>();
    return c && c->IsCollected();
}

}  // namespace

void Chain::Awake() {
    AddTrigger();
    ApplyDirection();
}

void Chain::AddTrigger() {
    auto* art = GetComponent<Renderer>();
    const Vector3 scale = transform().lossyScale();
    if (!art || scale.x == 0.0f || scale.y == 0.0f) {
        Debug::LogError("Chain '" + gameObject()->name() +
                        "': no drawing to size the collection line by");
        return;
    }
    // The drawing's extent in the line's own space (the line is not rotated).
    const Bounds b = art->bounds();
    // Bounds are in world units and the transform scales the collider's size, so the scale is
    // divided out: a drawing 6 wide at scale 2 needs a size of 3.
    const float width = b.size.x / scale.x;
    if (width <= 0.0f) {
        Debug::LogError("Chain '" + gameObject()->name() + "': its drawing has no width");
        return;
    }
    const Vector3 pos = transform().position();
    auto* box = gameObject()->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({width, kThickness});
    box->SetOffset({(b.center.x - pos.x) / scale.x, (b.center.y - pos.y) / scale.y});
}

std::vector<GameObject*> Chain::Targets() {
    std::vector<GameObject*> out;
    auto gather = [&out](int rank) {
        for (ICameraTarget* t : ICameraTarget::All()) {
            if (t->CameraTargetRank() != rank) continue;
            auto* c = dynamic_cast<Component*>(t);
            if (!c || !c->isActiveAndEnabled() || IsCollected(c->gameObject())) continue;
            out.push_back(c->gameObject());
        }
    };
    gather(ICameraTarget::DiamondRank);
    if (!out.empty()) return out;
    for (int rank = ICameraTarget::BigNestedRank; rank <= ICameraTarget::KeyHolderRank; ++rank)
        gather(rank);
    return out;
}

void Chain::ApplyDirection() const {
    const std::vector<GameObject*> targets = Targets();
    if (targets.empty()) return;
    const float first = targets.front()->transform().position().y;
    // A line at y 8 over a target at y 2 gives -1; equal heights give 1.
    Camera2DFollow::direction = transform().position().y > first ? -1.0f : 1.0f;
}

void Chain::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    // A diamond also collects itself on touching the line; whichever call comes second finds
    // Collected set and returns.
    if (auto* collectable = other->gameObject()->GetComponent<ICollectable>())
        collectable->Collect();
}
