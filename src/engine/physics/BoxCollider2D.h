#pragma once
// A rectangle of `size` centred on the offset point, optionally with rounded edges that grow it
// by `edgeRadius` on every side.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);
    void Serialize(Fields& f) override;

  protected:
    void CreateShapes() override;

  private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0.0f;
};

}  // namespace engine
