/*
 * Carries a diamond from rest on the board, through its collection, to its credit at the HUD. A
 * level's diamond starts held with its physics off and is let go by the delayed fall or by the
 * per-frame visibility test, while one from the pool is reset by OnGetFromPool and moves at once.
 * Both end in Collect, which runs a coroutine along a three-key path and adds to the target only
 * on landing. Collected, collectPending_ and the object's active state together tell whether a
 * diamond is still on its way, and the win check relies on that.
 */
#include "specials/Diamond.h"

#include "board/Camera2DFollow.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Haptics.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "session/LevelManager.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"
#include "shared/SoundBase.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Diamond)

Ref<Camera2DFollow> Diamond::fallStartedBy_;

namespace {
// The followed diamond waits this long after the level's fall reaches it.
constexpr float kFallDelay = 1.0f;
// A released diamond shrinks by this much while it waits to be collected.
constexpr float kDelayedCollectShrink = 1.1f;
// Spin of the flight, degrees clockwise per frame.
constexpr float kFlightSpin = 100.0f;
constexpr int kFlightOrder = 3;

// Three keys at times 0, 0.5 and 1 with the last two fields zero; FlightValue depends on these
// times being in ascending order.
void SetFlightKeys(std::array<Keyframe, 3>& keys, float from, float middle, float to) {
    keys = {{{0.0f, from, 0, 0}, {0.5f, middle, 0, 0}, {1.0f, to, 0, 0}}};
}

// The path's value at `t`, as a curve of these keys gives it.
float FlightValue(const std::array<Keyframe, 3>& keys, float t) {
    // Times outside the path hold the end values, so a t of 0 or 1 gives exactly the start or the
    // counter. At t = 0.5 the first segment is used, and it ends on the middle key.
    if (t <= keys[0].time) return keys[0].value;
    if (t >= keys[2].time) return keys[2].value;
    return t <= keys[1].time ? AnimationCurve::EvaluateSegment(keys[0], keys[1], t)
                             : AnimationCurve::EvaluateSegment(keys[1], keys[2], t);
}
}  // namespace

void Diamond::Serialize(Fields& f) {
    f("flightTime", flightTime)("holdUntilFall", holdUntilFall);
}

// Records the look and scale that OnGetFromPool gives back later, so it has to run before anything
// changes them. Only the first renderer's sorting is kept, because Collect alters only that one.
// An instance made for the pool is held here too, until OnGetFromPool clears the hold.
void Diamond::Awake() {
    body_ = GetComponent<Rigidbody2D>();
    collider_ = GetComponent<Collider2D>();
    saveScale = transform().localScale();
    renderers_ = gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
    if (!renderers_.empty()) {
        spriteLayer_ = renderers_.front()->sortingLayerID();
        spriteOrder_ = renderers_.front()->sortingOrder();
        spriteMask_ = renderers_.front()->maskInteraction();
    }
    if (holdUntilFall) {
        held_ = true;
        SetPhysics(false);
    }
}

void Diamond::SetPhysics(bool on) {
    if (body_) body_->SetSimulated(on);
}

void Diamond::PaintOpaque() {
    for (SpriteRenderer* r : renderers_)
        r->SetColor(Color::white());
}

void Diamond::OnGetFromPool(Vector2 /*pos*/) {
    // A reused object may still have a delayed collection or a flight running from its last use;
    // left alive, it would collect or move the new diamond.
    StopAllCoroutines();
    if (!renderers_.empty()) {
        renderers_.front()->SetSortingLayerID(spriteLayer_);
        renderers_.front()->SetSortingOrder(spriteOrder_);
        renderers_.front()->SetMaskInteraction(spriteMask_);
    }
    // A scale of zero in both x and y is not applied, since it would leave the diamond invisible.
    if (saveScale.x != 0.0f || saveScale.y != 0.0f) transform().SetLocalScale(saveScale);
    transform().SetLocalRotation(0.0f);
    Collected = false;
    collectPending_ = false;
    held_ = false;
    if (collider_) collider_->SetEnabled(true);
    SetPhysics(true);
    PaintOpaque();
}

void Diamond::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->gameObject()->CompareTag("chain")) Collect();
}

