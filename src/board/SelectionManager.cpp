/*
 * Turns touch or mouse input into a chain of linked balls and hands the finished chain to
 * LevelManager. While a level is playing, Update runs SelectionStep, which has GetTouchPosition
 * read the input; HandleTouch opens a drag on press and closes it on release. In between,
 * SelectionStep casts a line through the balls and passes the hits to ConsiderItem, which lets
 * them join through OnNewSelected and LineManager and then moves the last dragged mark in
 * OnAnyItemSelected. ClearSelection empties the shared lists at the end and resets touch_counter,
 * the badge that marks an open drag.
 */
#include "board/SelectionManager.h"

#include <algorithm>

#include "board/Camera2DFollow.h"
#include "board/HighlightManager.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IExplodable.h"
#include "board/IHighlightableComponent.h"
#include "board/ISpecial.h"
#include "board/ItemPhysicsManger.h"
#include "board/ItemSound.h"
#include "board/TouchBlocker.h"
#include "board/TouchCounter.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "session/LevelManager.h"
#include "shared/ObjectPooler.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(SelectionManager)

Event<> SelectionManager::OnSelectionStarted;
Event<> SelectionManager::OnSelectionEnded;

namespace {
// The events are static and outlive a SelectionManager, so old subscribers would stay on without
// this hook.
const ResetHook kReset{[] {
    SelectionManager::OnSelectionStarted.Clear();
    SelectionManager::OnSelectionEnded.Clear();
}};
}  // namespace

namespace {
template <class T>
bool Has(const std::vector<T*>& list, const T* x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}
}  // namespace

SelectionManager::SelectionManager() = default;
SelectionManager::~SelectionManager() = default;

void SelectionManager::Awake() {
    lineManager = std::make_unique<LineManager>();
    touchBlocker = GetComponent<TouchBlocker>();
    if (!touchBlocker) touchBlocker = gameObject()->AddComponent<TouchBlocker>();
    hits_.reserve(32);
    // Room for a chain, its group and its blast preview as long as a board holds.
    for (auto* list : {&highlightedList, &preSelectedList, &specialHighlighed, &undimScratch_,
                       &blastScratch_, &oneScratch_, &releasedScratch_})
        list->reserve(kListCapacity);
    specialItems.reserve(kListCapacity);
    lineManager->lines.reserve(kListCapacity);
    chain_.Reserve(kListCapacity);
}

void SelectionManager::Start() {
    _camera = Camera::main();
    camera2dFollow = _camera ? _camera->GetComponent<Camera2DFollow>() : nullptr;
}

Vector2 SelectionManager::ScreenToWorld(Vector2 screen) const {
    // Falls back to the current main camera when Start has found none; with no camera at all, the
    // screen point is returned unconverted.
    Camera* cam = _camera ? _camera : Camera::main();
    if (!cam) return screen;
    Vector3 w = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    return {w.x, w.y};
}

bool SelectionManager::Visible(Vector2 world) const {
    // With no camera follower at hand, every point counts as visible.
    Camera2DFollow* follow = camera2dFollow ? camera2dFollow : Camera2DFollow::Instance;
    return !follow || follow->IsObjectVisible(world);
}

// Null both for an empty spot and for a collider that carries no highlightable component.
IHighlightableComponent* SelectionManager::ItemAt(Vector2 world) const {
    Collider2D* c = Physics2D::OverlapPoint(world, LayerMask::GetMask("Item"));
    if (!c) return nullptr;
    return c->gameObject()->GetComponent<IHighlightableComponent>();
}

void SelectionManager::PlayConnectHaptic() {
    // The "BubbleConnect" pulse arrives with the vibration manager.
}

bool SelectionManager::HammerActive() const {
    const LevelManager* lm = LevelManager::Instance;
    return lm && lm->ActivatedBoostType() == BoostType::Hammer;
}

void SelectionManager::StrikeWithHammer(IHighlightableComponent* h) {
    // The blow, and the hammer put away (spent).
    if (LevelManager* lm = LevelManager::Instance) lm->UseActivatedBoostOn(h);
}

void SelectionManager::Update() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || lm->gameStatus() != GameState::Playing) {
        // A level that stops playing during a drag drops the chain. ClearSelection resets
        // touch_counter, so this runs once per drag.
        if (touch_counter && touch_counter->gameObject()->activeSelf()) ClearSelection();
        return;
    }
    SelectionStep();
}

