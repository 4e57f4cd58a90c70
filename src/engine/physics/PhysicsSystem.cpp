/*
 * Runs one physics step as a fixed sequence: pull script changes into Box2D, step the world, write
 * poses back, then deliver contact callbacks. Changes to colliders are not applied at once; they
 * queue in a dirty list, and the next sync releases and rebuilds those colliders. Bodies and
 * colliders remember the pose they last agreed on with their transform, and a difference from it
 * is how a move by script is noticed. Registered colliders also get an id that leads back to them
 * through a slot table, so a contact can name a collider without holding its pointer.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// An id holds the slot index in its low 24 bits and the creation order above them. Order 3 in slot
// 5 gives 3 * 16777216 + 5 = 50331653. Slot indices have to stay below 16777216, or they would run
// into the order bits.
constexpr int kSlotBits = 24;
constexpr std::uint64_t kSlotMask = (1ull << kSlotBits) - 1;

/// Pose of `t` relative to `base`, ignoring scale: what a child collider's shape depends on.
void RelativePose(const Transform& t, const Transform& base, Vector2& position, float& rotation) {
    // The world offset is turned back by the base's rotation. With the base at (2, 0) turned 90
    // degrees and `t` at (2, 3), the offset (0, 3) becomes (3, 0): three units along the base's
    // own x axis.
    const Vector2 d = Vector2(t.position()) - Vector2(base.position());
    const float r = -base.rotation() * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    position = {d.x * c - d.y * s, d.x * s + d.y * c};
    rotation = t.rotation() - base.rotation();
}

// Box2D does not wake a sleeping neighbour when a body is teleported or a static body changes, so
// callers do it here. The contact list is lost with the body or its fixtures, so this has to run
// before they are destroyed.
void WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}
}  // namespace

// Constant-time removal that does not keep the list's order: the last item moves into the gap and
// takes over its index. An index of -1 means "not in a list" and makes the call a no-op.
template <class T>
void PhysicsSystem::SwapRemove(std::vector<T*>& list, T* item) {
    const int i = item->listIndex_;
    if (i < 0) return;
    T* last = list.back();
    list[static_cast<size_t>(i)] = last;
    last->listIndex_ = i;
    list.pop_back();
    // Must come last: when the item is itself the last one, the line that renumbers `last` has
    // just written to it.
    item->listIndex_ = -1;
}

PhysicsSystem::PhysicsSystem() {
    const Vector2 g = Physics2D::gravity();
    world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
    world_->SetContactListener(&recorder_);
    world_->SetContactFilter(&recorder_);
    instance_ = this;
}

PhysicsSystem::~PhysicsSystem() {
    ForgetAll();
    // The world points at `recorder_`, which is declared after it and so would be destroyed first.
    // Resetting the world here keeps it from outliving its listener and filter.
    world_.reset();
    // A system constructed later may have taken over the pointer; that one must stay reachable.
    if (instance_ == this) instance_ = nullptr;
}

PhysicsSystem& PhysicsSystem::Ensure() {
    if (instance_) return *instance_;
    // The constructor sets `instance_`, so the next call returns early instead of adding a second
    // system.
    auto* s = Engine::AddSystem(std::make_unique<PhysicsSystem>());
    return *static_cast<PhysicsSystem*>(s);
}

void PhysicsSystem::Shutdown() {
    ForgetAll();
}

// Walks the slots rather than the enabled list, so registered but disabled colliders are reset
// too. Body pointers are only dropped, not destroyed, because the world frees its bodies itself. A
// second call finds empty lists and does nothing, which lets both Shutdown and the destructor use
// it.
void PhysicsSystem::ForgetAll() {
    // Components that outlive the world must not keep pointers into it.
    for (Slot& s : slots_) {
        if (!s.collider) continue;
        Collider2D* c = s.collider;
        c->ForgetFixtures();
        c->inSystem_ = c->dirty_ = false;
        c->listIndex_ = -1;
        c->id_ = 0;
        s.collider = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->listIndex_ = -1;
    }
    slots_.clear();
    freeSlots_.clear();
    colliders_.clear();
    dirty_.clear();
    bodies_.clear();
    effectors_.clear();
    tracker_.Clear();
    recorder_.events().clear();
}

void PhysicsSystem::StepPhysics(float dt) {
    if (Physics2D::simulationMode() != SimulationMode2D::Update || dt <= 0) return;
    // Time beyond the limit is dropped, not caught up: with a limit of 0.1, a frame of 0.5 seconds
    // simulates 0.1.
    Step(std::min(dt, Physics2D::maxStepTime()));
}

// Ignores the simulation mode and does not clamp `dt`; those rules belong to StepPhysics.
bool PhysicsSystem::Step(float dt) {
    if (busy_) {
        Debug::LogError("Physics2D: a step was asked for from inside a physics callback; ignored");
        return false;
    }
    if (dt <= 0) return false;
    busy_ = true;
    BeforeStep(dt);
    world_->Step(dt, Physics2D::velocityIterations(), Physics2D::positionIterations());
    AfterStep();
    // Callbacks run after AfterStep, so they see transforms that already match the bodies. `busy_`
    // is still set here, which is what refuses a Step call made from inside a callback.
    tracker_.Prepare(recorder_.events(), *this);
    tracker_.Deliver(*this);
    busy_ = false;
    ++Time::physicsStepCount;
    return true;
}

void PhysicsSystem::BeforeStep(float dt) {
    SyncTransforms();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        // AfterStep skips bodies by the same test. A move target set on a disabled or static body
        // therefore stays pending until the body can move.
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        if (rb->hasMoveTarget_) {
            rb->velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
            // The target becomes a velocity that covers the distance in exactly one step: from x =
            // 1 to x = 1.5 with dt = 0.02 it is 25 units per second. Contacts on the way are thus
            // solved by Box2D, unlike with a teleport. The old velocity is kept so that AfterStep
            // can put it back.
            b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / dt));
            b->SetAwake(true);
        }
        if (rb->hasRotationTarget_) {
            rb->angularBeforeMove_ = b->GetAngularVelocity();
            b->SetAngularVelocity((rb->rotationTarget_ * Mathf::Deg2Rad - b->GetAngle()) / dt);
            b->SetAwake(true);
        }
        // Comes after the move target, so a frozen axis wins over MovePosition. Zeroing the
        // velocity is not enough, since forces and contacts can still push the body during the
        // step; the saved position lets AfterStep undo that drift.
        const bool fx = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
        const bool fy = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
        if (fx || fy) {
            rb->frozenPosition_ = FromB2(b->GetPosition());
            b2Vec2 v = b->GetLinearVelocity();
            if (fx) v.x = 0;
            if (fy) v.y = 0;
            b->SetLinearVelocity(v);
        }
    }
    for (size_t i = 0; i < effectors_.size(); ++i)
        effectors_[i]->ApplyForces(*this);
}

void PhysicsSystem::AfterStep() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        // A kinematic body lands exactly on its target, even past Box2D's speed limit.
        const bool kinematic = b->GetType() == b2_kinematicBody;
        if (rb->hasMoveTarget_) {
            b->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
            if (kinematic) b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
            rb->hasMoveTarget_ = false;
        }
        if (rb->hasRotationTarget_) {
            b->SetAngularVelocity(rb->angularBeforeMove_);
            if (kinematic) b->SetTransform(b->GetPosition(), rb->rotationTarget_ * Mathf::Deg2Rad);
            rb->hasRotationTarget_ = false;
        }
        const bool fx = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
        const bool fy = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
        if (fx || fy) {
            b2Vec2 p = b->GetPosition();
            b2Vec2 v = b->GetLinearVelocity();
            if (fx) p.x = rb->frozenPosition_.x, v.x = 0;
            if (fy) p.y = rb->frozenPosition_.y, v.y = 0;
            b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        const b2Vec2 p = b->GetPosition();
        const float angle = b->GetAngle();
        // Bodies that did not move leave their transform untouched. The comparison is exact on
        // purpose: both sides hold values read from the body.
        if (p.x == rb->bodyPosition_.x && p.y == rb->bodyPosition_.y && angle == rb->bodyAngle_)
            continue;
        rb->bodyPosition_ = FromB2(p);
        rb->bodyAngle_ = angle;
        Transform& t = rb->transform();
        if (t.parent()) {
            t.SetPosition(Vector3(p.x, p.y, t.position().z));
            t.SetRotation(angle * Mathf::Rad2Deg);
            // Going through a parent can round the values, so the synced pose is read back from
            // the transform. Storing `p` instead could differ in the last digit, and SyncBody
            // would take that for a move by script and teleport the body.
            rb->syncedPosition_ = t.position();
            rb->syncedRotation_ = t.rotation();
        } else {
            t.SetLocalPosition(Vector3(p.x, p.y, t.localPosition().z));
            t.SetLocalRotation(angle * Mathf::Rad2Deg);
            rb->syncedPosition_ = FromB2(p);
            rb->syncedRotation_ = t.localRotation();
        }
    }
}

void PhysicsSystem::SyncColliders() {
    if (dirty_.empty()) return;
    // The flag is cleared before the build, and the loop goes by index, so a collider marked again
    // or added meanwhile is still handled in this pass.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        Collider2D* c = dirty_[i];
        c->dirty_ = false;
        if (c->inSystem_) Build(c);
    }
    dirty_.clear();
}

void PhysicsSystem::SyncBody(Rigidbody2D* rb) {
    const Transform& t = rb->transform();
    const Vector3 p = t.position();
    const float r = t.rotation();
    if (p.x == rb->syncedPosition_.x && p.y == rb->syncedPosition_.y && r == rb->syncedRotation_)
        return;
    b2Body* b = rb->body_;
    b->SetTransform(b2Vec2(p.x, p.y), r * Mathf::Deg2Rad);
    rb->syncedPosition_ = p;
    rb->syncedRotation_ = r;
    // Updating the body pose as well means AfterStep sees no change, and writes nothing back, when
    // the step leaves the body where it was put.
    rb->bodyPosition_ = FromB2(b->GetPosition());
    rb->bodyAngle_ = b->GetAngle();
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    WakeTouching(b);
}

void PhysicsSystem::SyncTransforms() {
    // Pending colliders are built first so that the loops below find bodies and fixtures.
    // Colliders found rescaled or shifted there are only queued, and the second SyncColliders at
    // the end builds them before the step.
    SyncColliders();
    for (Rigidbody2D* rb : bodies_)
        SyncBody(rb);
    for (Collider2D* c : colliders_) {
        if (!c->body_) continue;  // not built yet: it is in the dirty list
        const GameObject* g = c->gameObject();
        if (g->layer() != c->builtLayer_) {
            c->builtLayer_ = g->layer();
            c->body_->SetAwake(true);
            WakeTouching(c->body_);
            for (b2Fixture* fx : c->fixtures_) {
                b2Filter f = fx->GetFilterData();
                f.categoryBits = static_cast<uint16>(c->builtLayer_);
                // SetFilterData makes Box2D check the existing contacts again, so a layer change
                // needs no rebuild.
                fx->SetFilterData(f);
            }
        }
        const Transform& t = c->transform();
        if (t.lossyScale() != c->builtScale_) {
            MarkDirty(c);
            continue;
        }
        if (c->ownBody_) {
            const Vector3 p = t.position();
            const float r = t.rotation();
            if (p.x != c->syncedPosition_.x || p.y != c->syncedPosition_.y ||
                r != c->syncedRotation_) {
                c->body_->SetTransform(b2Vec2(p.x, p.y), r * Mathf::Deg2Rad);
                c->syncedPosition_ = p;
                c->syncedRotation_ = r;
                WakeTouching(c->body_);
            }
        } else if (c->attached_ && c->attached_->gameObject() != g) {
            Vector2 rp;
            float rr;
            RelativePose(t, c->attached_->transform(), rp, rr);
            if ((rp - c->builtRelPosition_).sqrMagnitude() > 1e-8f ||
                std::fabs(rr - c->builtRelRotation_) > 1e-3f)
                MarkDirty(c);
        }
    }
    SyncColliders();
}

// The search starts at the collider's own object and goes up. A rigidbody without a body, such as
// a disabled one, is passed over in favour of one higher up.
Rigidbody2D* PhysicsSystem::FindRigidbody(Collider2D* c) const {
    for (GameObject* g = c->gameObject(); g; g = g->parent())
        if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

void PhysicsSystem::Build(Collider2D* c) {
    Release(c);
    const Transform& t = c->transform();
    Rigidbody2D* rb = FindRigidbody(c);
    b2Vec2 bodyPos;
    float bodyAngle;
    if (rb) {
        // A body whose object was moved by script since the last step goes there first, or the
        // shape would be placed against its old pose.
        SyncBody(rb);
        c->body_ = rb->body_;
        c->attached_ = rb;
        c->ownBody_ = false;
        bodyPos = rb->body_->GetPosition();
        bodyAngle = rb->body_->GetAngle();
        if (rb->gameObject() != c->gameObject())
            RelativePose(t, rb->transform(), c->builtRelPosition_, c->builtRelRotation_);
    } else {
        const Vector3 p = t.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = t.rotation() * Mathf::Deg2Rad;
        c->body_ = world_->CreateBody(&def);
        c->attached_ = nullptr;
        c->ownBody_ = true;
        c->syncedPosition_ = p;
        c->syncedRotation_ = t.rotation();
        bodyPos = c->body_->GetPosition();
        bodyAngle = c->body_->GetAngle();
    }
    // Collider space -> world (through every parent, with scale) -> body space. The linear part
    // is composed level by level, so an unturned, unscaled object maps exactly.
    const Vector2 o = t.position();
    // `ex` and `ey` are the images of the collider's unit axes. For an object scaled (2, 1) and
    // turned 90 degrees, `ex` becomes (0, 2); on a body at the same angle, `rot` turns it back to
    // (2, 0), so only the scale is left in the shape.
    Vector2 ex{1, 0}, ey{0, 1};
    for (const Transform* level = &t; level; level = level->parent()) {
        const Vector3 sc = level->localScale();
        const float r = level->localRotation() * Mathf::Deg2Rad;
        const float lc = r == 0 ? 1.0f : std::cos(r), ls = r == 0 ? 0.0f : std::sin(r);
        auto apply = [&](Vector2 v) {
            v = {v.x * sc.x, v.y * sc.y};
            return Vector2{v.x * lc - v.y * ls, v.x * ls + v.y * lc};
        };
        ex = apply(ex);
        ey = apply(ey);
    }
    const float cs = bodyAngle == 0 ? 1.0f : std::cos(-bodyAngle);
    const float sn = bodyAngle == 0 ? 0.0f : std::sin(-bodyAngle);
    auto rot = [&](Vector2 v) { return Vector2{v.x * cs - v.y * sn, v.x * sn + v.y * cs}; };
    const Vector2 lo = rot(o - FromB2(bodyPos)), lx = rot(ex), ly = rot(ey);
    c->mapOx_ = lo.x;
    c->mapOy_ = lo.y;
    c->mapXx_ = lx.x;
    c->mapXy_ = lx.y;
    c->mapYx_ = ly.x;
    c->mapYy_ = ly.y;
    c->mapScale_ = std::max(ex.magnitude(), ey.magnitude());
    c->builtLayer_ = c->gameObject()->layer();
    c->builtScale_ = t.lossyScale();
    c->localCenter_ = FromB2(c->LocalToBody(c->offset_));
    c->CreateShapes();
    // Runs after the shapes exist, because adding fixtures makes Box2D recompute the mass from
    // them and would lose a mass set by hand.
    if (rb) rb->UpdateMass();
}

void PhysicsSystem::Release(Collider2D* c) {
    // What rested on it must notice that it is gone.
    if (c->body_) {
        c->body_->SetAwake(true);
        WakeTouching(c->body_);
    }
    if (c->ownBody_ && c->body_) {
        world_->DestroyBody(c->body_);
    } else if (c->body_) {
        for (b2Fixture* fx : c->fixtures_)
            c->body_->DestroyFixture(fx);
    }
    // Read before ForgetFixtures so that the mass update does not depend on what that call leaves
    // behind. The update follows the removal, so the lost shapes no longer count.
    Rigidbody2D* rb = c->attached_;
    c->ForgetFixtures();
    if (rb) rb->UpdateMass();
}

void PhysicsSystem::Register(Collider2D* c) {
    if (c->id_) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    // Kept across Unregister, so a collider that registers again keeps its age. Counting starts at
    // 1, which leaves id 0 free to mean "not registered".
    if (!c->creationOrder_) c->creationOrder_ = nextCreationOrder_++;
    // Creation order in the high bits: ids sort (and pairs deliver) oldest first.
    c->id_ = (c->creationOrder_ << kSlotBits) | slot;
    slots_[slot] = Slot{c, c->id_};
}

void PhysicsSystem::Unregister(Collider2D* c) {
    if (!c->id_) return;
    const auto slot = static_cast<std::uint32_t>(c->id_ & kSlotMask);
    if (slot < slots_.size() && slots_[slot].collider == c) {
        slots_[slot] = Slot{};
        freeSlots_.push_back(slot);
    }
    c->id_ = 0;
}

Collider2D* PhysicsSystem::FindCollider(std::uint64_t id) const {
    const auto slot = static_cast<std::uint32_t>(id & kSlotMask);
    // Comparing the whole id, not just the slot, rejects the id of a collider whose slot has since
    // gone to another one.
    if (id == 0 || slot >= slots_.size() || slots_[slot].id != id) return nullptr;
    return slots_[slot].collider;
}

bool PhysicsSystem::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || !a->id_ || !b->id_) return false;
    return tracker_.IsTouching(a->id_, b->id_);
}

void PhysicsSystem::Enable(Collider2D* c) {
    if (c->inSystem_) return;
    c->inSystem_ = true;
    c->listIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    // The body and fixtures are created at the next sync, not here.
    MarkDirty(c);
}

void PhysicsSystem::Disable(Collider2D* c) {
    if (!c->inSystem_) return;
    Release(c);
    SwapRemove(colliders_, c);
    if (c->dirty_) {
        // Otherwise the list would keep a pointer to a collider that may be gone by the next sync.
        std::erase(dirty_, c);
        c->dirty_ = false;
    }
    c->inSystem_ = false;
}

void PhysicsSystem::MarkDirty(Collider2D* c) {
    if (c->dirty_) return;
    c->dirty_ = true;
    dirty_.push_back(c);
}

void PhysicsSystem::Enable(Rigidbody2D* rb) {
    if (rb->body_) return;
    // The body must exist before the colliders are rebuilt, since FindRigidbody ignores
    // rigidbodies without one.
    rb->CreateBody();
    rb->listIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    // Colliders below it move onto the new body at the next build.
    scratchColliders_.clear();
    rb->gameObject()->GetComponentsInChildren(scratchColliders_, false);
    for (Collider2D* c : scratchColliders_)
        if (c->inSystem_) MarkDirty(c);
}

void PhysicsSystem::Disable(Rigidbody2D* rb) {
    if (!rb->body_) return;
    // Box2D destroys the fixtures with the body; the colliders rebuild elsewhere.
    for (Collider2D* c : colliders_) {
        if (c->attached_ != rb) continue;
        // Done before the body goes, so no collider keeps fixture pointers that die with it. The
        // rebuild attaches the collider to a rigidbody further up, or gives it a static body of
        // its own.
        c->ForgetFixtures();
        MarkDirty(c);
    }
    SwapRemove(bodies_, rb);
    WakeTouching(rb->body_);
    rb->DestroyBody();
}

void PhysicsSystem::Add(BuoyancyEffector2D* e) {
    if (std::find(effectors_.begin(), effectors_.end(), e) == effectors_.end())
        effectors_.push_back(e);
}

void PhysicsSystem::Remove(BuoyancyEffector2D* e) {
    std::erase(effectors_, e);
}

void PhysicsSystem::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
        b->SetAwake(true);  // a sleeping body would not notice a contact it lost
    }
}

void PhysicsSystem::ClearContacts() {
    tracker_.Clear();
    // Events recorded but not yet processed have to go too, or the next step would feed old
    // contacts into the emptied tracker.
    recorder_.events().clear();
}

void PhysicsSystem::SetGravity(float x, float y) {
    world_->SetGravity(b2Vec2(x, y));
    // Sleeping bodies are not integrated and would hang in place under the new gravity. Other body
    // types do not react to gravity.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

}  // namespace engine
