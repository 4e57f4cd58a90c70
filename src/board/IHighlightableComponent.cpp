#include "board/IHighlightableComponent.h"

#include <algorithm>

#include "board/AnimationItem.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IExplodable.h"
#include "board/ItemSound.h"
#include "board/OrderKeeper.h"
#include "board/SelectionManager.h"
#include "board/VisibilityListener.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(IHighlightableComponent)

namespace {
// One turn of the selection ring.
constexpr float kWheelTurnSeconds = 2.0f;
// The outline sits above the ball's own sprite.
constexpr int kOutlineOrder = 3;

bool IsNested(const GameObject* g) {
    return g->tag().find("nested") != std::string::npos;
}

// Lists a parent before its children, depth first, so the first renderer found later is the one
// nearest the front of that walk, the root's own if it has one.
void CollectTransforms(Transform* t, std::vector<Transform*>& out) {
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i)
        CollectTransforms(t->GetChild(i), out);
}
}  // namespace

IHighlightableComponent::IHighlightableComponent() = default;
IHighlightableComponent::~IHighlightableComponent() = default;

void IHighlightableComponent::Serialize(Fields& f) {
    f("selectable", selectable)("lightWheelPrefab", lightWheelPrefab)(
        "circleLightPrefab", circleLightPrefab)("selectionOutline", selectionOutline);
}

