#include "shared/IPoolableComponent.h"

#include "engine/ComponentFactory.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "shared/IPoolable.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(IPoolableComponent)

void IPoolableComponent::Awake() {
    coll = GetComponent<Collider2D>();
    layerID = gameObject()->layer();
}

void IPoolableComponent::SetupFromPool(Vector2 position) {
    layerID = gameObject()->layer();
    transform().SetPosition({position.x, position.y, 0.0f});
    if (coll) coll->SetEnabled(true);
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->SetSimulated(true);
    }
    // Walked in place: placing a ball from the pool happens all the time and lists nothing.
    for (const auto& c : gameObject()->components())
        if (auto* p = dynamic_cast<IPoolable*>(c.get())) p->OnGetFromPool(position);
    // A reset may have moved the object to another layer for its looks; it plays on its own.
    gameObject()->SetLayer(layerID);
    justPooledUntil_ = Time::time + JustPooledSeconds;
}

bool IPoolableComponent::justPooled() const {
    return Time::time < justPooledUntil_;
}