// A pending collection counts here so that InFlight sees it. Collect tests Collected alone,
// otherwise the call from CollectLater would be turned away.
bool Diamond::IsCollected() {
    return Collected || collectPending_;
}

// ---- the level's fall ----------------------------------------------------------------------

void Diamond::StartFall() {
    StartCoroutine(FallLater());
}

Routine Diamond::FallLater() {
    co_await WaitForSeconds(kFallDelay);
    // Recorded before the release, this opens MayWake for the level's other held diamonds. The
    // followed diamond itself is released without a visibility test.
    fallStartedBy_ = Camera2DFollow::Instance;
    Release();
}

void Diamond::Release() {
    if (!held_) return;
    held_ = false;
    if (!Collected) SetPhysics(true);
}

// The static reference outlives a level, so it is compared with the current camera: a fall begun
// under an earlier camera does not wake this level's diamonds. Testing cam first keeps two nulls
// from counting as a match.
bool Diamond::MayWake() const {
    Camera2DFollow* cam = Camera2DFollow::Instance;
    LevelManager* lm = LevelManager::Instance;
    return cam && fallStartedBy_.get() == cam && lm && lm->gameStatus() == GameState::Playing &&
           Physics2D::simulationMode() == SimulationMode2D::Update &&
           cam->IsObjectVisible(transform().position());
}

void Diamond::Update() {
    // The board wakes only where it is seen: a held diamond waits for the camera.
    if (held_ && MayWake()) Release();
}

// ---- collecting ----------------------------------------------------------------------------

void Diamond::DelayedCollect(float sec) {
    SetPhysics(false);
    // OnGetFromPool undoes the shrink through saveScale; a scale of 1.1 becomes 1.0 here.
    transform().SetLocalScale(transform().localScale() / kDelayedCollectShrink);
    collectPending_ = true;
    StartCoroutine(CollectLater(sec));
}

Routine Diamond::CollectLater(float sec) {
    co_await WaitForSeconds(sec);
    Collect();
}

// Counts over all camera targets. Landed diamonds keep Collected set until reuse, so the active
// test is what leaves them out.
int Diamond::InFlight() {
    int n = 0;
    for (ICameraTarget* t : ICameraTarget::All())
        if (auto* d = dynamic_cast<Diamond*>(t);
            d && d->gameObject()->activeInHierarchy() && d->IsCollected())
            ++n;
    return n;
}

void Diamond::Collect() {
    if (Collected) return;
    if (LevelManager* lm = LevelManager::Instance) {
        // The other diamonds already flying count too: the one that completes the target is
        // the one that holds the session until it lands.
        const int coming = InFlight() - (collectPending_ ? 1 : 0);
        // The pending diamond was already in InFlight, hence the subtraction above, and the + 1
        // then counts it once in either case. With a total of 5, 3 landed and 1 other flying, 3 +
        // 1 + 1 reaches 5 and the session waits. A total of 0 means no diamond target, and a state
        // other than Playing is left alone.
        if (lm->TotalCollect() > 0 && lm->TargetDiamonds() + coming + 1 >= lm->TotalCollect() &&
            lm->gameStatus() == GameState::Playing)
            lm->SetGameStatus(GameState::WaitBeforeWin);
    }
    Collected = true;
    collectPending_ = false;
    held_ = false;
    if (collider_) collider_->SetEnabled(false);
    // The camera drops its target, so it does not chase the flight towards the HUD.
    if (Camera2DFollow* cam = Camera2DFollow::Instance) cam->target.reset();

    if (!renderers_.empty()) {
        renderers_.front()->SetSortingLayerName("UI");
        renderers_.front()->SetSortingOrder(kFlightOrder);
        renderers_.front()->SetMaskInteraction(SpriteMaskInteraction::None);
    }
    PaintOpaque();
    SetPhysics(false);

    Haptics::Impact(ImpactStrength::Heavy);
    if (SoundBase* sound = SoundBase::Instance) {
        sound->PlaySound(sound->diamondCollectStart);
        // The callback captures nothing and looks the player up again, as the scene may have
        // changed by then. Its delay is a constant: changing flightTime does not move the chime.
        Tweens::DelayedCall(CollectDoneSoundDelay, [] {
            if (SoundBase* s = SoundBase::Instance) s->PlaySound(s->diamondCollectDone);
        });
    }
    StartCoroutine(Flight());
}

