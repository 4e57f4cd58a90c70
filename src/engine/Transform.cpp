/*
 * Works out world placement on demand by walking the parent chain; nothing is cached, so a change
 * to a parent shows in the next query on its descendants. Only local values are stored, and the
 * world setters convert into the parent's space first. The hierarchy itself is held by GameObject
 * and World, so re-parenting and reordering move owning pointers between or within their lists.
 */
#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then translation. With scale 2, rotation 90 and position (5, 0), the
    // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    Vector3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    p = Rotate(p, localRotation_) + localPosition_;
    if (Transform* par = parent()) return par->TransformPoint(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    // The recursion undoes the outermost parent first, which leaves the point in the space that
    // localPosition_ is given in.
    if (Transform* par = parent()) p = par->InverseTransformPoint(world);
    p = Rotate(p - localPosition_, -localRotation_);
    // A zero scale cannot be undone; dividing by 1 instead keeps the result finite.
    auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
    return {p.x / safe(localScale_.x), p.y / safe(localScale_.y), p.z / safe(localScale_.z)};
}

Vector3 Transform::position() const {
    if (Transform* par = parent()) return par->TransformPoint(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* par = parent()) {
        localPosition_ = par->InverseTransformPoint(world);
    } else {
        localPosition_ = world;
    }
}

float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* p = parent(); p; p = p->parent())
        r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    float parentRot = 0;
    for (Transform* p = parent(); p; p = p->parent())
        parentRot += p->localRotation_;
    // Rotations about one axis add up, so 90 degrees wanted under a parent at 30 is stored as 60.
    localRotation_ = worldDegrees - parentRot;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent())
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector2 Transform::up() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vector2 Transform::right() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = owner_;
    GameObject* np = newParent ? newParent->owner_ : nullptr;
    if (np == self->parent_) return;
    for (GameObject* a = np; a; a = a->parent_)
        if (a == self) return;  // would make a cycle
    // Read before Detach, which clears parent_ and so changes what position() and rotation()
    // return.
    Vector3 worldPos = position();
    float worldRot = rotation();
    bool persistent = self->isPersistent();
    auto owned = World::Get().Detach(self);
    if (np) {
        self->parent_ = np;
        np->children_.push_back(std::move(owned));
    } else {
        self->parent_ = nullptr;
        World::Get().AdoptRoot(std::move(owned), persistent);
    }
    // Must follow the change of parent_, because both setters convert through it. The local scale
    // is left as it is.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // A root has nothing above it that could switch it off, hence true.
    self->RefreshActive(np ? np->activeInHierarchy() : true);
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* g = owner_->Find(path);
    return g ? &g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_->parent_ ? owner_->parent_->children_ : World::Get().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = owner_->parent_ ? owner_->parent_->children_
                                 : (owner_->isPersistent() ? World::Get().persistentRoots()
                                                           : World::Get().roots());
    int cur = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) cur = static_cast<int>(i);
    if (cur < 0) return;
    // The index counts places after the item is taken out, so size - 1 is the last one: moving A
    // to 2 in [A, B, C] gives [B, C, A].
    index = Mathf::Clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto item = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(item));
}

void Transform::SetAsLastSibling() {
    // Far beyond a real list size, so the clamp turns it into the last place.
    SetSiblingIndex(1 << 30);
}

}  // namespace engine
