/*
 * Rebuilds a Box2D world as a snapshot of another and steps it on its own. CopyFrom reads the
 * source through const getters, so the game's world is left untouched, and each call discards the
 * previous copy. Later steps use LayerFilter to decide which fixture pairs may touch. Joints and
 * user data are not carried over.
 */
#include "BareWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Physics2D.h"

namespace bench {

// Replaces Box2D's default test, which would AND these values as bit masks; mask bits and group
// index play no part here.
bool BareWorld::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // The engine keeps each fixture's layer index in its category bits.
    return !engine::Physics2D::GetIgnoreLayerCollision(a->GetFilterData().categoryBits,
                                                       b->GetFilterData().categoryBits);
}

void BareWorld::CopyFrom(const b2World& game) {
    world_ = std::make_unique<b2World>(game.GetGravity());
    // The world keeps only this pointer, so filter_ must outlive it; being declared before world_,
    // it is destroyed after it.
    world_->SetContactFilter(&filter_);
    world_->SetAllowSleeping(game.GetAllowSleeping());
    world_->SetContinuousPhysics(game.GetContinuousPhysics());
    world_->SetWarmStarting(game.GetWarmStarting());
    // Box2D lists bodies newest first: create oldest first, so the copy keeps the game's order.
    std::vector<const b2Body*> bodies;
    for (const b2Body* b = game.GetBodyList(); b; b = b->GetNext())
        bodies.push_back(b);
    // Creating A, B, C gives the list C, B, A; walking that backwards creates A, B, C again.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        const b2Body* src = *it;
        b2BodyDef bd;
        bd.type = src->GetType();
        bd.position = src->GetPosition();
        bd.angle = src->GetAngle();
        bd.linearVelocity = src->GetLinearVelocity();
        bd.angularVelocity = src->GetAngularVelocity();
        bd.linearDamping = src->GetLinearDamping();
        bd.angularDamping = src->GetAngularDamping();
        bd.allowSleep = src->IsSleepingAllowed();
        bd.awake = src->IsAwake();
        bd.fixedRotation = src->IsFixedRotation();
        bd.bullet = src->IsBullet();
        bd.enabled = src->IsEnabled();
        bd.gravityScale = src->GetGravityScale();
        b2Body* dst = world_->CreateBody(&bd);
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext())
            fixtures.push_back(f);
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the two worlds share no geometry.
            fd.shape = (*f)->GetShape();
            fd.friction = (*f)->GetFriction();
            fd.restitution = (*f)->GetRestitution();
            fd.restitutionThreshold = (*f)->GetRestitutionThreshold();
            fd.density = (*f)->GetDensity();
            fd.isSensor = (*f)->IsSensor();
            fd.filter = (*f)->GetFilterData();
            dst->CreateFixture(&fd);
        }
        // Must follow the fixtures, since adding one with density recomputes the body's mass and
        // would overwrite a mass set by hand.
        if (src->GetType() == b2_dynamicBody) {
            b2MassData mass;
            src->GetMassData(&mass);
            dst->SetMassData(&mass);
        }
        dst->SetAwake(src->IsAwake());
    }
}

// Needs an earlier CopyFrom: world_ is null until then.
void BareWorld::Step(float dt, int velocityIterations, int positionIterations) {
    world_->Step(dt, velocityIterations, positionIterations);
}

}  // namespace bench