Vector2 Diamond::CounterViewportPoint(const Camera& cam) {
    GameObject* counter = GameObject::FindByName(TargetIconName);
    if (!counter) counter = GameObject::FindByName(CounterName);
    if (!counter) return FallbackCounterViewport;
    Vector3 p = counter->transform().position();
    Canvas* canvas = nullptr;
    // Climbs from the counter itself through its parents to the nearest canvas, whose root decides
    // how the position is read.
    for (GameObject* g = counter; g && !canvas; g = g->parent())
        canvas = g->GetComponent<Canvas>();
    // An overlay canvas lays its elements out in screen pixels; the others live in the world.
    if (canvas && canvas->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay)
        return cam.ScreenToViewportPoint(p);
    return cam.WorldToViewportPoint(p);
}

void Diamond::OnStartClip() {
    // The path is kept in viewport units so that it stays on screen while the camera scrolls.
    Camera* cam = Camera::main();
    // Without a main camera all three keys hold the current world position, so the diamond spins
    // in place and still lands.
    Vector2 from = cam ? Vector2(cam->WorldToViewportPoint(transform().position()))
                       : Vector2(transform().position());
    Vector2 to = cam ? CounterViewportPoint(*cam) : from;
    Vector2 middle = cam ? Vector2{0.5f, 0.5f} : from;
    SetFlightKeys(curveX, from.x, middle.x, to.x);
    SetFlightKeys(curveY, from.y, middle.y, to.y);
}

void Diamond::OnPrecessFrame(float t) {
    Vector2 v{FlightValue(curveX, t), FlightValue(curveY, t)};
    Vector3 p = v;
    if (Camera* cam = Camera::main()) p = cam->ViewportToWorldPoint({v.x, v.y, 0.0f});
    // The converted point's depth is dropped and the diamond stays at depth 0.
    transform().SetPosition({p.x, p.y, 0.0f});
    transform().SetLocalRotation(transform().localRotation() - kFlightSpin);
}

Routine Diamond::Flight() {
    OnStartClip();
    const float duration = flightTime > 0.0f ? flightTime : 0.0f;
    // A flightTime of zero or less skips the loop, and with it the division, and the diamond lands
    // at once.
    for (float t = 0.0f; t < duration; t += Time::deltaTime) {
        OnPrecessFrame(t / duration);
        co_await NextFrame();
    }
    // The loop ends between frames, short of 1, so the last step is set explicitly to finish on
    // the counter.
    OnPrecessFrame(1.0f);
    OnAnimationFinished();
}

void Diamond::OnAnimationFinished() {
    // Switched off first: the session must not take this diamond for one still flying.
    gameObject()->SetActive(false);
    if (LevelManager* lm = LevelManager::Instance) {
        lm->AddTargetDiamond();
        lm->CheckWin();
    }
}

// ---- released by boxes and locks -----------------------------------------------------------

Diamond* Diamond::FromPool(const std::string& tag, Vector2 pos) {
    if (!ObjectPooler::Instance) return nullptr;
    GameObject* g = ObjectPooler::Instance->GetPooledObject(tag, true);
    if (!g) return nullptr;
    auto* diamond = g->GetComponent<Diamond>();
    if (!diamond) {
        // The pool hands the object out switched on, so one without a Diamond is switched off
        // again to become free.
        g->SetActive(false);
        return nullptr;
    }
    // SetupFromPool also resets the object's pool roles; the other branch has to place and reset
    // the diamond by hand.
    if (auto* poolable = g->GetComponent<IPoolableComponent>()) {
        poolable->SetupFromPool(pos);
    } else {
        g->transform().SetPosition({pos.x, pos.y, 0.0f});
        diamond->OnGetFromPool(pos);
    }
    return diamond;
}

void Diamond::ReleaseCollected(const std::string& tag, Vector2 pos) {
    if (Diamond* d = FromPool(tag, pos))
        d->Collect();
    else
        CreditDirectly();
}

// Unlike Collect, this credits first and checks in the same call, with no WaitBeforeWin in
// between, as there is no flight to wait for.
void Diamond::CreditDirectly() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    lm->AddTargetDiamond();
    lm->CheckWin();
}
