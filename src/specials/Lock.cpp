/*
 * Opening a lock pays out its diamond at once and then lets the lock drop off the screen as a
 * physics body, after which it is switched off. Open runs the steps in order and hands the last
 * one to FallRoutine, which draws on the sprites gathered in Start. OnEnable closes the lock again
 * for its next use.
 */
#include "specials/Lock.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "shared/ObjectPooler.h"
#include "specials/Diamond.h"
#include "utility/CameraUtils.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Lock)

void Lock::Serialize(Fields& f) {
    f("cagedDiamond", cagedDiamond);
}

void Lock::OnEnable() {
    opened = false;
}

void Lock::Start() {
    SpriteRenderers = gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
}

void Lock::Open() {
    // Set first, so that Key::FindLock passes over this lock from here on. Open does not test the
    // flag itself: callers check it before, as Key::OnFinished does, since each call releases a
    // diamond.
    opened = true;
    const Vector3 pos = transform().position();
    if (ObjectPooler::Instance)
        if (GameObject* fx = ObjectPooler::Instance->GetPooledObject("stars_lock", true))
            fx->transform().SetPosition(pos);
    ReleaseDiamond();
    if (cagedDiamond) cagedDiamond->SetActive(false);
    OnOpen.Invoke();
    // The fall is this lock's own routine, so the lock is there whenever the callback runs.
    Falling([this] { gameObject()->SetActive(false); });
}

void Lock::ReleaseDiamond() {
    if (Diamond::FromPool("diamond_midle", transform().position())) return;
    // Without a diamond to drop the level could never be won: it counts at once instead.
    Debug::LogWarning("Lock '" + gameObject()->name() +
                      "': no diamond to release, counted at once");
    Diamond::CreditDirectly();
}

void Lock::Falling(std::function<void()> callback) {
    StartCoroutine(FallRoutine(std::move(callback)));
}

// The callback is taken by value so that it lives in the routine's frame until the fall is over.
Routine Lock::FallRoutine(std::function<void()> callback) {
    for (SpriteRenderer* r : SpriteRenderers)
        r->SetSortingLayerName("Item3");
    if (auto* c = GetComponent<Collider2D>()) c->SetEnabled(false);
    auto* body = GetComponent<Rigidbody2D>();
    if (!body) body = gameObject()->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);
    // The sideways factor lies between -1 and 1, so the lock may go either way: -0.5 × 200 pushes
    // it 100 to its left.
    const float side = Random::insideUnitCircle().x * static_cast<float>(Random::Range(30, 400));
    const float up = static_cast<float>(Random::Range(100, 150));
    body->AddRelativeForce({side, up});
    Camera* cam = Camera::main();
    // Without a view there is no screen to leave.
    const float bottom =
        cam ? Utility::CameraUtils::GetCameraWorldBottomBorder(*cam).y : Mathf::Infinity;
    // The border is read once, before the fall, so later camera moves do not shift it. With an
    // infinite border the loop ends before its first step.
    while (transform().position().y > bottom) {
        transform().SetRotation(transform().rotation() + kSpinDegreesPerStep);
        co_await NextPhysicsStep();
    }
    GameObject::Destroy(body);
    if (callback) callback();
}
