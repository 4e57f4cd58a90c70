#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    // Never destroyed: objects still alive at exit unregister from it.
    static auto* renderers = new std::vector<Renderer*>();
    return *renderers;
}
}  // namespace

Renderer::~Renderer() {
    if (registered_) std::erase(Registry(), this);
}

const std::vector<Renderer*>& Renderer::all() {
    return Registry();
}

void Renderer::OnEnable() {
    if (!registered_) Registry().push_back(this);
    registered_ = true;
}

void Renderer::OnDisable() {
    if (registered_) std::erase(Registry(), this);
    registered_ = false;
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
    if (SortingLayer::IDToName(SortingLayer::NameToID(layer)) != layer)
        f.Fail("sortingLayerName", "unknown sorting layer '" + layer + "'");
    SetSortingLayerName(layer);
}

}  // namespace engine
