/*
 * Hands a collision receiver copies of the shared contact points, with normals turned to suit its
 * side.
 */
#include "engine/physics/Collision2D.h"

#include "engine/GameObject.h"

namespace engine {

Transform* Collision2D::transform() const {
    return gameObject ? &gameObject->transform() : nullptr;
}

ContactPoint2D Collision2D::GetContact(int index) const {
    // An out-of-range index gives a default contact.
    if (index < 0 || index >= count_) return {};
    ContactPoint2D p = points_[index];
    if (flip_) p.normal = -p.normal;
    return p;
}

int Collision2D::GetContacts(std::vector<ContactPoint2D>& out) const {
    out.clear();
    for (int i = 0; i < count_; ++i)
        out.push_back(GetContact(i));
    return count_;
}

}  // namespace engine
