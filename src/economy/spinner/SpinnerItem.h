#pragma once
// One prize slot of the lucky spinner's wheel: picture "Item", text "Amount", the highlight
// "LighCircle" and the burst "PSLuckSpinnerItem".
#include "economy/reward/RewardDetail.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Core::Spinner::Scripts::UI {

class SpinnerSparkle;

class SpinnerItem : public engine::Component {
  public:
    /// Every prize picture is drawn this wide.
    float baseWidth = 100.0f;

    /// The slot laid out in code under `parent`, named "SpinnerItem" + number.
    static SpinnerItem* Create(engine::GameObject* parent, int number);

    /// Shows the prize: "+" and its short amount, and its picture.
    void Show(const Reward::RewardDetail& reward);
    /// The win: a chime, the picture shakes, stars burst and the highlight shows for a second.
    void PlayEffect();

    engine::Text* amountText() const { return amount_; }

    void Awake() override;

  private:
    engine::Image* item_ = nullptr;
    engine::Text* amount_ = nullptr;
    engine::GameObject* light_ = nullptr;
    SpinnerSparkle* sparkle_ = nullptr;
};

}  // namespace Core::Spinner::Scripts::UI
