#pragma once
// A filled outline given by its corners (either winding). Concave outlines are split into convex
// pieces once, when the points change; a self-crossing outline is reported and gets no shape.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    /// The convex pieces the outline was split into (collider space, offset not applied).
    const std::vector<std::vector<Vector2>>& pieces();
    void Serialize(Fields& f) override;

  protected:
    void CreateShapes() override;

  private:
    void Split();
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<std::vector<Vector2>> pieces_;
    bool split_ = false;
};

}  // namespace engine
