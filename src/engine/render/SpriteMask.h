#pragma once
// A clip area: renderers whose maskInteraction is VisibleInsideMask draw only inside the union of
// the enabled masks' triangles. The area is a polygon given as triangles in local space (the game
// triangulates it), or the sprite's rectangle when no polygon is set.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Registry.h"

namespace engine {

class Sprite;

class SpriteMask : public Component {
  public:
    /// Sets the clip polygon: points in local space, three indices per triangle.
    void SetPolygon(std::vector<Vector2> vertices, std::vector<int> triangles);
    /// Uses the sprite's rectangle (around its pivot) as the clip area.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const std::vector<Vector2>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

    /// Every enabled mask.
    static const std::vector<SpriteMask*>& all();

    void OnEnable() override;
    void OnDisable() override;
    /// Fields: "vertices" [[x, y], ...], "triangles" [i, ...], "sprite" (resource path).
    void Serialize(Fields& f) override;

  private:
    std::vector<Vector2> vertices_;
    std::vector<int> triangles_;
    Registry<SpriteMask>::Entry registry_;
};

}  // namespace engine
