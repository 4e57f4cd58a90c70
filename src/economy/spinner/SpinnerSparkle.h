#pragma once
// A burst of little stars from the middle of its object, for a slot of the lucky spinner that
// has just won. The stars are made once and reused.
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Core::Spinner::Scripts::UI {

class SpinnerSparkle : public engine::Component {
  public:
    int count = 10;
    float distance = 150.0f;  ///< how far the stars fly, reference pixels
    float lifetime = 0.6f;

    void Play();

  private:
    std::vector<engine::GameObject*> stars_;
};

}  // namespace Core::Spinner::Scripts::UI
