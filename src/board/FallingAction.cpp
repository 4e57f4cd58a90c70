/*
 * Turns the collider off, throws the object with a random push as a dynamic body and spins it each
 * physics step until it is at or below the view's bottom edge, then removes the body, runs the
 * callback and removes itself.
 */
#include "board/FallingAction.h"

#include "engine/ComponentFactory.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(FallingAction)

void FallingAction::Start() {
    StartCoroutine(Fall());
}

Routine FallingAction::Fall() {
    if (auto* c = GetComponent<Collider2D>()) c->SetEnabled(false);
    auto* body = GetComponent<Rigidbody2D>();
    if (!body) body = gameObject()->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);
    const float r = Random::insideUnitCircle().x;
    const int k = Random::Range(30, 400);
    const int m = Random::Range(100, 150);
    body->AddRelativeForce({r * static_cast<float>(k), static_cast<float>(m)});
    for (;;) {
        Camera* cam = Camera::main();
        // Without a view there is no screen to leave.
        const float bottom = cam ? cam->ViewportToWorldPoint({0, 0, 0}).y : Mathf::Infinity;
        // With no camera, bottom is infinity, so the fall ends at once and the callback still
        // runs.
        if (transform().position().y <= bottom) break;
        transform().SetRotation(transform().rotation() + kSpinDegreesPerStep);
        co_await NextPhysicsStep();
    }
    GameObject::Destroy(body);
    if (callback) callback();
    GameObject::Destroy(this);
}
