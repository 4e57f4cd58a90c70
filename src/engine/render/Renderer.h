#pragma once
// Base of everything drawn in the world: sorting layer and order, mask interaction and whether it
// was in a camera's view in the last frame drawn.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Registry.h"

namespace engine {

class DrawListBuilder;

enum class SpriteMaskInteraction { None, VisibleInsideMask };

template <>
struct EnumNames<SpriteMaskInteraction> {
    static std::vector<std::pair<const char*, SpriteMaskInteraction>> names() {
        return {{"None", SpriteMaskInteraction::None},
                {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask}};
    }
};

class Renderer : public Component {
  public:
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    const std::string& sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

    /// True when the last frame drawn showed (part of) it in a camera's view.
    bool isVisible() const { return visible_; }
    /// World-space bounds of what it draws.
    virtual Bounds bounds() const = 0;
    /// Adds what it draws for the camera being built.
    virtual void Collect(DrawListBuilder& builder) = 0;

    /// Every enabled renderer, in the order they were enabled.
    static const std::vector<Renderer*>& all();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Reads "sortingLayerName", "sortingOrder" and "maskInteraction".
    void SerializeRenderer(Fields& f);

  private:
    friend class DrawListBuilder;
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
    bool visible_ = false;
    Registry<Renderer>::Entry registry_;
};

}  // namespace engine
