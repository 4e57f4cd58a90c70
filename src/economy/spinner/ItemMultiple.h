#pragma once
// One slot of the multiplier ring round the lucky spinner's wheel: its own text ("X3") and the
// burst "PSLuckSpinnerItem".
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Core::Spinner::Scripts::UI {

class SpinnerSparkle;

class ItemMultiple : public engine::Component {
  public:
    int multiple = 1;

    /// The slot laid out in code under `parent`, named "ItemMultiple" + number.
    static ItemMultiple* Create(engine::GameObject* parent, int number);

    /// multiple = m, shown as "X" and m.
    void SetMultiple(int m);
    /// The win: a chime, stars burst and the slot's scale shakes.
    void PlayEffect();

    void Awake() override;

  private:
    engine::Text* text_ = nullptr;
    SpinnerSparkle* sparkle_ = nullptr;
};

}  // namespace Core::Spinner::Scripts::UI