// The first child carries the picture. Wheel, light and outlines are hung below it rather than
// beside it, so they share its scale. Null when the object has no child, which the callers check.
Transform* IHighlightableComponent::visual() const {
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void IHighlightableComponent::Awake() {
    if (selectable) animation = gameObject()->AddComponent<AnimationItem>();
    iExplodable = gameObject()->GetComponent<IExplodable>();
    iColorableComponent = GetComponent<IColorableComponent>();
    iDestroyableComponent = GetComponent<IDestroyableComponent>();
    itemSound = GetComponent<ItemSound>();
    rigidbody = GetComponent<Rigidbody2D>();
    if (selectable) {
        if (Transform* v = visual()) v->SetLocalScale({1, 1, 0});
        CreateSelection();
    }
    // The wheel, outlines and light must exist before the walk below, or their renderers would be
    // missing from the list and escape tinting and layer changes.
    CreateOutline();
    transforms.clear();
    CollectTransforms(&transform(), transforms);
    spriteRenderers.clear();
    for (Transform* t : transforms)
        if (auto* r = t->gameObject()->GetComponent<SpriteRenderer>()) spriteRenderers.push_back(r);
    // Only objects with a body get a listener, one each, on the object that holds the first
    // renderer.
    if (rigidbody && !spriteRenderers.empty()) {
        GameObject* spriteObject = spriteRenderers[0]->gameObject();
        if (!spriteObject->GetComponent<VisibilityListener>())
            spriteObject->AddComponent<VisibilityListener>();
    }
    // Runs parallel to spriteRenderers: entry i is the layer renderer i started with, which
    // OnEnable puts back.
    layers.clear();
    for (auto* r : spriteRenderers)
        layers.push_back(r->sortingLayerID());
    layerKeeper = std::make_unique<OrderKeeper>(gameObject(), spriteRenderers);
    layerKeeper->KeepOrder();
    // A value of -1 marks an object that began wild. It does not matter whether the colour
    // component woke earlier, since its Awake sets the same colour again.
    if (iColorableComponent) saveColor = iColorableComponent->color;
}

const std::vector<IHighlightableComponent*>& IHighlightableComponent::Enabled() {
    return engine::Registry<IHighlightableComponent>::all();
}

void IHighlightableComponent::OnEnable() {
    enabledEntry_.Join(this);
    for (size_t i = 0; i < spriteRenderers.size() && i < layers.size(); ++i)
        spriteRenderers[i]->SetSortingLayerID(layers[i]);
    if (selectable) {
        if (Transform* v = visual()) v->SetLocalScale({1, 1, 0});
        ShowWheel(false);
        // A ball popped mid-pulse went to its pool with its outline half faded.
        for (auto& o : selectionOutlineObjects)
            if (o) {
                if (auto* r = o->GetComponent<SpriteRenderer>()) r->SetColor(Color::white());
                o->SetActive(false);
            }
    }
    // Unsubscribed when disabled, so the item is there whenever these run.
    endedToken_ = SelectionManager::OnSelectionEnded.Subscribe([this] { OnClearSelection(); });
    startedToken_ = SelectionManager::OnSelectionStarted.Subscribe([this] { OnBlurObject(); });
}

void IHighlightableComponent::OnDisable() {
    enabledEntry_.Leave();
    SelectionManager::OnSelectionEnded.Unsubscribe(endedToken_);
    SelectionManager::OnSelectionStarted.Unsubscribe(startedToken_);
    endedToken_ = startedToken_ = 0;
    tip = false;
    tipRoutine_ = {};
    wheelSpin_.Kill();
}

// Builds the wheel at most once and leaves it hidden until ShowWheel. Without a prefab name or a
// visual child there is no wheel, and ShowWheel then does nothing.
void IHighlightableComponent::CreateSelection() {
    if (lightWheel || lightWheelPrefab.empty() || !visual()) return;
    GameObject* w = SceneManager::Instantiate(lightWheelPrefab, visual()->gameObject());
    w->SetName("Wheel");
    w->transform().SetLocalPosition({0, 0, 0});
    w->transform().SetLocalScale({1, 1, 1});
    w->SetActive(false);
    lightWheel = w;
}

// Selectable objects get two outlines: slot 0 is the link and hint outline, slot 1 is switched by
// SetSelected. The circle light does not depend on selectable.
void IHighlightableComponent::CreateOutline() {
    if (selectionOutlineObjects.empty() && selectable) {
        selectionOutlineObjects.resize(2);
        CreateOutline(0);
        CreateOutline(1);
    }
    if (circleLightObject || circleLightPrefab.empty() || !visual()) return;
    GameObject* light = SceneManager::Instantiate(circleLightPrefab, visual()->gameObject());
    light->transform().SetLocalPosition({0, 0, 0});
    light->transform().SetLocalRotation(0);
    if (gameObject()->tag() == "nested") light->transform().SetLocalScale({0.65f, 0.65f, 0});
    // Nested objects keep their light as the prefab delivers it; SetLight leaves them alone as
    // well.
    if (!IsNested(gameObject())) light->SetActive(false);
    circleLightObject = light;
}

// Returns the outline of a slot, making it on the first request and growing the list as needed, so
// a repeated call yields the same object. Null for a negative index or when there is no visual
// child.
GameObject* IHighlightableComponent::CreateOutline(int index) {
    if (index < 0 || !visual()) return nullptr;
    const auto slot = static_cast<size_t>(index);
    if (selectionOutlineObjects.size() <= slot) selectionOutlineObjects.resize(slot + 1);
    if (!selectionOutlineObjects[slot]) {
        GameObject* o = GameObject::Create("selectionOutline", visual()->gameObject());
        // A potion's outline hugs its bottle, drawn a little above the centre.
        const bool potion = gameObject()->tag() == "potion";
        o->transform().SetLocalPosition(potion ? Vector3{0, 0.18f, 0} : Vector3{0, 0, 0});
        o->transform().SetLocalRotation(0);
        const float s = gameObject()->tag() == "nested" ? 0.65f : 1.1f;
        o->transform().SetLocalScale({s, s, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        if (!selectionOutline.empty()) r->SetSprite(Sprite::Load(selectionOutline));
        r->SetSortingOrder(kOutlineOrder);
        o->SetActive(false);
        selectionOutlineObjects[slot] = o;
    }
    return selectionOutlineObjects[slot].get();
}

// Null both for an index past the end and for a slot that was reserved but never filled, so
// callers have to test the result.
GameObject* IHighlightableComponent::OutlineObject(size_t index) const {
    return index < selectionOutlineObjects.size() ? selectionOutlineObjects[index].get() : nullptr;
}

void IHighlightableComponent::ShowWheel(bool show) {
    if (!lightWheel) return;
    lightWheel->SetActive(show);
    // Showing a wheel that already turns leaves its spin alone instead of jerking it back to zero.
    if (show && !wheelSpin_.IsActive()) {
        Transform& t = lightWheel->transform();
        t.SetLocalRotation(0);
        // Each loop runs from 0 to -360 degrees in two seconds, 180 degrees a second. Both ends
        // look the same, so with linear easing the restart is not visible.
        wheelSpin_ = Tweens::Rotate(t, -360.0f, kWheelTurnSeconds)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, LoopType::Restart)
                         .SetTarget(lightWheel.get());
    } else if (!show) {
        wheelSpin_.Kill();
    }
}

void IHighlightableComponent::SetTint(Color c) {
    for (auto* r : spriteRenderers)
        r->SetColor(c);
}

void IHighlightableComponent::SetSortingLayer(const char* layerName) {
    for (auto* r : spriteRenderers)
        r->SetSortingLayerName(layerName);
}

// Selecting moves the sprites to "Item1" and, when the animation finishes, to "Item3"; deselecting
// goes through "Item2" to "Default".
void IHighlightableComponent::SetSelected(bool set) {
    // Clearing an object that was not selected, as a hit does, must not start the deselect
    // animation or move its layers. The old value of selected is needed here, so it is overwritten
    // only at the end.
    if (set || selected) {
        // The animation is a part of this object and calls back only while it exists, so a
        // plain pointer is safe, and small enough to need no heap block.
        if (set) {
            SetSortingLayer("Item1");
            if (animation) animation->Selected([this] { OnSelectionFinished(); });
        } else {
            SetSortingLayer("Item2");
            if (animation) animation->DeSelected([this] { OnDeselectionFinished(); });
        }
    }
    if (selectionOutlineObjects.size() == 2)
        if (GameObject* o = OutlineObject(1)) o->SetActive(set);
    ShowWheel(set);
    selected = set;
}

void IHighlightableComponent::OnSelectionFinished() {
    SetSortingLayer("Item3");
}

void IHighlightableComponent::OnDeselectionFinished() {
    SetSortingLayer("Default");
}

// Switching off also ends the linked state; switching on does not set highlighted.
void IHighlightableComponent::SetOutline(bool set) {
    if (GameObject* o = OutlineObject(0)) o->SetActive(set);
    if (!set) highlighted = false;
}

void IHighlightableComponent::SetLight(bool set) {
    if (IsNested(gameObject()) || !circleLightObject) return;
    circleLightObject->SetActive(set);
}

// Writes the field directly instead of calling SetColor, so the ball links as the new colour while
// its sprite and followers stay as they are.
void IHighlightableComponent::SetFakeColor(int selectedColor) {
    if (Debug::Enabled(LogLevel::Info))
        Debug::Log("SetFakeColor: " + std::to_string(selectedColor));
    if (iColorableComponent) iColorableComponent->color = selectedColor;
}

void IHighlightableComponent::OnBlurObject() {
    SetTint(kDimmed);
}

void IHighlightableComponent::OnClearSelection() {
    // Colourless specials took the chain colour while linked; they give it back.
    if (iColorableComponent && saveColor == -1) iColorableComponent->color = saveColor;
    SetTint(Color::white());
    SetLight(false);
    SetOutline(false);
    preSelected = false;
}

void IHighlightableComponent::SetTip() {
    // The outline of a linked ball is its link mark, not the hint's to fade.
    if (tip || highlighted || !gameObject()->activeInHierarchy()) return;
    tipRoutine_ = StartCoroutine(TipRoutine());
}

// Pulses the outline for three seconds in all, one step per frame, then hands the clean-up to
// ResetTip. Linking ends either loop at its next check.
Routine IHighlightableComponent::TipRoutine() {
    tip = true;
    GameObject* outline = OutlineObject(0);
    SpriteRenderer* r = outline ? outline->GetComponent<SpriteRenderer>() : nullptr;
    if (outline) outline->SetActive(true);
    auto setAlpha = [r](float a) {
        if (r) r->SetColor(r->color().WithAlpha(a));
    };
    // A ball linked into a chain during the pulse keeps its outline, opaque, as its link mark.
    float t = 0;
    // The clamp makes this one second of fading in and one of holding: t 0.5 gives alpha 0.5, t
    // 1.5 gives 1.
    while (t < 2.0f && !highlighted) {
        setAlpha(Mathf::Clamp01(t));
        co_await EndOfFrame();
        t += Time::deltaTime;
    }
    t = 0;
    // Fades out over one second: t 0.25 gives alpha 0.75.
    while (t < 1.0f && !highlighted) {
        setAlpha(1.0f - Mathf::Clamp01(t));
        co_await EndOfFrame();
        t += Time::deltaTime;
    }
    Debug::Log("TipAnim");
    // Cleared first so that ResetTip does not stop the very coroutine that is calling it.
    tipRoutine_ = {};
    ResetTip();
}

// Ends a pulse at its natural end or in the middle, and allows the next one. The outline returns
// to opaque white in either case, but is hidden only if the ball is not linked.
void IHighlightableComponent::ResetTip() {
    if (tipRoutine_) {
        StopCoroutine(tipRoutine_);
        tipRoutine_ = {};
    }
    if (GameObject* o = OutlineObject(0)) {
        if (auto* r = o->GetComponent<SpriteRenderer>()) r->SetColor(Color::white());
        if (!highlighted) o->SetActive(false);
    }
    tip = false;
}
