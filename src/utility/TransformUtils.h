#pragma once
// Walking an object's tree.
#include <vector>

#include "engine/GameObject.h"

namespace Utility {

class TransformUtils {
  public:
    /// The object followed by all its descendants, depth first, inactive ones included.
    static std::vector<engine::Transform*> FindAllChildrenIncludingInactive(
        engine::Transform& transform);
    /// Every component of type T found on those objects.
    template <class T>
    static std::vector<T*> GetAllComponents(engine::Transform& transform) {
        std::vector<T*> out;
        for (auto* t : FindAllChildrenIncludingInactive(transform))
            if (T* c = t->gameObject()->GetComponent<T>()) out.push_back(c);
        return out;
    }
};

}  // namespace Utility