// Returns true while a touch has a usable position. SelectionStep passes members that keep their
// values between frames: start is written on press alone and read on later frames to see whether
// the mouse has left the press point.
bool SelectionManager::GetTouchPosition(Vector2& cur, Vector2& dir, Vector2& start) {
    touchBegin = false;
    Touch touch{};
    // A count of 0 means no touch this frame; the branches below set 1 when the mouse acts as one.
    touch.tapCount = 0;
    // The mouse stands in for a finger on the desktop.
    Vector3 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        if (EventSystem::IsPointerOverGameObject()) return false;
        touch.phase = TouchPhase::Began;
        touch.fingerId = 1;
        touch.tapCount = 1;
        touchMouseBegin = true;
        startPosMouse = mouse;
        touch.position = {mouse.x, mouse.y};
    } else if (!Input::GetMouseButtonUp(0) && touchMouseBegin &&
               (Vector2(mouse.x, mouse.y) - start).sqrMagnitude() >= 1e-10f) {
        touch.phase = TouchPhase::Moved;
        touch.fingerId = 1;
        touch.tapCount = 1;
        touch.position = {mouse.x, mouse.y};
        // Measured from the press, not from the last frame: pressed at (100, 100) and now at (160,
        // 100) gives (60, 0), a steady direction for the look-ahead.
        touch.deltaPosition = Vector2(mouse.x, mouse.y) - Vector2(startPosMouse.x, startPosMouse.y);
    } else if (Input::GetMouseButtonUp(0) && touchMouseBegin) {
        touch.phase = TouchPhase::Ended;
        touch.fingerId = 1;
        touch.tapCount = 1;
        touch.position = {mouse.x, mouse.y};
        touchMouseBegin = false;
    }
    // A real finger wins over the mouse; the touch the mouse stands in for is not a second
    // finger, and its step-by-step movement would override the mouse's whole-drag direction.
    for (const Touch& t : Input::touches())
        if (!t.fromMouse) {
            touch = t;
            break;
        }
    if (touch.tapCount < 1) return false;
    return HandleTouch(cur, dir, start, touch);
}

bool SelectionManager::HandleTouch(Vector2& cur, Vector2& dir, Vector2& start, const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began:
            if (EventSystem::IsPointerOverGameObject(touch.fingerId)) return false;
            // An armed hammer starts no chain on press; the blow falls on release, in the Ended
            // case.
            if (HammerActive()) return false;
            start = cur = touch.position;
            touchBegin = true;
            OnStartSelection(cur);
            break;
        case TouchPhase::Moved:
            dir = touch.deltaPosition;
            cur = touch.position;
            touchBegin = true;
            break;
        case TouchPhase::Stationary:
            cur = touch.position;
            touchBegin = true;
            break;
        case TouchPhase::Ended:
            // Asked first, because a hammer blow has already cleared the selection and must not
            // count as a released chain.
            if (RunHammer(touch.position)) return false;
            touchBegin = false;
            dir = {0, 0};
            OnEndSelection();
            break;
        case TouchPhase::Canceled:
            break;
    }
    return touchBegin;
}

void SelectionManager::SelectionStep() {
    if ((touchBlocker && touchBlocker->blocked()) ||
        !GetTouchPosition(currentPos, directionTouch, startPosTouch))
        return;
    Vector2 p = ScreenToWorld(currentPos);
    if ((p - inputPos).sqrMagnitude() < 1e-10f) return;
    inputPos = p;
    if (chain_.lastDraggedItem() &&
        Vector2::Distance(p, chain_.lastDraggedItem()->transform().position()) > kAbandonDistance) {
        // The finger has gone too far from the chain and the drag is given up without spending a
        // move. ClearSelection leaves the last dragged ball set, so it is dropped separately.
        chain_.ClearLastDragged();
        ClearSelection();
        return;
    }
    Vector2 s = ScreenToWorld(startPosTouch);
    // A zero or tiny direction is not normalised, which leaves directPos at the finger itself.
    Vector2 d = directionTouch.magnitude() <= 1e-5f ? Vector2{} : directionTouch.normalized();
    directPos = p + d * kLookAhead;
    // The line starts at the press point and not at the last frame's position, so balls on the way
    // that a fast finger jumped between frames can still be hit.
    Physics2D::LinecastAll(s, directPos, hits_, LayerMask::GetMask("Item"));
    Collider2D* underFinger = Physics2D::OverlapPoint(p, LayerMask::GetMask("Item"));
    bool fingerOnSegment = false;
    for (size_t i = 0; i < hits_.size(); ++i) {
        Collider2D* c = hits_[i].collider;
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        fingerOnSegment = fingerOnSegment || c == underFinger;
        ConsiderItem(c->gameObject()->GetComponent<IHighlightableComponent>());
    }
    // The look-ahead points backwards when the finger returns over the chain, and sideways on a
    // turn: the ball under the finger is then off the segment, yet it is the one the player
    // points at.
    if (underFinger && !fingerOnSegment && underFinger->gameObject()->activeInHierarchy())
        ConsiderItem(underFinger->gameObject()->GetComponent<IHighlightableComponent>());
}

