/*
 * Turns each frame's touches into calls on PointerHandler components, keeping one Finger record
 * per touch that is down. Process feeds the touch phases to Impl: Began picks the press and drag
 * targets by a hit test, Moved may hand the finger from the press to the drag, and Lifted ends
 * both and decides whether it was a click. Targets are chosen once, at touch-down, so later moves
 * reach the same control even when the finger has left it. The instance pointer and the selected
 * object are file-wide state behind the static methods.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

namespace {
EventSystem* gInstance = nullptr;
Ref<GameObject> gSelected;

struct Finger {
    // Lifted puts this back to -1, which hides the record from Find and lets Process erase it
    // after the touch loop.
    int id = -1;
    Ref<Component> press;
    Ref<Component> drag;
    bool dragging = false;
    PointerEventData data;
};

// PointerHandler is not a Component, so this casts across to the object's other base; an empty
// reference gives null.
PointerHandler* AsHandler(const Ref<Component>& c) {
    return c ? dynamic_cast<PointerHandler*>(c.get()) : nullptr;
}

// The nearest component from `g` upwards that is a handler taking presses (or drags).
Component* FindHandler(GameObject* g, bool drag) {
    for (; g; g = g->parent()) {
        for (auto& comp : g->components()) {
            auto* h = dynamic_cast<PointerHandler*>(comp.get());
            // A disabled or inactive handler is passed over, and the search goes on to its
            // siblings and parents.
            if (!h || !comp->isActiveAndEnabled()) continue;
            if (drag ? h->takesDrag() : h->takesPress()) return comp.get();
        }
    }
    return nullptr;
}

bool IsUnder(const GameObject* child, const GameObject* ancestor) {
    for (const GameObject* g = child; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}
}  // namespace

struct EventSystem::Impl {
    std::vector<Finger> fingers;

    Finger* Find(int id) {
        for (Finger& f : fingers)
            if (f.id == id) return &f;
        return nullptr;
    }

    void Began(const Touch& t) {
        Finger* f = Find(t.fingerId);
        // A repeated id takes over its old record, so Find never has two to choose from.
        if (!f) f = &fingers.emplace_back();
        *f = Finger{};
        f->id = t.fingerId;
        f->data.pointerId = t.fingerId;
        f->data.position = f->data.pressPosition = t.position;
        Graphic* hit = CanvasDrawer::Raycast(t.position);
        GameObject* target = hit ? hit->gameObject() : nullptr;
        f->data.pressObject = target;
        Component* press = target ? FindHandler(target, false) : nullptr;
        Component* drag = target ? FindHandler(target, true) : nullptr;
        // Touching anything else takes the keyboard focus away.
        GameObject* selected = gSelected.get();
        // Focus stays only when the press lands on the selected object itself. Clearing it here
        // lets the old control end its edit before the new one gets OnPointerDown.
        if (selected && (!press || press->gameObject() != selected))
            EventSystem::SetSelectedGameObject(nullptr);
        f->press = press;
        f->drag = drag;
        if (auto* h = AsHandler(f->press)) h->OnPointerDown(f->data);
    }

    void Moved(Finger& f, const Touch& t) {
        f.data.delta = t.position - f.data.position;
        f.data.position = t.position;
        PointerHandler* drag = AsHandler(f.drag);
        if (!drag) return;
        if (!f.dragging) {
            // Measured from the touch-down point, not from the last event, so a slow drift still
            // adds up to a drag.
            if (Vector2::Distance(t.position, f.data.pressPosition) < EventSystem::dragThreshold())
                return;
            f.dragging = true;
            // When another control holds the press, it is released without a click and forgotten,
            // so Lifted cannot release it again. A control that takes both keeps its press until
            // the finger lifts.
            if (f.press.get() != f.drag.get()) {
                if (auto* p = AsHandler(f.press)) p->OnPointerUp(f.data, false);
                f.press.reset();
            }
            drag->OnBeginDrag(f.data);
        }
        drag->OnDrag(f.data);
    }

    void Lifted(Finger& f, const Touch& t, bool canceled) {
        f.data.delta = t.position - f.data.position;
        f.data.position = t.position;
        if (f.dragging)
            if (auto* d = AsHandler(f.drag)) d->OnEndDrag(f.data);
        if (auto* p = AsHandler(f.press)) {
            bool click = false;
            if (!canceled) {
                // Hit-tests again at the lift position: the topmost graphic must belong to the
                // pressed object or a descendant, so lifting over a button's label still clicks
                // the button. A canceled touch never clicks.
                Graphic* hit = CanvasDrawer::Raycast(t.position);
                click = hit && IsUnder(hit->gameObject(), f.press->gameObject());
            }
            p->OnPointerUp(f.data, click);
        }
        f = Finger{};
    }
};

EventSystem* EventSystem::Install() {
    if (gInstance) return gInstance;
    std::unique_ptr<EventSystem> sys(new EventSystem());
    sys->impl_ = std::make_unique<Impl>();
    sys->impl_->fingers.reserve(10);
    // Ownership moves to the engine below; this plain pointer stays valid until the destructor
    // clears it.
    gInstance = sys.get();
    CanvasDrawer::Ensure();
    Engine::AddSystem(std::move(sys));
    return gInstance;
}

EventSystem* EventSystem::instance() {
    return gInstance;
}

EventSystem::~EventSystem() {
    if (gInstance == this) gInstance = nullptr;
}

void EventSystem::Shutdown() {
    impl_->fingers.clear();
    gSelected.reset();
}

void EventSystem::StepPhysics(float) {
    Process();
}

void EventSystem::Process() {
    for (const Touch& t : Input::touches()) {
        // Only Began creates a record, so other phases of an unknown finger are ignored.
        Finger* f = impl_->Find(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                impl_->Began(t);
                break;
            case TouchPhase::Moved:
                if (f) impl_->Moved(*f, t);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (f) impl_->Lifted(*f, t, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    std::erase_if(impl_->fingers, [](const Finger& f) { return f.id < 0; });
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        const Vector3 mouse = Input::mousePosition();
        // The wheel needs no press. It goes to the nearest handler that takes drags, so a list
        // still scrolls when the mouse is over a child that takes only presses.
        if (Graphic* hit = CanvasDrawer::Raycast({mouse.x, mouse.y}))
            if (Component* c = FindHandler(hit->gameObject(), true))
                if (auto* h = dynamic_cast<PointerHandler*>(c)) h->OnScroll(wheel);
    }
}

bool EventSystem::IsPointerOverGameObject() {
    const auto& touches = Input::touches();
    if (touches.empty()) {
        const Vector3 m = Input::mousePosition();
        return RaycastGraphic({m.x, m.y}) != nullptr;
    }
    for (const Touch& t : touches)
        if (RaycastGraphic(t.position)) return true;
    return false;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return RaycastGraphic(t.position) != nullptr;
    return false;
}

Graphic* EventSystem::RaycastGraphic(Vector2 screenPoint) {
    return CanvasDrawer::Raycast(screenPoint);
}

GameObject* EventSystem::currentSelectedGameObject() {
    return gSelected.get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = gSelected.get();
    if (old == object) return;
    // Stored before OnDeselect runs: InputField reacts by checking the current selection, and must
    // find itself already replaced or it would clear the new one.
    gSelected = object;
    if (old)
        for (auto& comp : old->components())
            if (auto* h = dynamic_cast<PointerHandler*>(comp.get())) h->OnDeselect();
}

// At 320 dpi this gives 20 pixels; below 80 dpi the floor of 5 takes over.
float EventSystem::dragThreshold() {
    // About 1.6 mm of finger travel, whatever the screen density.
    return std::max(5.0f, 10.0f * Screen::dpi() / 160.0f);
}

}  // namespace engine
