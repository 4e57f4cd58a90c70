#pragma once
// A circle around the offset point. Its radius scales with the larger axis of the lossy scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void Serialize(Fields& f) override;

  protected:
    void CreateShapes() override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
