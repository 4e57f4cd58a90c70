/*
 * Tracks which renderers are enabled and keeps each one's sorting layer as an id, translating to
 * and from names at the edges.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayer.h"

namespace engine {

const std::vector<Renderer*>& Renderer::all() {
    return Registry<Renderer>::all();
}

void Renderer::OnEnable() {
    registry_.Join(this);
}

void Renderer::OnDisable() {
    registry_.Leave();
    // A disabled renderer would otherwise go on reporting the result of the last frame it was in.
    visible_ = false;
}

void Renderer::SetSortingLayerID(int id) {
    sortingLayerID_ = SortingLayer::IsValid(id) ? id : 0;
}

const std::string& Renderer::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID_);
}

void Renderer::SetSortingLayerName(const std::string& name) {
    sortingLayerID_ = SortingLayer::NameToID(name);
}

void Renderer::SerializeRenderer(Fields& f) {
    std::string layer = sortingLayerName();
    f("sortingLayerName", layer)("sortingOrder", sortingOrder_)("maskInteraction",
                                                                maskInteraction_);
    // A known name survives the trip to its id and back; getting another name back means there is
    // no such layer.
    if (SortingLayer::IDToName(SortingLayer::NameToID(layer)) != layer)
        f.Fail("sortingLayerName", "unknown sorting layer '" + layer + "'");
    SetSortingLayerName(layer);
}

}  // namespace engine
