/*
 * Flattens a transform tree by recursion. A node is appended before its children, which follow in
 * index order, so the starting transform is element 0.
 */
#include "utility/TransformUtils.h"

namespace Utility {

namespace {
void Collect(engine::Transform& t, std::vector<engine::Transform*>& out) {
    out.push_back(&t);
    for (int i = 0; i < t.childCount(); ++i)
        Collect(*t.GetChild(i), out);
}
}  // namespace

std::vector<engine::Transform*> TransformUtils::FindAllChildrenIncludingInactive(
    engine::Transform& transform) {
    std::vector<engine::Transform*> out;
    Collect(transform, out);
    return out;
}

}  // namespace Utility