// The gate for joining: a ball must be visible and selectable, and once the chain has a colour it
// must also be preselected. While selectedColor is negative, as after a wild start, other
// selectable balls are let in too.
void SelectionManager::ConsiderItem(IHighlightableComponent* h) {
    if (!h || !Visible(h->transform().position()) || !h->selectable) return;
    if (!h->preSelected && selectedColor >= 0) return;
    // highlighted is set by LineManager::AddPoint, so it is tested again after OnNewSelected to
    // learn whether the ball did join.
    if (!h->highlighted) {
        OnNewSelected(h);
        // A ball that joins under the finger is the last dragged one at once, not a frame later.
        if (!h->highlighted) return;
    }
    OnAnyItemSelected(h);
}

// Opens a drag but adds no ball; the touched ball joins when SelectionStep goes on to cast through
// it. The returns before OnSelectionStarted set no badge, and without one OnEndSelection does
// nothing.
void SelectionManager::OnStartSelection(Vector2 position) {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    lm->UnHighlightBoostIcons();
    Debug::Log("OnStartSelection");
    // No chain can start once the moves are used up: the level is being decided.
    if (lm->limitType == LIMIT::MOVES && lm->Limit() <= 0) return;
    Vector2 w = ScreenToWorld(position);
    if (!Visible(w)) return;
    IHighlightableComponent* touched = ItemAt(w);
    if (!touched || !touched->selectable) return;
    OnSelectionStarted.Invoke();
    auto* colorable = touched->iColorableComponent;
    selectedColor = colorable ? colorable->color : -1;
    if (ObjectPooler::Instance) {
        if (GameObject* badge =
                ObjectPooler::Instance->GetPooledObject("touch_counter", true, true)) {
            touch_counter = badge->GetComponent<TouchCounter>();
            badge->transform().SetPosition(Vector3(w.x, w.y + kBadgeHeight, 0));
        }
    }
    if (colorable) FillPreSelectedList(colorable);
    PlayConnectHaptic();
}

// Appends to the list without clearing it, as a chain that began wild calls this a second time
// once its colour is known.
void SelectionManager::FillPreSelectedList(IColorableComponent* item) {
    for (IColorableComponent* c : HighlightManager::GetNearMatches(item)) {
        auto* h = c->GetComponent<IHighlightableComponent>();
        if (!h) continue;
        h->preSelected = true;
        preSelectedList.push_back(h);
    }
    if (!preSelectedList.empty())
        HighlightManager::WhiteOtherObjects(preSelectedList, Color::white());
}

void SelectionManager::OnNewSelected(IHighlightableComponent* h) {
    Debug::Log("OnNewSelected");
    // The note follows the size before this ball joins: 0 for an empty chain, 2 when two balls are
    // in it.
    if (h->itemSound) h->itemSound->SelectionSound(static_cast<int>(highlightedList.size()));
    int color = h->iColorableComponent ? h->iColorableComponent->color : -1;
    if (selectedColor == -1 && color >= 0) {
        selectedColor = color;
        for (auto* p : preSelectedList) {
            if (p->saveColor == -1) {
                p->SetFakeColor(selectedColor);
                break;
            }
        }
        FillPreSelectedList(h->iColorableComponent);
    }
    if (color >= 0 && touch_counter) touch_counter->SetColor(color);
    std::optional<Vector3> last;
    // Left empty for the first ball, which has nothing to be joined to; read before AddPoint
    // changes the end of the list.
    if (!highlightedList.empty()) last = highlightedList.back()->transform().position();
    lineManager->AddPoint(h, last, highlightedList);
    // Counted from the list and not by adding one, since AddPoint can bring in a whole bridging
    // path.
    if (touch_counter) touch_counter->UpdateCount(static_cast<int>(highlightedList.size()));
    if (h->iExplodable && !Has(specialItems, h->iExplodable))
        specialItems.push_back(h->iExplodable);
    if (LevelManager::Instance && h->gameObject()->GetComponent<ISpecial>() &&
        h->iDestroyableComponent)
        chain_.Gather(h->iDestroyableComponent);
}

