#pragma once
// A line through `points`: an open polyline, or a closed outline when the last point equals the
// first. Both sides of every segment collide, so bodies stay inside a closed outline as well as
// outside it. Edges have no area: they give no mass and do not float.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    bool isClosed() const;
    /// Thickens the line by this radius on both sides.
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);
    void Serialize(Fields& f) override;

  protected:
    void CreateShapes() override;

  private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float edgeRadius_ = 0.0f;
};

}  // namespace engine
