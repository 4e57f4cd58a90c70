#pragma once
// A target tile of the HUD: its picture, the count still to go ("text") and, once the target is
// met, a check mark ("check") in place of the count. On the pre-level menu it shows its large
// back and menu text instead ("bigBack", "textForMenu", against "small" and "text" in play).
#include <memory>

#include "engine/Component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class TargetGUI : public engine::Component {
  public:
    engine::GameObject* bigBack = nullptr;
    engine::GameObject* small = nullptr;
    engine::GameObject* check = nullptr;
    engine::GameObject* text = nullptr;
    engine::GameObject* textForMenu = nullptr;
    engine::Image* image = nullptr;

    /// The target is met: the check replaces the count.
    void Done();
    /// The count shows, the check hides.
    void Reset();
    void SetBack(bool show);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    bool IsDone() const;

    void Awake() override;
    void OnEnable() override;
};