void SelectionManager::OnAnyItemSelected(IHighlightableComponent* h) {
    Debug::Log("OnAnyItemSelected");
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    auto* collider = h->GetComponent<Collider2D>();
    // Balls hit by the line alone can join the chain, but the last dragged mark goes to one that
    // lies under the finger.
    if (!collider || !collider->OverlapPoint(inputPos)) return;
    if (chain_.lastDraggedItem().get() == h->iColorableComponent) return;
    // Undo the previous blast preview.
    std::vector<IHighlightableComponent*>& undim = undimScratch_;
    undim.clear();
    for (auto* s : specialHighlighed) {
        // Preselected balls stay lit and chain balls keep their outline; the rest of the old
        // preview goes back to dim.
        if (!Has(preSelectedList, s)) undim.push_back(s);
        if (!Has(highlightedList, s)) s->SetOutline(false);
    }
    HighlightManager::WhiteOtherObjects(undim, IHighlightableComponent::kDimmed);
    specialHighlighed.clear();
    // Preview what the chain's specials would destroy when fired from here.
    for (IExplodable* e : specialItems) {
        e->CollectDestroyItems(h->transform().position(), blastScratch_);
        std::vector<IHighlightableComponent*>& one = oneScratch_;
        one.clear();
        for (auto* x : blastScratch_)
            if (x && !Has(one, x)) one.push_back(x);
        specialHighlighed.insert(specialHighlighed.end(), one.begin(), one.end());
    }
    for (auto* s : specialHighlighed)
        s->SetOutline(true);
    HighlightManager::WhiteOtherObjects(specialHighlighed, Color::white());
    if (touch_counter)
        touch_counter->transform().SetPosition(h->transform().position() +
                                               Vector3(0, kBadgeHeight, 0));
    if (auto* last = chain_.lastDraggedItem().get())
        if (last->highlightable) last->highlightable->SetSelected(false);
    chain_.SetLastDragged(h->iColorableComponent);
    h->SetSelected(true);
}

void SelectionManager::OnEndSelection() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || !touch_counter) return;
    std::vector<IHighlightableComponent*>& chain = releasedScratch_;
    chain.clear();
    // Balls switched off during the drag no longer count, so a chain of three with one gone is too
    // short to pop.
    for (auto* h : highlightedList)
        if (h && h->gameObject()->activeInHierarchy()) chain.push_back(h);
    if (chain.size() > 2) {
        chain_.ClearDestroy();
        for (auto* h : chain)
            if (h->iDestroyableComponent) chain_.AddToDestroy(h->iDestroyableComponent);
        // The stripe kind of the bonus depends on the chain's length.
        if (highlightedList.size() > 8)
            TouchCounter::type = highlightedList.size() > 11 ? StripeKind::Star : StripeKind::Cross;
        // Runs after the destroy list and the stripe kind are set: 9 to 11 balls give a cross, 12
        // or more a star.
        lm->FindMatches();
        // The lowest ball of the chain and its blasts sets the threshold 3 units further: at y =
        // -2 with direction 1 it becomes -5.
        IHighlightableComponent* lowest = nullptr;
        for (auto* list : {&chain, &specialHighlighed})
            for (auto* h : *list)
                if (!lowest || h->transform().position().y < lowest->transform().position().y)
                    lowest = h;
        if (lowest)
            ItemPhysicsManger::SetLowerDinamicTreshold(
                Vector2(lowest->transform().position()) +
                Vector2(0, -3.0f * Camera2DFollow::direction));
        lm->SpendMove();
        PlayConnectHaptic();
    } else if (highlightedList.size() > 8) {
        TouchCounter::type = highlightedList.size() > 11 ? StripeKind::Star : StripeKind::Cross;
    }
    ClearSelection();
}

void SelectionManager::ClearSelection() {
    Debug::Log("ClearSelection");
    for (auto* h : highlightedList) {
        if (!h) continue;
        h->SetOutline(false);
        h->SetSelected(false);
    }
    // Listeners run before the lists are emptied, so the chain is still in place when they are
    // called.
    OnSelectionEnded.Invoke();
    specialHighlighed.clear();
    highlightedList.clear();
    preSelectedList.clear();
    if (lineManager) lineManager->Clear();
    specialItems.clear();
    if (LevelManager::Instance) chain_.ClearGathered();
    if (touch_counter) touch_counter->gameObject()->SetActive(false);
    // Without a badge OnEndSelection returns at once, so a release after an abandoned drag does
    // nothing.
    touch_counter.reset();
}

// True means a blow was struck, and HandleTouch then skips OnEndSelection. A spot with no ball,
// out of view or without an armed hammer gives false, and the release is treated as the end of a
// drag.
bool SelectionManager::RunHammer(Vector2 position) {
    if (SceneManager::activeSceneName() == "map") return false;
    Vector2 w = ScreenToWorld(position);
    if (!Visible(w)) return false;
    IHighlightableComponent* h = ItemAt(w);
    LevelManager* lm = LevelManager::Instance;
    if (!h || !lm || !HammerActive()) return false;
    StrikeWithHammer(h);
    ItemPhysicsManger::SetLowerDinamicTreshold(Vector2(h->transform().position()) +
                                               Vector2(0, -3.0f * Camera2DFollow::direction));
    ClearSelection();
    return true;
}
