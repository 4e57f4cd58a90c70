/*
 * Fills the demo scene with balls and pushes those near the first touch on each frame it lasts.
 * Start creates the balls as children of this object, but Update finds bodies through a physics
 * query, not a list of its own. lastFinger_ and holding_ carry the touch between frames to give
 * the drag.
 */
#include "app/DemoPlayground.h"

#include <string>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(DemoPlayground)

void DemoPlayground::Serialize(Fields& f) {
    f("balls", balls)("spawnMin", spawnMin)("spawnMax", spawnMax)("pushRadius", pushRadius)(
        "pushStrength", pushStrength);
}

void DemoPlayground::Start() {
    for (int i = 0; i < balls; ++i) {
        auto* ball = GameObject::Create("Ball" + std::to_string(i), gameObject());
        ball->SetLayer(8);
        ball->transform().SetPosition(
            {Random::Range(spawnMin.x, spawnMax.x), Random::Range(spawnMin.y, spawnMax.y), 0});
        auto* sprite = ball->AddComponent<SpriteRenderer>();
        // The six sprites repeat in turn, so ball 7 gets ball_1.
        sprite->SetSprite(Sprite::Load("Sprites/ball_" + std::to_string(i % 6)));
        sprite->SetSortingLayerName("Item1");
        sprite->SetUpright(true);  // the light stays where it is while the ball rolls
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.49f);
    }
    near_.reserve(64);
}

void DemoPlayground::Update() {
    Camera* cam = Camera::main();
    if (!cam || Input::touchCount() == 0) {
        holding_ = false;
        return;
    }
    Touch t = Input::GetTouch(0);
    Vector3 w = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
    Vector2 finger{w.x, w.y};
    // A new touch has no earlier point; without this test its first push would include the jump
    // from where the last one ended.
    Vector2 drag = holding_ ? finger - lastFinger_ : Vector2{};
    lastFinger_ = finger;
    // The frame on which a touch ends still pushes, but the next touch starts afresh.
    holding_ = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    Physics2D::OverlapCircleAll(finger, pushRadius, near_);
    for (Collider2D* c : near_) {
        Rigidbody2D* body = c->attachedRigidbody();
        // Colliders without a body cannot take a force.
        if (!body) continue;
        Vector2 away = Vector2(c->transform().position()) - finger;
        // The outward part is 0.3 at any distance. A drag of 0.1 units in a frame adds 0.4, which
        // the default strength of 40 turns into a force of 16, against 12 for the outward part.
        Vector2 push = away.normalized() * 0.3f + drag * 4.0f;
        body->AddForce(push * pushStrength);
    }
}
